// The match of two players at one keyboard, a session row of the play screen: its start, its
// keys and their held repeats, its timers' row, and the end of each game of the best of three.
#include "app/match_screens.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_replays.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/hiscore_screens.h"
#include "app/play_clock.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "app/timers.h"
#include "app/x_keyboard.h"
#include "game/board_setup.h"
#include "game/key_bindings.h"
#include "game/versus_keys.h"
#include "sound/sound.h"

namespace {

// The held keys are looked at this often; the repeats fall due on their own schedule, by the
// time that has really passed, however late the timer comes. A loop stalled for longer than
// HELD_STALL_MS gives that much and no more, rather than a burst of repeats at once.
constexpr int HELD_TICK_MS = 10;
constexpr int HELD_STALL_MS = 250;

const PlaySession* session = &TWO_PLAYER_MATCH;

bool seedPreset = false;
std::uint64_t presetSeed = 0;
std::uint64_t seedCounter = 0;

HeldKey heldKeys[VERSUS_PLAYERS][CMD_COUNT];
// Where the held keys' clock stands: the last time they were advanced.
int heldClockMs = 0;

}  // namespace

// Each board is heard on its own side: player 1's on the left, player 2's on the right.
const PlayTimers MATCH_TIMERS = {
    VERSUS_PLAYERS, {PAN_LEFT, PAN_RIGHT}, STRIKE_ON_ITS_SIDE, endMatchGame, followMatchWind};

// Each board's wind blows on its side while the match's wind blows and the board plays on.
void followMatchWind() {
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    followBoardWind(who, windBlows(gameState.match) && gameState.play.ended[who] == END_NONE,
                    MATCH_TIMERS.pans[who]);
}

namespace {

bool anyKeyHeld() {
  for (const auto& player : heldKeys)
    for (const HeldKey& key : player)
      if (key.held) return true;
  return false;
}

// More keys than hands hold at once, each by its two names.
constexpr int MAX_KEYS_DOWN = 64;

// A held key whose release the game did not hear is let go of: every one while the keyboard
// is another window's, and each the X server has up.
void letGoOfKeysTheServerHasUp() {
  if (!mainWindowHasKeyboard()) {
    letGoOfMatchKeys();
    return;
  }
  TypedKey down[MAX_KEYS_DOWN];
  int count = keysDownNow(down, MAX_KEYS_DOWN);
  if (count < 0) return;
  bool stillDown[VERSUS_PLAYERS][CMD_COUNT] = {};
  for (int i = 0; i < count; ++i) {
    MatchKey key = matchKeyFor(gameState.keys,
                               down[i].special ? KEY_SPECIAL + down[i].special : down[i].character);
    if (key.player >= 0) stillDown[key.player][key.command] = true;
  }
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    for (int c = 0; c < CMD_COUNT; ++c)
      if (!stillDown[who][c]) releaseKey(heldKeys[who][c]);
}

// The game's own repeat of a held slide or drop: X's auto-repeat is off in a match (shell). Each
// repeat first asks the server whether its key is still down.
void heldKeyTick(int game) {
  if (game != playGameNumber() || gameState.screen != SCREEN_PLAY) return;
  if (anyKeyHeld()) letGoOfKeysTheServerHasUp();
  advanceMatchKeys(playClockMs());
  glutTimerFunc(HELD_TICK_MS, heldKeyTick, game);
}

void pressMatchKey(MatchKey key) {
  if (key.player < 0 || gameState.match.running != 1) return;
  // The keys already held take their repeats up to this moment, and the new one starts now.
  advanceMatchKeys(playClockMs());
  HeldKey& held = heldKeys[key.player][key.command];
  // X's repeat is off, but a second press without a release (focus lost) starts afresh.
  matchCommand(key.player, key.command);
  if (!repeatsWhenHeld(key.command)) return;
  // The key is held from when its own command is done: the time that command's work took (a
  // landing, a stall of the machine) is no time the player held it, and a pad's stroke, down and
  // up at once, stays one command.
  if (gameState.match.running == 1) advanceMatchKeys(playClockMs());
  pressKey(held);
}

void releaseMatchKey(MatchKey key) {
  if (key.player < 0) return;
  advanceMatchKeys(playClockMs());
  releaseKey(heldKeys[key.player][key.command]);
}

}  // namespace

// Each match game's timers carry its number and stop when a later game has begun.
void startMatchTimers() {
  startPlayTimers(MATCH_TIMERS);
  const int game = playGameNumber();
  heldClockMs = playClockMs();
  glutTimerFunc(HELD_TICK_MS, heldKeyTick, game);
}

void letGoOfMatchKeys() {
  for (auto& player : heldKeys)
    for (HeldKey& key : player) releaseKey(key);
}

void advanceMatchKeys(int nowMs) {
  int elapsed = std::min(std::max(0, nowMs - heldClockMs), HELD_STALL_MS);
  heldClockMs = std::max(heldClockMs, nowMs);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    for (int c = 0; c < CMD_COUNT; ++c) {
      int repeats = advanceHeldKey(heldKeys[who][c], elapsed);
      for (int i = 0; i < repeats; ++i) matchCommand(who, static_cast<Command>(c));
    }
  }
}

std::uint64_t nextMatchSeed() {
  if (seedPreset) {
    seedPreset = false;
    return presetSeed;
  }
  ++seedCounter;
  auto ticks =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The counter keeps two games started in the same clock tick apart.
  return ticks ^ (seedCounter * 0x9E3779B97F4A7C15ULL);
}

void setNextMatchSeed(std::uint64_t seed) {
  seedPreset = true;
  presetSeed = seed;
}

void startMatch(const PlaySession& played) {
  session = &played;
  usePlaySession(played);
  startVersus(gameState.play, gameState.attacks, session->names);
  startMatchGame();
}

void startMatchGame() {
  for (Player& player : gameState.players)
    applyBoardSetup(player.board, gameState.towerHeight, gameState.stones);
  newVersusGame(gameState.play, gameState.match, gameState.players, gameState.gameTime,
                gameState.difficulty, nextMatchSeed());
  startGameRecord(session->playerMode == PLAYER_MODE_VS_COMPUTER ? REPLAY_VS_CPU : REPLAY_MATCH);
  letGoOfMatchKeys();
  gameState.playerMode = session->playerMode;
  goToScreen(SCREEN_PLAY);
  gameState.match.running = 1;
  followMatchWind();  // a game restarted in the wind starts sunny
  if (session->gameStarts) session->gameStarts(playGameNumber());
}

void matchCommand(int who, Command command) {
  PlayCommandReport report =
      playCommand(gameState.play, gameState.match, gameState.players, who, command);
  hearEvents(commandEvents(command, report.command), MATCH_TIMERS.pans[who]);
  afterPlayStep(MATCH_TIMERS, report.end);
}

void endMatchGame() {
  gameState.match.running = -1;
  letGoOfMatchKeys();
  followMatchWind();
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  recordVersusGame(gameState.play, gameState.players);
  printVersusScores(gameState.play, gameState.players);
  if (session->gameEnds) session->gameEnds();
  goToScreen(SCREEN_PLAY_END);
  saveGameReplay();
}

void releaseMatchKeyOf(int key) { releaseMatchKey(matchKeyFor(gameState.keys, key)); }

namespace {

const char* const reasonTexts[] = {"played on", "used up the pieces", "reached the top",
                                   "had no room for the next piece", "ran out of time"};

}  // namespace

const char* matchEndReasonText(EndReason reason) { return reasonTexts[reason]; }

namespace {

std::vector<std::string> matchEndLines() {
  const Play& v = gameState.play;
  std::vector<std::string> lines;
  lines.push_back("End of Game " + std::to_string(v.gamesPlayed));
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    lines.push_back(std::string(playerName(who)) + ": " +
                    std::to_string(gameState.players[who].board.score) + " points, " +
                    reasonTexts[v.ended[who]]);
  }
  VersusResult result = versusWinner(gameState.players[0].board, gameState.players[1].board);
  lines.push_back(result == RESULT_DRAW ? std::string("A draw")
                                        : std::string(playerName(result)) + " wins the game");
  lines.push_back("Games won " + std::to_string(v.wins[0]) + " - " + std::to_string(v.wins[1]));
  int champion = versusChampion(v);
  if (champion >= 0) {
    lines.push_back(std::string(playerName(champion)) + " wins the match");
  } else {
    lines.push_back("Press C for the next game");
  }
  lines.push_back("Press S to close the match");
  return lines;
}

constexpr float END_TOP = 0.6f;
constexpr float END_STEP = 0.2f;
constexpr float END_LEFT = -0.8f;

}  // namespace

void drawMatchEndLines(const std::vector<std::string>& lines) {
  std::vector<ScreenText> rows;
  for (size_t i = 0; i < lines.size(); ++i)
    rows.push_back({END_LEFT, END_TOP - END_STEP * static_cast<float>(i), lines[i].c_str(),
                    TEXT_LARGE, nullptr});
  drawPlainScreen(rows.data(), static_cast<int>(rows.size()));
}

namespace {

// The two players' keys: "q" ends the game, "i" dumps the boards, the rest through the match's
// bindings.
void twoPlayerKeys(int key) {
  if (key == 'q' || key == 'Q') {
    noteGameQuit(true);
    std::printf("\nmatch ended\n");
    endMatchGame();
    return;
  }
  if (key == 'i' || key == 'I') {
    noteGameDump();
    printVersusDump(gameState.play, gameState.players, gameState.match);
    return;
  }
  pressMatchKey(matchKeyFor(gameState.keys, key));
}

void startTwoPlayerMatch() { startMatch(TWO_PLAYER_MATCH); }

void twoPlayerEndKeys(unsigned char key) {
  if (key == 'c' && versusChampion(gameState.play) < 0) {
    startMatchGame();
  } else if (key == 's') {
    goToScreen(SCREEN_TITLE);
    gameState.playerMode = PLAYER_MODE_ONE;
    int order[VERSUS_PLAYERS];
    entryOrder(gameState.play, order);
    offerMatchEntry(order[0], order[1]);
  }
}

void drawTwoPlayerEnd() { drawMatchEndLines(matchEndLines()); }

}  // namespace

// clang-format off
const PlaySession TWO_PLAYER_MATCH = {
    PLAYER_MODE_MATCH, MATCH_NAMES, 2,
    {{DRIVEN_BY_KEYS_GAME_REPEATS, CAMERA_MATCH_FIXED},
     {DRIVEN_BY_KEYS_GAME_REPEATS, CAMERA_MATCH_FIXED}},
    VIEWPORT_HALF, MATCH_HIGHEST_LEVEL,
    2, startTwoPlayerMatch, nullptr, nullptr,         // choosers, start, game starts, game ends
    startMatchTimers,                                 // timers
    twoPlayerKeys, releaseMatchKeyOf,                 // keys, key up
    endMatchGame, startMatchGame, followMatchWind,    // give up, restart, pause toggled
    drawTwoPlayerEnd, twoPlayerEndKeys};
// clang-format on
