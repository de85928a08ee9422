// The record of the game being played and its replay saved at the end screen.
#include "app/game_replays.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "app/game_state.h"
#include "app/play_clock.h"
#include "game/board_log.h"
#include "game/board_setup.h"
#include "game/game_draws.h"
#include "game/play_record.h"
#include "game/replay_store.h"
#include "scores/hiscore.h"

namespace {

PlayRecord record;
DrawRecord draws;
ReplayHeader header;
bool recording = false;
const Replay* watched = nullptr;

void copyName(char* out, const char* name) {
  std::snprintf(out, NET_NAME_MAX + 1, "%s", name ? name : "");
}

// The scores of the table `file` (a board setup's), read without disturbing the table in
// play; a missing or unreadable one holds none.
std::vector<int> tableScores(const std::string& file) {
  std::vector<int> scores;
  FILE* in = std::fopen(file.c_str(), "r");
  if (!in) return scores;
  HiScoreEntry kept[HISCORE_ENTRIES];
  std::memcpy(kept, hiScoreTable, sizeof kept);
  readHiScoreLines(in);
  std::fclose(in);
  for (const HiScoreEntry& entry : hiScoreTable)
    if (entry.score > 0) scores.push_back(entry.score);
  std::memcpy(hiScoreTable, kept, sizeof kept);
  return scores;
}

// Each table's entries keep the newest replay of their board setup that scored them: the
// replay a score came from is the last of that setup to reach it.
std::set<std::string> replaysInTables(const std::vector<ReplaySummary>& replays) {
  std::set<std::string> kept;
  std::map<std::string, std::vector<int>> tables;
  std::set<std::pair<std::string, int>> claimed;
  for (const ReplaySummary& summary : replays) {
    if (!summary.readable) continue;
    const NetSettings& s = summary.header.settings;
    const std::string file = hiScoreFileFor(s.towerHeight, s.stones);
    if (!tables.count(file)) tables[file] = tableScores(file);
    for (int score : tables[file]) {
      if (claimed.count({file, score})) continue;
      if (!replayScoreInTable(summary.header, &score, 1)) continue;
      claimed.insert({file, score});
      kept.insert(summary.file);
    }
  }
  return kept;
}

// The one-player game's streams carry `draws`. The deal unseeds the board's stream, which a
// match before it seeded; it is unseeded here first, so that the record is attached to it.
void attachDraws() {
  Board& board = gameState.players[PLAYER_ONE].board;
  board.draws = DrawStream{};
  attachDrawRecord(draws, board, gameState.play);
}

}  // namespace

void startGameRecord(ReplayMode mode) {
  Play& play = gameState.play;
  if (watched) {
    stopPlayRecord(play);
    recording = false;
    if (mode == REPLAY_ONE_PLAYER) {
      startReplayingDraws(draws, watched->draws);
      attachDraws();
    }
    return;
  }
  recording = true;
  header = ReplayHeader{};
  header.fingerprint = rulesFingerprint();
  header.startTime = static_cast<std::int64_t>(std::time(nullptr));
  header.mode = mode;
  header.settings = settingsInForce();
  // A single board is never attacked: its replay keeps no attacks setting.
  if (mode == REPLAY_ONE_PLAYER) header.settings.attacks = -1;
  header.boards = mode == REPLAY_ONE_PLAYER ? 1 : 2;
  header.seed = mode == REPLAY_ONE_PLAYER ? 0 : play.seed;
  header.gameNumber = mode == REPLAY_ONE_PLAYER ? 1 : play.gamesPlayed + 1;
  for (int who = 0; who < header.boards; ++who) {
    ReplayPlayer& p = header.players[who];
    p.character = gameState.players[who].character;
    copyName(p.name, mode == REPLAY_ONE_PLAYER ? "Player 1" : play.names[who].name);
    p.winsBefore = mode == REPLAY_ONE_PLAYER ? 0 : play.wins[who];
    p.totalBefore = mode == REPLAY_ONE_PLAYER ? gameState.totalScore : play.totals[who];
  }
  if (mode == REPLAY_ONE_PLAYER) {
    startRecordingDraws(draws);
    attachDraws();
  }
  startPlayRecord(record, play, playClockMs);
}

void noteGameDump() {
  if (recording) notePlayStep(gameState.play, 0, LOG_DUMP);
}

void noteGameQuit(bool byKey) {
  if (!recording) return;
  LogEntry entry;
  entry.kind = LOG_QUIT;
  entry.quitByKey = byKey;
  notePlayEntry(record, 0, entry);
}

void saveGameReplay() {
  if (!recording || watched) return;
  // A game its player ended before the rules did ends so in its replay too.
  bool over = true;
  for (int who = 0; who < header.boards; ++who)
    over = over && gameState.play.ended[who] != END_NONE;
  const std::vector<LogEntry>& first = record.logs[0];
  if (!over && (first.empty() || first.back().kind != LOG_QUIT)) noteGameQuit(false);
  recording = false;
  stopPlayRecord(gameState.play);
  if (header.mode == REPLAY_ONE_PLAYER)
    releaseDrawRecord(gameState.players[PLAYER_ONE].board, gameState.play);
  if (record.overflowed || draws.broken) {
    std::fprintf(stderr, "The game was too long to keep as a replay\n");
    return;
  }
  Replay replay;
  replay.header = header;
  replay.header.round = gameState.round;
  replay.header.targetScore = header.mode == REPLAY_ONE_PLAYER ? gameState.targetScore : 0;
  for (int who = 0; who < header.boards; ++who) {
    replay.header.players[who].score = gameState.players[who].board.score;
    replay.logs[who] = std::move(record.logs[who]);
  }
  if (header.mode == REPLAY_ONE_PLAYER) replay.draws = std::move(draws.draws);
  keepReplay(replay);
}

std::string keepReplay(const Replay& replay) {
  const std::string name = saveReplay(REPLAY_FOLDER, replay);
  if (name.empty()) return name;
  pruneReplays(REPLAY_FOLDER, REPLAYS_KEPT, replaysInTables(listReplays(REPLAY_FOLDER)));
  return name;
}

bool watchingReplay() { return watched != nullptr; }
const Replay& watchedReplay() { return *watched; }
void watchReplay(const Replay* replay) { watched = replay; }

bool replayScoreInTable(const ReplayHeader& h, const int* scores, int count) {
  for (int i = 0; i < count; ++i) {
    for (int who = 0; who < h.boards && who < MAX_BOARDS; ++who) {
      const ReplayPlayer& p = h.players[who];
      const bool oneGame = h.mode == REPLAY_ONE_PLAYER;
      if ((oneGame ? p.score : p.totalBefore + p.score) == scores[i]) return true;
    }
  }
  return false;
}
