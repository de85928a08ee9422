// The keys that fill level 0 of a network game's board from its first pieces, for the network
// tests and runs by hand:
//   level_fill_keys SEED HEIGHT STONES DIFFICULTY GAME_TIME
// STONES is "standard" or "no-cross". The board is dealt from the seed as the game deals it
// (startNetBoard), the weather off. Each piece gets slides and turns at the height it enters,
// then the drop to the landing, so a fall tick between two keys changes nothing; every piece's
// keys are checked on a board of the same deal with and without fall ticks before them.
// It prints, one to a line:
//   keys K1 K2 ...       the keys in xdotool's names, with the game's default keys
//   pieces N             the pieces they land, the last one filling level 0
//   attack NAME          the attack piece ("cross")
//   guest_drops D        drops on an untouched board before its next piece is a shape other
//                        than the attack piece
//   the grid of that board, as the "i" dump prints it, after those D drops, the attack on its
//   next piece and two drops more
// It exits 1 when no fill is found.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/board_log.h"
#include "game/key_bindings.h"
#include "game/planner.h"

namespace {

// The keys a command may come from, with their names for xdotool.
struct KeyWord {
  int key;
  const char* word;
};
constexpr KeyWord KEY_WORDS[] = {{'<', "less"}, {'>', "greater"}, {'f', "f"},    {'v', "v"},
                                 {'g', "g"},    {'h', "h"},       {' ', "space"}};

// The word of the default key that gives `command` with the camera as a match game starts it.
const char* wordFor(Command command) {
  const KeyBindings keys = defaultKeyBindings();
  for (const KeyWord& k : KEY_WORDS)
    if (gameCommandFor(keys, k.key, 0) == command) return k.word;
  return nullptr;
}

// More fall ticks than the first piece sees while this search runs and the keys are typed.
constexpr int FALLS_CHECKED = 8;
// Pieces set aside on stone above level 0 when no shape fits below.
constexpr int MAX_SET_ASIDE = 5;
constexpr int MAX_PIECES = 16;
constexpr double SEARCH_SECONDS = 3.0;
constexpr int MAX_REACH = 6;
// Pieces on level 0 away from its first empty cells (a cross at the start of an empty board).
constexpr int MAX_ELSEWHERE = 1;

struct Move {
  std::vector<Command> commands;  // slides and turns, then the drop to the landing
};

bool filled(const Grid& grid, int x, int level, int z) { return gridCell(grid, x, level, z) != 0; }

// The grid without its falling piece.
Grid stoneOf(const NetBoard& board) {
  Grid grid = board.player.board.grid;
  const Board& b = board.player.board;
  if (hasActivePiece(b)) markShape(grid, b.pieces[b.currentPiece], 0, nullptr);
  return grid;
}

// Level 0 can still be filled: no stone above an empty cell of it, and each empty region of it
// the size of some set of four- and five-cell pieces.
bool levelZeroOpen(const Grid& grid) {
  const int n = grid.size;
  for (int x = 0; x < n; ++x)
    for (int z = 0; z < n; ++z)
      if (!filled(grid, x, 0, z))
        for (int level = 1; level < grid.levels; ++level)
          if (filled(grid, x, level, z)) return false;
  std::vector<int> seen(n * n, 0);
  for (int start = 0; start < n * n; ++start) {
    if (seen[start] || filled(grid, start % n, 0, start / n)) continue;
    int size = 0;
    std::vector<int> stack{start};
    seen[start] = 1;
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      ++size;
      const int x = c % n, z = c / n;
      const int next[4][2] = {{x - 1, z}, {x + 1, z}, {x, z - 1}, {x, z + 1}};
      for (const auto& p : next) {
        if (p[0] < 0 || p[0] >= n || p[1] < 0 || p[1] >= n) continue;
        int i = p[1] * n + p[0];
        if (!seen[i] && !filled(grid, p[0], 0, p[1])) {
          seen[i] = 1;
          stack.push_back(i);
        }
      }
    }
    if (size < 4 || size == 6 || size == 7 || size == 11) return false;
  }
  return true;
}

int levelZeroFilled(const Grid& grid) {
  int count = 0;
  for (int x = 0; x < grid.size; ++x)
    for (int z = 0; z < grid.size; ++z) count += filled(grid, x, 0, z);
  return count;
}

// The piece's keys played on a copy after `falls` fall ticks: the board after them and whether
// the piece landed and what the landing filled.
struct Played {
  NetBoard board;
  bool landed = false;
  bool filledLevel = false;
};
Played play(const NetBoard& from, const Move& move, int falls) {
  Played out;
  out.board = from;
  BoardLog log;
  const int piece = from.player.board.currentPiece;
  for (int f = 0; f < falls; ++f) logFall(out.board, log, 0);
  for (Command c : move.commands) {
    LogStep step = logCommand(out.board, log, c, 0);
    out.filledLevel = out.filledLevel || step.filledLevel;
  }
  out.landed = out.board.player.board.currentPiece == piece + 1;
  return out;
}

bool sameStone(const NetBoard& a, const NetBoard& b) {
  Grid ga = stoneOf(a), gb = stoneOf(b);
  return std::memcmp(ga.cells, gb.cells, sizeof ga.cells) == 0;
}

struct Search {
  std::vector<Move> moves;
  int setAside = 0;
  int elsewhere = 0;  // pieces on level 0 away from its first empty cells
  // How many of the first empty cells the piece may cover.
  int reach = 1;
  std::chrono::steady_clock::time_point until;
  bool outOfTime = false;
};

// The keys land the piece alike with fall ticks before them.
bool steady(const NetBoard& board, const Move& move, const Played& played) {
  for (int f = 1; f <= FALLS_CHECKED; ++f) {
    Played fallen = play(board, move, f);
    if (!fallen.landed || !sameStone(fallen.board, played.board)) return false;
  }
  return true;
}

// A search as for a tiling: one of the first empty cells of level 0 (row by row; the first
// alone when the reach is 1) is covered by this piece, or the piece is set aside on stone above
// level 0, where no empty cell of level 0 is under it, or (once in a fill) it goes on level 0
// elsewhere.
bool fill(Search& s, const NetBoard& board) {
  if (std::chrono::steady_clock::now() > s.until) {
    s.outOfTime = true;
    return false;
  }
  if (static_cast<int>(s.moves.size()) >= MAX_PIECES) return false;
  const Grid before = stoneOf(board);
  const int n = before.size;
  std::vector<int> firsts;
  for (int c = 0; c < n * n && static_cast<int>(firsts.size()) < s.reach; ++c)
    if (!filled(before, c % n, 0, c / n)) firsts.push_back(c);
  if (firsts.empty()) return false;
  static Placement found[MAX_PIECES][MAX_PLACEMENTS];
  Placement* placements = found[s.moves.size()];
  const int count =
      findPlacements(board.player.board, TUNED_WEIGHTS, placements, MAX_PLACEMENTS, false);
  std::vector<Grid> grids;
  bool setAsideTried = false;
  // The first empty cells covered, else the piece set aside, else on level 0 elsewhere.
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 2 && s.elsewhere >= MAX_ELSEWHERE) break;
    for (int i = 0; i < count; ++i) {
      const Placement& p = placements[i];
      const bool low = p.target.level == 0;
      if (low != (pass != 1)) continue;
      if (!low && (setAsideTried || s.setAside >= MAX_SET_ASIDE)) continue;
      // Slides and turns first, then drops only: those become the drop to the landing.
      Move move;
      int k = 0;
      while (k < p.length && p.commands[k] != CMD_DROP) move.commands.push_back(p.commands[k++]);
      bool dropsOnly = true;
      for (int j = k; j < p.length; ++j) dropsOnly = dropsOnly && p.commands[j] == CMD_DROP;
      if (!dropsOnly) continue;
      move.commands.push_back(CMD_DROP_TO_LANDING);
      Played played = play(board, move, 0);
      if (!played.landed) continue;
      const Grid stone = stoneOf(played.board);
      bool covers = false;
      for (int c : firsts) covers = covers || filled(stone, c % n, 0, c / n);
      if (low && covers != (pass == 0)) continue;
      if (!levelZeroOpen(stone)) continue;
      if (!low && played.filledLevel) continue;
      bool seen = false;
      for (const Grid& g : grids)
        seen = seen || std::memcmp(g.cells, stone.cells, sizeof g.cells) == 0;
      if (seen || !steady(board, move, played)) continue;
      grids.push_back(stone);
      if (!low) setAsideTried = true;
      s.moves.push_back(move);
      if (!low) ++s.setAside;
      if (pass == 2) ++s.elsewhere;
      if (low && played.filledLevel && levelZeroFilled(stone) == n * n) return true;
      if (fill(s, played.board)) return true;
      if (!low) --s.setAside;
      if (pass == 2) --s.elsewhere;
      s.moves.pop_back();
      if (s.outOfTime) return false;
    }
  }
  return false;
}

bool readInt(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return *text && *end == '\0' && value >= low && value <= high;
}

int usage() {
  std::fprintf(stderr,
               "usage: level_fill_keys SEED HEIGHT standard|no-cross DIFFICULTY GAME_TIME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return usage();
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(argv[1], &end, 10);
  if (!*argv[1] || *end) return usage();
  long long height, difficulty, gameTime;
  if (!readInt(argv[2], 1, 20, height) || !readInt(argv[4], 0, 5, difficulty) ||
      !readInt(argv[5], 1, 999, gameTime))
    return usage();
  NetSettings settings;
  settings.towerHeight = static_cast<int>(height);
  if (std::strcmp(argv[3], "standard") == 0)
    settings.stones = STONES_STANDARD;
  else if (std::strcmp(argv[3], "no-cross") == 0)
    settings.stones = STONES_NO_CROSS;
  else
    return usage();
  settings.difficulty = static_cast<int>(difficulty);
  settings.gameTime = static_cast<int>(gameTime);
  settings.weatherOn = -1;
  settings.attacks = 1;

  NetBoard start;
  startNetBoard(start, settings, seed, 0);
  // The narrowest search first; each wider one has a share of the time of its own.
  Search search;
  bool done = false;
  for (int reach = 1; reach <= MAX_REACH && !done; ++reach) {
    search = Search{};
    search.reach = reach;
    search.until = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(SEARCH_SECONDS / MAX_REACH));
    done = fill(search, start);
  }
  if (!done) {
    std::fprintf(stderr, "no fill of level 0 found\n");
    return 1;
  }
  std::printf("keys");
  for (const Move& m : search.moves)
    for (Command c : m.commands) {
      const char* word = wordFor(c);
      if (!word) {
        std::fprintf(stderr, "no default key for command %d\n", c);
        return 1;
      }
      std::printf(" %s", word);
    }
  std::printf("\npieces %zu\n", search.moves.size());
  const AttackPiece& attack = attackPieceFor(settings.stones);
  std::printf("attack %s\n", attack.article + 2);

  // The other board, untouched: the drops that bring a next piece the deal did not make the
  // attack piece, then the attack, then two drops.
  NetBoard guest = start;
  BoardLog log;
  int drops = 0;
  while (guest.player.board.pieces[guest.player.board.currentPiece + 1].kind == attack.kind) {
    logCommand(guest, log, CMD_DROP_TO_LANDING, 0);
    ++drops;
  }
  std::printf("guest_drops %d\n", drops);
  logAttack(guest, log, 0);
  logCommand(guest, log, CMD_DROP_TO_LANDING, 0);
  logCommand(guest, log, CMD_DROP_TO_LANDING, 0);
  std::fflush(stdout);
  dumpGrid(guest.player.board.grid);
  return 0;
}
