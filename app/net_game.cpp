// The network match in the program: hosting and joining, a GLUT timer that polls the session
// without blocking, the session's two boards copied into the play screen's records
// after each poll (so the one play screen and its panels show them as they show a match), this
// side's keys, and the end screen of each game. The rules and the link are the session's.
#include "app/net_game.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/game_replays.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/hiscore_screens.h"
#include "app/match_screens.h"
#include "app/panels.h"
#include "app/screen_table.h"
#include "app/weather_view.h"
#include "app/window_frames.h"
#include "game/events.h"
#include "game/key_bindings.h"
#include "game/net_replay.h"
#include "game/net_session.h"
#include "net/enet_transport.h"
#include "sound/sound.h"

namespace {

// The session is polled this often, from a GLUT timer: it never blocks.
constexpr int POLL_MS = 10;
// The opponent's panel says it is waiting once nothing has come for this long.
constexpr int QUIET_SHOWN_MS = SESSION_HEARD_MS;

// This side's board is the left one, the opponent's the right one.
constexpr int SHOWN_OWN = 0;
constexpr int SHOWN_MIRROR = 1;
const PlayerName NET_NAMES[VERSUS_PLAYERS] = {{"You", "your"}, {"Opponent", "the opponent's"}};

NetSession session;
bool sessionOpen = false;  // a session was started and not yet closed by this side
int pollGeneration = 0;
bool announced = false;  // "Connected to" printed
bool overPrinted = false;
char peerText[64] = {};
int listeningPort = 0;
// What the screens show that comes from the link, not from the game's records: a change of it
// asks for a frame.
std::string shownNote;

int nowMs() { return glutGet(GLUT_ELAPSED_TIME); }

int ownIndex() { return sessionOwnIndex(session); }

int roundTripMs() {
  return transportOpen(session.transport) ? session.transport.roundTripMs(session.transport.context)
                                          : 0;
}

int quietMs() { return nowMs() - session.lastHeardMs; }

// The opponent's panel: its round-trip time, or how long nothing has come.
const char* netPanelNote(int who) {
  static char note[48];
  if (gameState.playerMode != PLAYER_MODE_NETWORK || who != SHOWN_MIRROR || watchingReplay())
    return nullptr;
  if (session.phase == SESSION_PLAYING && quietMs() >= QUIET_SHOWN_MS)
    std::snprintf(note, sizeof note, "waiting for opponent %d s", quietMs() / 1000);
  else
    std::snprintf(note, sizeof note, "Opponent %d ms", roundTripMs());
  return note;
}

// The session's boards into the play screen's records: this side's left, the mirror right.
void showBoards() {
  Play& v = gameState.play;
  v.names = NET_NAMES;
  showNetBoards(session.own, session.mirror, v.seed == session.seed);
  const int own = ownIndex();
  v.wins[SHOWN_OWN] = session.wins[own];
  v.wins[SHOWN_MIRROR] = session.wins[1 - own];
  v.totals[SHOWN_OWN] = session.totals[own];
  v.totals[SHOWN_MIRROR] = session.totals[1 - own];
  v.gamesPlayed = session.gamesPlayed;
  v.seed = session.seed;
  v.names = NET_NAMES;
  gameState.match.weather = session.own.match.weather;
  gameState.match.timeLeft = std::max(0, session.timeLeft);
}

// Where this side's falling piece stands, for the sounds of what a step did to it.
struct PieceAt {
  int index = -1, x = 0, z = 0, level = 0, orientation = 0;
};
PieceAt ownPiece() {
  const Board& board = session.own.player.board;
  PieceAt at;
  at.index = board.currentPiece;
  if (!hasActivePiece(board)) return at;
  const ObjInstance& piece = board.pieces[board.currentPiece];
  at.x = piece.gridX;
  at.z = piece.gridZ;
  at.level = piece.level;
  at.orientation = piece.orientation;
  return at;
}
bool samePlace(const PieceAt& a, const PieceAt& b) {
  return a.index == b.index && a.x == b.x && a.z == b.z && a.level == b.level &&
         a.orientation == b.orientation;
}

// This side's board is heard on its side, as against the computer: a command's move or landing,
// a fall's landing (a skid is not told apart from the landing).
void hearOwnCommand(Command command, const PieceAt& before) {
  PieceAt after = ownPiece();
  CommandReport report;
  report.drop.landed = after.index != before.index;
  report.moved = !samePlace(before, after);
  hearEvents(commandEvents(command, report), PAN_LEFT);
}
PieceAt heardPiece;
void hearOwnFalls() {
  PieceAt now = ownPiece();
  if (now.index > heardPiece.index && heardPiece.index >= 0 && session.phase == SESSION_PLAYING) {
    FallReport fall;
    fall.drop.landed = true;
    hearEvents(fallEvents(fall), PAN_LEFT);
  }
  heardPiece = now;
}

// The boards in the host's numbering, player 1 the host's: both machines print the same.
void printNetDump() {
  Play v = gameState.play;
  v.names = MATCH_NAMES;
  Player players[VERSUS_PLAYERS] = {sessionBoard(session, 0).player,
                                    sessionBoard(session, 1).player};
  Match match = session.own.match;
  match.timeLeft = std::max(0, session.timeLeft);
  printVersusDump(v, players, match);
}

void showGame() {
  if (session.gamesPlayed == 0) gameState.players[SHOWN_OWN].camera = matchCamera();
  usePlaySession(NET_MATCH_SESSION);
  gameState.playerMode = PLAYER_MODE_NETWORK;
  showBoards();
  goToScreen(SCREEN_PLAY);
  gameState.match.running = 1;
}

void showGameEnd() {
  showBoards();
  gameState.match.running = -1;
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  if (session.outcome == OUTCOME_NONE || session.outcome == OUTCOME_CHAMPION) {
    Play v = gameState.play;
    v.names = MATCH_NAMES;
    Player players[VERSUS_PLAYERS] = {sessionBoard(session, 0).player,
                                      sessionBoard(session, 1).player};
    printVersusScores(v, players);
    // A game that counts is kept on this machine, as every local game is.
    keepReplay(netGameReplay(session, static_cast<std::int64_t>(std::time(nullptr))));
  }
  goToScreen(SCREEN_PLAY_END);
}

// What the lobby and the panels show from the link; a change asks every window for a frame.
std::string linkNote() {
  char note[96];
  int countdown = session.phase == SESSION_COUNTDOWN ? (session.startMs - nowMs() + 999) / 1000 : 0;
  int quiet =
      session.phase == SESSION_PLAYING && quietMs() >= QUIET_SHOWN_MS ? quietMs() / 1000 : -1;
  std::snprintf(note, sizeof note, "%d %d %d %d %d %d", session.phase, session.localReady,
                countdown, quiet, roundTripMs(), session.gamesPlayed);
  return note;
}

void afterStep(SessionPhase before) {
  if (!announced && session.connected && session.phase != SESSION_HELLO &&
      session.phase != SESSION_OVER) {
    announced = true;
    if (transportOpen(session.transport))
      session.transport.peerAddress(session.transport.context, peerText, sizeof peerText);
    std::printf("Connected to %s\n", peerText);
  }
  if (session.phase == SESSION_OVER && !overPrinted) {
    overPrinted = true;
    std::printf("%s\n", session.message);
  }
  if (gameState.screen == SCREEN_PLAY && gameState.playerMode == PLAYER_MODE_NETWORK) {
    showBoards();
    hearOwnFalls();
  }
  if (session.phase == SESSION_PLAYING && before != SESSION_PLAYING) {
    showGame();
  } else if (before == SESSION_PLAYING && session.phase != SESSION_PLAYING) {
    showGameEnd();
  }
  std::string note = linkNote();
  if (note != shownNote) {
    shownNote = note;
    noteInputEvent();
  }
}

void step() {
  SessionPhase before = session.phase;
  stepSession(session, nowMs());
  afterStep(before);
}

void pollTick(int generation) {
  if (generation != pollGeneration || !sessionOpen) return;
  step();
  if (sessionOpen && session.phase != SESSION_OVER) glutTimerFunc(POLL_MS, pollTick, generation);
}

void beginPolling() {
  static bool leaveAtExit = false;
  if (!leaveAtExit) {
    leaveAtExit = true;
    std::atexit(leaveNetGame);
    useMatchPanelNote(netPanelNote);
  }
  sessionOpen = true;
  announced = overPrinted = false;
  peerText[0] = '\0';
  shownNote.clear();
  gameState.playerMode = PLAYER_MODE_NETWORK;
  glutTimerFunc(POLL_MS, pollTick, ++pollGeneration);
}

// This side's end of the session: the other side is told, the link closed, the timer stopped.
void closeSession() {
  if (!sessionOpen) return;
  sessionLeave(session);
  sessionOpen = false;
  ++pollGeneration;
}

// This side leaves during a game ("q", the menu's "Exit"): the opponent wins by forfeit.
void leaveDuringGame() {
  std::printf("\nmatch ended\n");
  SessionPhase before = session.phase;
  sessionLeave(session);
  afterStep(before);
}

void netPlayKeys(int key) {
  Player& you = gameState.players[SHOWN_OWN];
  Command command = gameCommandFor(gameState.keys, key, you.camera.turnSteps);
  switch (command) {
    case CMD_NONE:
    case CMD_CHARACTER_PREVIOUS:  // each side chose its character before the match
    case CMD_CHARACTER_NEXT:
      break;
    case CMD_DUMP:
      printNetDump();
      break;
    case CMD_QUIT:
      leaveDuringGame();
      break;
    case CMD_CAMERA_RESET:
      you.camera = matchCamera();
      break;
    default:
      if (isBoardCommand(command)) {
        SessionPhase before = session.phase;
        PieceAt was = ownPiece();
        sessionCommand(session, command, nowMs());
        hearOwnCommand(command, was);
        heardPiece = ownPiece();
        stepSession(session, nowMs());  // the command goes out with the batch when it is due
        afterStep(before);
      } else {
        applyCommand(you, command, gameState.match.weather);
      }
      break;
  }
}

void giveUpNetGame() {
  if (gameState.screen == SCREEN_PLAY) leaveDuringGame();
}

std::string pointsLine(const char* who, int shown) {
  return std::string(who) + ": " + std::to_string(gameState.players[shown].board.score) +
         " points, " + matchEndReasonText(gameState.play.ended[shown]);
}

std::vector<std::string> netEndLines() {
  std::vector<std::string> lines;
  const bool decided = session.outcome == OUTCOME_NONE || session.outcome == OUTCOME_CHAMPION;
  if (!decided) {
    lines.push_back(session.message);
    if (session.outcome == OUTCOME_FORFEIT) lines.push_back("You win the match by forfeit");
    if (session.outcome == OUTCOME_VOID) lines.push_back("Nothing is saved");
    lines.push_back("Press S to close the match");
    return lines;
  }
  lines.push_back("End of Game " + std::to_string(session.gamesPlayed));
  lines.push_back(pointsLine("You", SHOWN_OWN));
  lines.push_back(pointsLine("Opponent", SHOWN_MIRROR));
  if (session.lastResult == RESULT_DRAW)
    lines.push_back("A draw");
  else
    lines.push_back(session.lastResult == ownIndex() ? "You win the game"
                                                     : "The opponent wins the game");
  lines.push_back("Games won " + std::to_string(gameState.play.wins[SHOWN_OWN]) + " - " +
                  std::to_string(gameState.play.wins[SHOWN_MIRROR]));
  if (session.outcome == OUTCOME_CHAMPION)
    lines.push_back(session.message);
  else
    lines.push_back("Press C for the next game");
  lines.push_back("Press S to close the match");
  return lines;
}

void drawNetEnd() { drawMatchEndLines(netEndLines()); }

// The match closed by this side: its total offered to this machine's table of the match's board
// setup (the host's) unless the game was void.
void closeMatch() {
  bool saves = session.outcome != OUTCOME_VOID;
  int total = session.totals[ownIndex()];
  const NetSettings played = session.settings;
  closeSession();
  gameState.playerMode = PLAYER_MODE_ONE;
  goToScreen(SCREEN_TITLE);
  if (saves) {
    gameState.play.totals[SHOWN_OWN] = total;
    offerEntryOnSetup(played.towerHeight, played.stones, SHOWN_OWN);
  }
}

// "c" says this side is ready for the next game; "s" closes the match.
void netEndKeys(unsigned char key) {
  if (key == 'c' && session.phase == SESSION_LOBBY && sessionOpen) {
    sessionReady(session, nowMs());
    goToScreen(SCREEN_NET_LOBBY);
  } else if (key == 's') {
    closeMatch();
  }
}

// A match game's pop-up "New Game" and pause do nothing: the other machine's clock runs on.
void keepRunning() {
  if (gameState.screen == SCREEN_PLAY) gameState.match.running = 1;
}

}  // namespace

void showNetBoards(const NetBoard& left, const NetBoard& right, bool sayAttacks) {
  const NetBoard* boards[VERSUS_PLAYERS] = {&left, &right};
  Play& v = gameState.play;
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    const NetBoard& from = *boards[who];
    Player& to = gameState.players[who];
    to.board = from.player.board;
    to.character = from.player.character;
    to.windPush = from.player.windPush;
    v.ended[who] = from.play.ended[0];
    // An attack that came since the last copy is said as a match at one keyboard says it.
    if (from.play.attacksReceived[0] > v.attacksReceived[who] && sayAttacks)
      std::printf("\n%s filled a level: %s next piece is %s\n", v.names[1 - who].name,
                  v.names[who].possessive, attackPieceFor(from.player.board.stones).article);
    v.attacksReceived[who] = from.play.attacksReceived[0];
    if (v.strikes[who] != from.play.strikes[0]) {
      v.strikes[who] = from.play.strikes[0];
      v.struckPiece[who] = from.play.struckPiece[0];
      v.strikeMs[who] = weatherClockMs();
    }
  }
}

void startNetLobby() {
  closeSession();
  gameState.playerMode = PLAYER_MODE_NETWORK;
  goToScreen(SCREEN_NET_LOBBY);
}

bool hostNetGame(int port, std::string& error) {
  closeSession();
  gameState.playerMode = PLAYER_MODE_NETWORK;
  Transport transport;
  if (!openEnetHost(transport, nullptr, port, sessionConnectValue(), listeningPort, error))
    return false;
  startHostSession(session, transport, settingsInForce(), playerOne().character, nextMatchSeed(),
                   nowMs());
  std::printf("Waiting for a player on port %d\n", listeningPort);
  beginPolling();
  return true;
}

bool joinNetGame(const char* hostAndPort, std::string& error) {
  closeSession();
  gameState.playerMode = PLAYER_MODE_NETWORK;
  Transport transport;
  if (!openEnetJoin(transport, hostAndPort, sessionConnectValue(), error)) return false;
  startGuestSession(session, transport, playerOne().character, nowMs());
  beginPolling();
  return true;
}

const NetSession& netSession() { return session; }
bool netSessionOpen() { return sessionOpen; }
const char* netPeerAddress() { return peerText; }
int netListeningPort() { return listeningPort; }

void netReady() {
  SessionPhase before = session.phase;
  sessionReady(session, nowMs());
  afterStep(before);
}

void closeNetMatch() { closeMatch(); }

void leaveNetGame() { closeSession(); }

// clang-format off
const PlaySession NET_MATCH_SESSION = {
    PLAYER_MODE_NETWORK, NET_NAMES, 2,
    {{DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN}, {DRIVEN_BY_REMOTE_LOG, CAMERA_MATCH_FIXED}},
    VIEWPORT_HALF, MATCH_HIGHEST_LEVEL,
    1, startNetLobby, nullptr, nullptr,          // choosers, start, game starts, game ends
    nullptr,                                     // timers: the session's poll runs the board
    netPlayKeys, nullptr,                        // keys, key up
    giveUpNetGame, keepRunning, keepRunning,     // give up, restart, pause toggled
    drawNetEnd, netEndKeys};
// clang-format on
