// A board's log: the owner's steps recorded as entries, and the same steps replayed from them.
#include "game/board_log.h"

#include "game/board_hash.h"
#include "game/board_setup.h"
#include "game/versus.h"

namespace {

// The log's hashes take four bytes of each figure.
void mixInt(std::uint64_t& hash, int value) { ::mixInt(hash, value, 4); }

bool playing(const NetBoard& board) {
  return board.match.running == 1 && board.play.ended[0] == END_NONE;
}

// The outcome of a landing or an end within one step, noted for the entries that follow it.
LogStep afterStep(NetBoard& board, bool landed, bool stopped) {
  LogStep step;
  step.applied = true;
  step.filledLevel = landed && landingFilledALevel(board.player.board);
  if (step.filledLevel) ++board.filledLevels;
  step.ended = stopped;
  board.hashDue = landed;
  board.endDue = stopped ? board.play.ended[0] : END_NONE;
  return step;
}

// Applies one step entry (a fall, command, strike, attack, weather or time up) to a playing
// board. A strike's entry gets the piece it knocked out.
LogStep applyStep(NetBoard& board, LogEntry& entry) {
  Player* player = &board.player;
  switch (entry.kind) {
    case LOG_FALL: {
      ++board.falls;
      PlayFallReport r = playFallStep(board.play, board.match, player, 0);
      return afterStep(board, r.fall.drop.landed, r.end.stopped[0]);
    }
    case LOG_COMMAND: {
      PlayCommandReport r = playCommand(board.play, board.match, player, 0, entry.command);
      return afterStep(board, r.command.drop.landed, r.end.stopped[0]);
    }
    case LOG_STRIKE: {
      EndReport r = playStrike(board.play, board.match, player);
      entry.piece = board.play.struckPiece[0];
      return afterStep(board, false, r.stopped[0]);
    }
    case LOG_ATTACK:
      receiveAttack(board.play, player, 0);
      return afterStep(board, false, playEndChecks(board.play, board.match, player).stopped[0]);
    case LOG_WEATHER:
      board.match.weather = entry.weather;
      return afterStep(board, false, false);
    case LOG_END:  // only time up is a step of its own; every other end is a step's
      board.play.ended[0] = END_TIME_UP;
      board.match.running = -1;
      {
        LogStep step = afterStep(board, false, false);
        step.ended = true;
        return step;
      }
    default:
      return LogStep{};
  }
}

void append(NetBoard& board, BoardLog& log, LogEntry entry) {
  entry.step = board.steps++;
  board.lastMs = entry.timeMs;
  log.entries.push_back(entry);
}

LogStep record(NetBoard& board, BoardLog& log, LogEntry entry) {
  if (!playing(board)) return LogStep{};
  LogStep step = applyStep(board, entry);
  append(board, log, entry);
  if (board.hashDue) {
    LogEntry hash;
    hash.kind = LOG_HASH;
    hash.timeMs = entry.timeMs;
    hash.hash = boardHash(board);
    append(board, log, hash);
    board.hashDue = false;
  }
  if (board.endDue != END_NONE) {
    LogEntry end;
    end.kind = LOG_END;
    end.timeMs = entry.timeMs;
    end.end = board.endDue;
    append(board, log, end);
    board.endDue = END_NONE;
  }
  return step;
}

LogEntry entryOf(LogKind kind, std::uint32_t timeMs) {
  LogEntry entry;
  entry.kind = kind;
  entry.timeMs = timeMs;
  return entry;
}

// The built-in log of the fingerprint: a few pieces slid, turned and dropped, falls between
// them, a strike, an attack, a change of weather in each kind that touches the rules.
struct ScriptStep {
  LogKind kind;
  Command command;
  Weather weather;
};
constexpr ScriptStep FINGERPRINT_SCRIPT[] = {
    {LOG_FALL, CMD_NONE, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_SLIDE_X_MINUS, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_TURN_CLOCKWISE, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP_TO_LANDING, WEATHER_SUNNY},
    {LOG_WEATHER, CMD_NONE, WEATHER_WINDY},
    {LOG_FALL, CMD_NONE, WEATHER_SUNNY},
    {LOG_FALL, CMD_NONE, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_SLIDE_Z_PLUS, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP_TO_LANDING, WEATHER_SUNNY},
    {LOG_WEATHER, CMD_NONE, WEATHER_ICY},
    {LOG_COMMAND, CMD_TURN_ANTICLOCKWISE, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_SLIDE_X_PLUS, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP_TO_LANDING, WEATHER_SUNNY},
    {LOG_ATTACK, CMD_NONE, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP_TO_LANDING, WEATHER_SUNNY},
    {LOG_STRIKE, CMD_NONE, WEATHER_SUNNY},
    {LOG_WEATHER, CMD_NONE, WEATHER_FAIR},
    {LOG_COMMAND, CMD_SLIDE_Z_MINUS, WEATHER_SUNNY},
    {LOG_COMMAND, CMD_DROP_TO_LANDING, WEATHER_SUNNY},
    {LOG_FALL, CMD_NONE, WEATHER_SUNNY},
};
constexpr std::uint64_t FINGERPRINT_SEED = 20270104;

}  // namespace

// Silent, named end lines, no clock line, no end lines at time up, piece commands only.
const PlayRules NET_BOARD_RULES = {false, true, "", false, true};

void startNetBoard(NetBoard& board, const NetSettings& settings, std::uint64_t seed,
                   int character) {
  // The match's own deal, so that a network game deals what a local one does.
  Play versus;
  startVersus(versus, settings.attacks);
  Match match;
  Player players[VERSUS_PLAYERS];
  for (Player& p : players) {
    p.say = nullptr;
    applyBoardSetup(p.board, settings.towerHeight, settings.stones);
  }
  newVersusGame(versus, match, players, settings.gameTime, settings.difficulty, seed);
  board = NetBoard{};
  board.player = players[0];
  board.player.character = character;
  startPlay(board.play, NET_BOARD_RULES, 1, settings.attacks, MATCH_NAMES);
  board.play.seed = seed;
  board.play.weatherDraws = versus.weatherDraws;
  newPlayGame(board.play, &board.player);
  board.match = match;
  board.match.running = 1;
}

std::uint64_t boardHash(const NetBoard& net) {
  const Board& board = net.player.board;
  std::uint64_t h = FNV_OFFSET;
  mixInt(h, board.grid.size);
  mixInt(h, board.grid.levels);
  mixInt(h, board.grid.height);
  for (int i = 0; i < gridCellCount(board.grid); ++i) mixBytes(h, board.grid.cells[i], 1);
  mixInt(h, board.stones);
  mixPieces(h, board, 4);
  mixInt(h, board.currentPiece);
  mixInt(h, board.topLevel);
  mixInt(h, board.topPiece);
  mixInt(h, board.entryBlocked);
  mixInt(h, board.score);
  mixInt(h, board.startLevel);
  mixInt(h, board.fallInterval);
  mixInt(h, board.draws.seeded ? 1 : 0);
  mixBytes(h, board.draws.state, 8);
  mixBytes(h, net.play.weatherDraws.state, 8);
  mixInt(h, net.play.ended[0]);
  mixInt(h, net.play.attacksReceived[0]);
  mixInt(h, net.play.strikes[0]);
  mixInt(h, net.play.struckPiece[0]);
  mixInt(h, net.match.running);
  mixInt(h, net.match.weather);
  mixInt(h, net.falls);
  return h;
}

LogStep logFall(NetBoard& board, BoardLog& log, std::uint32_t timeMs) {
  return record(board, log, entryOf(LOG_FALL, timeMs));
}

LogStep logCommand(NetBoard& board, BoardLog& log, Command command, std::uint32_t timeMs) {
  if (!isBoardCommand(command)) return LogStep{};
  LogEntry entry = entryOf(LOG_COMMAND, timeMs);
  entry.command = command;
  return record(board, log, entry);
}

LogStep logStrike(NetBoard& board, BoardLog& log, std::uint32_t timeMs) {
  return record(board, log, entryOf(LOG_STRIKE, timeMs));
}

LogStep logAttack(NetBoard& board, BoardLog& log, std::uint32_t timeMs) {
  return record(board, log, entryOf(LOG_ATTACK, timeMs));
}

LogStep logWeather(NetBoard& board, BoardLog& log, Weather weather, std::uint32_t timeMs) {
  if (weather == WEATHER_LIGHTNING) return LogStep{};
  LogEntry entry = entryOf(LOG_WEATHER, timeMs);
  entry.weather = weather;
  return record(board, log, entry);
}

LogStep logTimeUp(NetBoard& board, BoardLog& log, std::uint32_t timeMs) {
  LogEntry entry = entryOf(LOG_END, timeMs);
  entry.end = END_TIME_UP;
  return record(board, log, entry);
}

bool applyLogEntry(NetBoard& mirror, const LogEntry& entry, LogStep* step) {
  if (step) *step = LogStep{};
  if (entry.step != mirror.steps || entry.timeMs < mirror.lastMs) return false;
  bool matched = false;
  if (mirror.hashDue) {
    matched = entry.kind == LOG_HASH && entry.hash == boardHash(mirror);
    mirror.hashDue = false;
  } else if (mirror.endDue != END_NONE) {
    matched = entry.kind == LOG_END && entry.end == mirror.endDue;
    mirror.endDue = END_NONE;
  } else if (entry.kind == LOG_HASH) {
    matched = false;  // a hash with no landing before it
  } else if (entry.kind == LOG_END && entry.end != END_TIME_UP) {
    matched = false;  // an end the rules did not bring
  } else if (playing(mirror)) {
    LogEntry applied = entry;
    LogStep done = applyStep(mirror, applied);
    matched = done.applied && (entry.kind != LOG_STRIKE || applied.piece == entry.piece);
    if (step) *step = done;
  }
  ++mirror.steps;
  mirror.lastMs = entry.timeMs;
  return matched;
}

std::uint64_t rulesFingerprint() {
  NetSettings settings;
  settings.difficulty = 3;
  NetBoard board;
  startNetBoard(board, settings, FINGERPRINT_SEED, 0);
  BoardLog log;
  std::uint32_t timeMs = 0;
  for (const ScriptStep& s : FINGERPRINT_SCRIPT) {
    timeMs += 250;
    switch (s.kind) {
      case LOG_FALL:
        logFall(board, log, timeMs);
        break;
      case LOG_COMMAND:
        logCommand(board, log, s.command, timeMs);
        break;
      case LOG_STRIKE:
        logStrike(board, log, timeMs);
        break;
      case LOG_ATTACK:
        logAttack(board, log, timeMs);
        break;
      case LOG_WEATHER:
        logWeather(board, log, s.weather, timeMs);
        break;
      default:
        break;
    }
  }
  // The replay of the log, entry by entry, is what the fingerprint holds: the recording's
  // board and the replay's must agree for it to mean anything.
  NetBoard replay;
  startNetBoard(replay, settings, FINGERPRINT_SEED, 0);
  std::uint64_t h = FNV_OFFSET;
  for (const LogEntry& entry : log.entries) {
    mixInt(h, applyLogEntry(replay, entry) ? 1 : 0);
    mixBytes(h, entry.kind, 1);
    mixBytes(h, entry.hash, 8);
  }
  mixBytes(h, boardHash(replay), 8);
  return h;
}
