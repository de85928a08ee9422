// The replay's row of the play screen: the recorded way to play with the replay's keys and
// timer, the log's entries handed to the same steps and the same screen effects the game had.
#include "app/replay_watch.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cpu_run.h"
#include "app/game_replays.h"
#include "app/game_sounds.h"
#include "app/match_screens.h"
#include "app/net_game.h"
#include "app/one_player_run.h"
#include "app/play_clock.h"
#include "app/play_screen.h"
#include "app/screen_table.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/timers.h"
#include "game/board_log.h"
#include "game/events.h"
#include "game/game_draws.h"
#include "game/key_bindings.h"
#include "game/net_replay.h"
#include "game/play_replay.h"
#include "game/versus.h"
#include "sound/sound.h"

namespace {

constexpr int REPLAY_TICK_MS = 10;
constexpr int NORMAL_SPEED = 2;  // 1x

Replay replay;
ReplayCursor cursor;
ScreenState backTo = SCREEN_TITLE;
// The recorded way to play, and the replay's row made from it.
const PlaySession* played = &ONE_PLAYER_RUN;
PlaySession row;
// Where the replay stands in the game, in quarter milliseconds, and the play clock's reading
// when it was last moved on.
long long standQuarters = 0;
int lastClockMs = 0;
int speed = NORMAL_SPEED;
bool paused = false;

// The player's own settings and run, given back when the replay ends.
struct Kept {
  NetSettings settings;
  int round, targetScore, totalScore;
  int characters[MAX_BOARDS];
  Camera cameras[MAX_BOARDS];
  Driver drivers[MAX_BOARDS];
};
Kept kept;

void keepPlayersOwn() {
  kept = {
      settingsInForce(), gameState.round, gameState.targetScore, gameState.totalScore, {}, {}, {}};
  for (int who = 0; who < MAX_BOARDS; ++who) {
    kept.characters[who] = gameState.players[who].character;
    kept.cameras[who] = gameState.players[who].camera;
    kept.drivers[who] = gameState.players[who].driver;
  }
}

void givePlayersOwnBack() {
  useSettings(kept.settings);
  gameState.round = kept.round;
  gameState.targetScore = kept.targetScore;
  gameState.totalScore = kept.totalScore;
  for (int who = 0; who < MAX_BOARDS; ++who) {
    gameState.players[who].character = kept.characters[who];
    gameState.players[who].camera = kept.cameras[who];
    gameState.players[who].driver = kept.drivers[who];
  }
  gameState.playerMode = PLAYER_MODE_ONE;
}

// A network game's replay: its two boards rebuilt entry by entry from the two logs, merged by
// time (the host's board first on equal times), and copied into the play screen's records as
// the network game copies its session's boards.
NetReplayPlay netPlay;
const PlayerName NET_REPLAY_NAMES[VERSUS_PLAYERS] = {{"Host", "the host's"},
                                                     {"Guest", "the guest's"}};

void printNetReplayDump();

int netReplayTimeLeft() {
  const int left = replay.header.settings.gameTime - static_cast<int>(standQuarters / 4000);
  return netReplayOver(netPlay) ? 0 : std::max(0, left);
}

void showNetReplayBoards() {
  Play& v = gameState.play;
  v.names = NET_REPLAY_NAMES;
  showNetBoards(netPlay.boards[0], netPlay.boards[1], true);
  gameState.match.weather = netPlay.boards[0].match.weather;
  gameState.match.timeLeft = netReplayTimeLeft();
}

void leaveReplay() {
  // The game stops where the replay ended, as a game given up does.
  gameState.match.running = -1;
  watchReplay(nullptr);
  givePlayersOwnBack();
  holdSettingsSaving(false);
  // The replay's draws are let go, and a fresh supply on the player's own settings is dealt,
  // as at start-up.
  releaseDrawRecord(playerOne().board, gameState.play);
  newGame();
  usePlaySession(ONE_PLAYER_RUN);
  goToScreen(backTo);
  // A match's and a network game's play screen leave the window's matrices to their end
  // screen; a replay left from the play screen sets them afresh for the screen it goes back to.
  reshapeMain(gameState.windowWidth, gameState.windowHeight);
}

// The dump of the way to play, as its "i" prints it.
void printReplayDump() {
  switch (replay.header.mode) {
    case REPLAY_ONE_PLAYER:
      printDump(playerOne(), gameState.match, gameState.round);
      break;
    case REPLAY_VS_CPU:
      printCpuRunDump();
      break;
    case REPLAY_NETWORK:
      printNetReplayDump();
      break;
    default:
      printVersusDump(gameState.play, gameState.players, gameState.match);
      break;
  }
}

// The replay and the game it records part: nothing after this point can be trusted.
void leftItsGame(const char* what) {
  std::fprintf(stderr, "The replay has left its game: %s\n", what);
  leaveReplay();
}

// Gives the next entry (of board `who`) to the rules and the screen, as its step was given in
// the game.
void playEntry(int who) {
  const LogEntry& entry = replay.logs[who][cursor.next[who]];
  ReplayedStep step = replayNextEntry(replay, cursor, who, gameState.play, gameState.match,
                                      gameState.players, gameState.weatherOn);
  switch (step.kind) {
    case LOG_CLOCK:
      afterClockStep(step.clock);
      break;
    case LOG_FALL:
      afterFallStep(who, step.fall);
      break;
    case LOG_COMMAND:
      afterCommandStep(who, entry.command, step.command);
      break;
    case LOG_DUMP:
      printReplayDump();
      break;
    case LOG_QUIT:
      if (entry.quitByKey && replay.header.mode != REPLAY_ONE_PLAYER)
        std::printf("\nmatch ended\n");
      if (played->giveUp) played->giveUp();
      break;
    case LOG_HASH:
      if (step.hashDiffers) leftItsGame("a board differs from the one recorded");
      break;
    default:
      break;
  }
}

bool onPlayScreen() { return gameState.screen == SCREEN_PLAY && watchingReplay(); }

// Every entry due by where the replay stands.
void playDueEntries() {
  for (int who; onPlayScreen() && (who = nextReplayBoard(replay, cursor)) >= 0;) {
    if (replay.logs[who][cursor.next[who]].timeMs * 4ll > standQuarters) return;
    playEntry(who);
  }
  if (onPlayScreen() && nextReplayBoard(replay, cursor) < 0)
    leftItsGame("its log ends before the game does");
}

// One step of the viewer's ".": the next entry that is a step of the game, with the hashes
// that check it; the replay then stands at its time.
void stepOneEntry() {
  bool stepped = false;
  for (int who; onPlayScreen() && (who = nextReplayBoard(replay, cursor)) >= 0;) {
    const LogEntry& next = replay.logs[who][cursor.next[who]];
    if (stepped && next.kind != LOG_HASH) break;
    stepped = stepped || next.kind != LOG_HASH;
    standQuarters = next.timeMs * 4ll;
    playEntry(who);
  }
}

// Where the replay stands moves on by the time since the last tick, at the chosen speed; a game
// paused from the menu stands still with the replay.
void advanceReplayClock() {
  const int now = playClockMs();
  if (!paused && gameState.match.running == 1)
    standQuarters += static_cast<long long>(now - lastClockMs) * REPLAY_SPEED_QUARTERS[speed];
  lastClockMs = now;
}

void replayTick(int game) {
  if (game != playGameNumber() || !onPlayScreen()) return;
  advanceReplayClock();
  playDueEntries();
  if (game == playGameNumber()) glutTimerFunc(REPLAY_TICK_MS, replayTick, game);
}

void armReplayTimer() {
  usePlayTimers(replay.header.mode == REPLAY_ONE_PLAYER ? ONE_BOARD_TIMERS : MATCH_TIMERS);
  lastClockMs = playClockMs();
  glutTimerFunc(REPLAY_TICK_MS, replayTick, playGameNumber());
}

// The boards as the game's end left them: the end screen and the scores' lines.
void showNetReplayEnd() {
  showNetReplayBoards();
  gameState.match.running = -1;
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  Play v = gameState.play;
  v.names = MATCH_NAMES;
  Player players[VERSUS_PLAYERS] = {netPlay.boards[0].player, netPlay.boards[1].player};
  printVersusScores(v, players);
  goToScreen(SCREEN_PLAY_END);
}

// Applies board `who`'s next entry; a file whose entry does not apply ends the replay.
bool playNetEntry(int who) {
  standQuarters = std::max(standQuarters, replay.logs[who][netPlay.next[who]].timeMs * 4ll);
  if (playNetReplayEntry(replay, netPlay, who, nullptr)) {
    // The left board's landings are heard on its side, as the network game hears its own.
    if (who == 0 && netPlay.boards[0].hashDue) {
      FallReport fall;
      fall.drop.landed = true;
      hearEvents(fallEvents(fall), PAN_LEFT);
    }
    return true;
  }
  leftItsGame("an entry of its log does not follow");
  return false;
}

// After the entries played: the boards shown, or the end screen once both have stopped.
void afterNetEntries() {
  if (!onPlayScreen()) return;
  if (netReplayOver(netPlay)) {
    showNetReplayEnd();
  } else if (nextNetReplayBoard(replay, netPlay) < 0) {
    leftItsGame("its log ends before the game does");
  } else {
    showNetReplayBoards();
  }
}

void playDueNetEntries() {
  for (int who; onPlayScreen() && !netReplayOver(netPlay) &&
                (who = nextNetReplayBoard(replay, netPlay)) >= 0;) {
    if (replay.logs[who][netPlay.next[who]].timeMs * 4ll > standQuarters) break;
    if (!playNetEntry(who)) return;
  }
  afterNetEntries();
}

// The viewer's "." in a network replay: the next entry that is a step of a board, with the
// hashes that follow it.
void stepOneNetEntry() {
  bool stepped = false;
  for (int who; onPlayScreen() && !netReplayOver(netPlay) &&
                (who = nextNetReplayBoard(replay, netPlay)) >= 0;) {
    const LogEntry& next = replay.logs[who][netPlay.next[who]];
    if (stepped && next.kind != LOG_HASH) break;
    stepped = stepped || next.kind != LOG_HASH;
    if (!playNetEntry(who)) return;
  }
  afterNetEntries();
}

void netReplayTick(int game) {
  if (game != playGameNumber() || !onPlayScreen()) return;
  advanceReplayClock();
  playDueNetEntries();
  if (game == playGameNumber()) glutTimerFunc(REPLAY_TICK_MS, netReplayTick, game);
}

void armNetReplayTimer() {
  lastClockMs = playClockMs();
  glutTimerFunc(REPLAY_TICK_MS, netReplayTick, playGameNumber());
}

// The dump of both boards in the host's numbering, as the network game prints it.
void printNetReplayDump() {
  Play v = gameState.play;
  v.names = MATCH_NAMES;
  Player players[VERSUS_PLAYERS] = {netPlay.boards[0].player, netPlay.boards[1].player};
  Match match = netPlay.boards[0].match;
  match.timeLeft = netReplayTimeLeft();
  printVersusDump(v, players, match);
}

std::string netPointsLine(int who) {
  return std::string(NET_REPLAY_NAMES[who].name) + ": " +
         std::to_string(netPlay.boards[who].player.board.score) + " points, " +
         matchEndReasonText(netPlay.boards[who].play.ended[0]);
}

// The network game's end screen, the boards named as the host's and the guest's.
void drawNetReplayEnd() {
  const ReplayHeader& h = replay.header;
  const VersusResult result =
      versusWinner(netPlay.boards[0].player.board, netPlay.boards[1].player.board);
  int wins[VERSUS_PLAYERS] = {h.players[0].winsBefore, h.players[1].winsBefore};
  if (result != RESULT_DRAW) ++wins[result];
  std::vector<std::string> lines;
  lines.push_back("End of Game " + std::to_string(h.gameNumber));
  lines.push_back(netPointsLine(0));
  lines.push_back(netPointsLine(1));
  if (result == RESULT_DRAW)
    lines.push_back("A draw");
  else
    lines.push_back(result == 0 ? "The host wins the game" : "The guest wins the game");
  lines.push_back("Games won " + std::to_string(wins[0]) + " - " + std::to_string(wins[1]));
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    if (wins[who] >= VERSUS_WINS_NEEDED)
      lines.push_back(who == 0 ? "The host won the match" : "The guest won the match");
  drawMatchEndLines(lines);
}

bool isCameraCommand(Command command) {
  return command >= CMD_TILT_UP && command <= CMD_CAMERA_RESET;
}

void replayKeys(int key) {
  Player& viewed = playerOne();
  const Command command = gameCommandFor(gameState.keys, key, viewed.camera.turnSteps);
  if (key == 'q' || key == 'Q' || command == CMD_QUIT) {
    leaveReplay();
  } else if (key == ' ') {
    paused = !paused;
  } else if (key == '+' || key == '=') {
    if (speed < REPLAY_SPEEDS - 1) ++speed;
  } else if (key == '-' || key == '_') {
    if (speed > 0) --speed;
  } else if (key == '.') {
    if (paused && replay.header.mode == REPLAY_NETWORK)
      stepOneNetEntry();
    else if (paused)
      stepOneEntry();
  } else if (command == CMD_DUMP || key == 'i' || key == 'I') {
    printReplayDump();
  } else if (isCameraCommand(command) && row.board[0].camera == CAMERA_PLAYERS_OWN) {
    // The first board's own camera moves; the match's fixed ones stay.
    if (command == CMD_CAMERA_RESET &&
        (replay.header.mode == REPLAY_VS_CPU || replay.header.mode == REPLAY_NETWORK)) {
      viewed.camera = matchCamera();
    } else {
      applyCommand(viewed, command, gameState.match.weather);
    }
  }
}

// Any key on the end screen ends the replay: no table is offered and no next game started.
void replayEndKeys(unsigned char) { leaveReplay(); }

// The menu's "Exit" ends the replay where it stands.
void giveUpReplay() { leaveReplay(); }

const PlaySession& recordedRow(ReplayMode mode) {
  switch (mode) {
    case REPLAY_MATCH:
      return TWO_PLAYER_MATCH;
    case REPLAY_VS_CPU:
      return VS_CPU_SESSION;
    case REPLAY_NETWORK:
      return NET_MATCH_SESSION;
    default:
      return ONE_PLAYER_RUN;
  }
}

void useSettingsOf(const ReplayHeader& h) {
  NetSettings played = h.settings;
  // A one-player game's header keeps no attacks setting: the player's own stays.
  if (h.mode == REPLAY_ONE_PLAYER) played.attacks = gameState.attacks;
  useSettings(played);
  gameState.round = h.round;
  for (int who = 0; who < h.boards; ++who)
    gameState.players[who].character = h.players[who].character;
}

}  // namespace

namespace {

// The network game on the play screen as the network game shows it: the host's board left with
// the viewer's camera, the guest's right from the match's fixed camera.
void watchNetReplay() {
  const ReplayHeader& h = replay.header;
  row.armTimers = armNetReplayTimer;
  row.pauseToggled = nullptr;
  row.drawEnd = drawNetReplayEnd;
  startNetReplay(netPlay, replay);
  Play& v = gameState.play;
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    v.ended[who] = END_NONE;
    v.attacksReceived[who] = 0;
    v.strikes[who] = 0;
  }
  v.seed = h.seed;
  v.gamesPlayed = h.gameNumber - 1;
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    v.wins[who] = h.players[who].winsBefore;
    v.totals[who] = h.players[who].totalBefore;
  }
  gameState.players[0].camera = matchCamera();
  usePlaySession(row);
  gameState.playerMode = PLAYER_MODE_NETWORK;
  showNetReplayBoards();
  goToScreen(SCREEN_PLAY);
  gameState.match.running = 1;
}

}  // namespace

bool loadReplayToWatch(const std::string& path, std::string& why) {
  Replay read;
  if (!readReplayFile(path, read, why)) return false;
  if (!replayPlayable(read.header, rulesFingerprint(), why)) return false;
  replay = std::move(read);
  return true;
}

void watchLoadedReplay(ScreenState back) {
  const ReplayHeader& h = replay.header;
  backTo = back;
  keepPlayersOwn();
  played = &recordedRow(h.mode);
  row = *played;
  for (PlayBoard& board : row.board) board.driver = DRIVEN_BY_THE_REPLAY;
  row.armTimers = armReplayTimer;
  row.keys = replayKeys;
  row.keyUp = nullptr;
  row.giveUp = giveUpReplay;
  row.restart = nullptr;
  row.endKeys = replayEndKeys;
  cursor = ReplayCursor{};
  standQuarters = 0;
  speed = NORMAL_SPEED;
  paused = false;
  watchReplay(&replay);
  holdSettingsSaving(true);
  useSettingsOf(h);
  if (h.mode == REPLAY_NETWORK) {
    watchNetReplay();
    return;
  }
  if (h.mode == REPLAY_ONE_PLAYER) {
    gameState.targetScore = h.targetScore;
    gameState.totalScore = h.players[0].totalBefore;
    resetCamera(playerOne().camera);
    // The game view's perspective goes into the model-view matrix at rest, as the run does.
    reshapeMain(gameState.windowWidth, gameState.windowHeight);
    multiplyGamePerspective(gameState.windowWidth, gameState.windowHeight);
    startGameOn(row);
    return;
  }
  if (h.mode == REPLAY_VS_CPU) {
    gameState.players[0].camera = matchCamera();
    gameState.players[1].driver = DRIVER_COMPUTER;
  }
  setNextMatchSeed(h.seed);
  startMatch(row);
  // The match so far, as the end screen and the dump count it.
  gameState.play.gamesPlayed = h.gameNumber - 1;
  for (int who = 0; who < h.boards; ++who) {
    gameState.play.wins[who] = h.players[who].winsBefore;
    gameState.play.totals[who] = h.players[who].totalBefore;
  }
}
