// Merging the logs and giving each entry back to the rules.
#include "game/play_replay.h"

#include <cstdio>

#include "game/board_setup.h"
#include "game/game_draws.h"
#include "game/play_record.h"
#include "game/versus.h"
#include "game/vs_cpu.h"

// Turns a recorded game back into a running one. The start routine deals the boards and sets the
// match running; a loop then picks the unplayed entry with the lowest step number, hands it to the
// matching play step and moves that board's cursor on, until a hash differs, a quit comes up or
// the logs run out. With steps 0 and 3 on board 0 and steps 1 and 2 on board 1, the boards play in
// the order 0, 1, 1, 0.
int nextReplayBoard(const Replay& replay, const ReplayCursor& cursor) {
  int first = -1;
  for (int who = 0; who < replay.header.boards && who < MAX_BOARDS; ++who) {
    const std::vector<LogEntry>& log = replay.logs[who];
    if (cursor.next[who] >= log.size()) continue;
    if (first < 0 || log[cursor.next[who]].step < replay.logs[first][cursor.next[first]].step)
      first = who;
  }
  return first;
}

ReplayedStep replayNextEntry(const Replay& replay, ReplayCursor& cursor, int who, Play& play,
                             Match& match, Player players[], int weatherOn) {
  // The caller must pass a board that still has an entry, as nextReplayBoard returns it: the
  // cursor is not checked against the log's size here.
  const LogEntry& entry = replay.logs[who][cursor.next[who]++];
  ReplayedStep step;
  step.kind = entry.kind;
  step.who = who;
  switch (entry.kind) {
    case LOG_CLOCK:
      step.clock = playClockStep(play, match, players, weatherOn);
      step.end = step.clock.end;
      break;
    case LOG_FALL:
      step.fall = playFallStep(play, match, players, who);
      step.end = step.fall.end;
      break;
    case LOG_COMMAND:
      step.command = playCommand(play, match, players, who, entry.command);
      step.end = step.command.end;
      break;
    case LOG_HASH:
      step.hashDiffers = entry.hash != playBoardHash(players[who].board);
      break;
    default:
      break;
  }
  return step;
}

void startReplayedGame(const Replay& replay, const PlayRules& oneBoardRules, Play& play,
                       Match& match, Player players[], DrawRecord& draws) {
  const ReplayHeader& h = replay.header;
  const NetSettings& s = h.settings;
  for (int who = 0; who < h.boards; ++who) players[who].character = h.players[who].character;
  if (h.mode == REPLAY_ONE_PLAYER) {
    startPlay(play, oneBoardRules, 1, -1, nullptr);
    // The order matters: the deal inside newBoardGame takes its draw record from the board's own
    // draws and reads the board's start level and stone set, so all of them are put in place
    // before it.
    startReplayingDraws(draws, replay.draws);
    players[0].board.draws = DrawStream{};
    attachDrawRecord(draws, players[0].board, play);
    players[0].board.startLevel = startLevelOn(s.towerHeight, s.difficulty);
    applyBoardSetup(players[0].board, s.towerHeight, s.stones);
    newBoardGame(match, players[0], s.gameTime, s.difficulty);
    newPlayGame(play, players);
    players[0].board.currentPiece = 0;
  } else {
    startVersus(play, s.attacks, h.mode == REPLAY_VS_CPU ? VS_CPU_NAMES : MATCH_NAMES);
    for (int who = 0; who < h.boards; ++who)
      applyBoardSetup(players[who].board, s.towerHeight, s.stones);
    newVersusGame(play, match, players, s.gameTime, s.difficulty, h.seed);
    // Set after both start calls so that these figures stand: a replay of game 3 begins with 2
    // games played.
    play.gamesPlayed = h.gameNumber - 1;
    for (int who = 0; who < h.boards; ++who) {
      play.wins[who] = h.players[who].winsBefore;
      play.totals[who] = h.players[who].totalBefore;
    }
  }
  match.running = 1;
}

bool playReplayThrough(const Replay& replay, Play& play, Match& match, Player players[]) {
  ReplayCursor cursor;
  for (int who; (who = nextReplayBoard(replay, cursor)) >= 0;) {
    ReplayedStep step = replayNextEntry(replay, cursor, who, play, match, players,
                                        replay.header.settings.weatherOn);
    if (step.hashDiffers) return false;
    if (step.kind == LOG_QUIT) return true;
    if (step.kind == LOG_DUMP && play.rules->console) {
      if (replay.header.mode == REPLAY_ONE_PLAYER) {
        printDump(players[0], match, replay.header.round);
      } else {
        printVersusDump(play, players, match);
      }
    }
  }
  // Without a recorded quit, the replay counts as complete only if the rules themselves took
  // running off 1.
  return match.running != 1;
}
