// Merging the logs and giving each entry back to the rules.
#include "game/play_replay.h"

#include "game/play_record.h"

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
