// The end report of every step of the play: which boards a command, a fall step, a clock step
// or a strike stopped, whether the game is over, the console lines, and whether the last
// piece's landing scored, for one board and for a match's two.
#include "game/play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/falling.h"
#include "board/grid.h"
#include "game/versus.h"
#include "tests/support/capture.h"

namespace {

// The cases about time running out put their own timeLeft of 1 or 5 over this in setUp.
constexpr int GAME_TIME = 120;
constexpr int MEDIUM = 3;

// Holds no defaults of its own, so startOnePlayer or startMatch must run before anything reads it.
// A one-player game uses players[0] alone, though the array has room for a match.
struct World {
  Play play;
  Match match;
  Player players[MAX_BOARDS];
};

// Seeds the program's generator before the game is set up, so that what is drawn from it repeats
// from run to run. The say pointer is cleared on all players, not just the one playing. The game
// is then set running by hand, which gives the later checks of running their starting value of 1.
void startOnePlayer(World& w) {
  std::srand(1);
  startPlay(w.play, ONE_PLAYER_RULES, 1, -1, nullptr);
  for (Player& p : w.players) p.say = nullptr;
  newBoardGame(w.match, w.players[0], GAME_TIME, MEDIUM);
  newPlayGame(w.play, w.players);
  w.match.running = 1;
}

// Takes its seed, 7, as an argument of newVersusGame, where the one-player start goes through
// std::srand.
void startMatch(World& w) {
  startVersus(w.play, 1);
  for (Player& p : w.players) p.say = nullptr;
  newVersusGame(w.play, w.match, w.players, GAME_TIME, MEDIUM, 7);
  w.match.running = 1;
}

// Follows currentPiece, so the reference must be fetched again after a landing, and it is valid
// only while the board still has an active piece.
ObjInstance& activeOf(World& w, int who) {
  Board& board = w.players[who].board;
  return board.pieces[board.currentPiece];
}

// Moves board `who`'s active piece to `level`, marked there as the steps leave it.
void liftTo(World& w, int who, int level) {
  Board& board = w.players[who].board;
  ObjInstance& piece = activeOf(w, who);
  // The old cells have to be cleared while the piece still holds its old level; after the change
  // they could no longer be found from it and would stay behind as stone. Nothing checks that the
  // new cells are free.
  markShape(board.grid, piece, 0, nullptr);
  piece.level = level;
  markShape(board.grid, piece, 1, nullptr);
}

// Board `who`'s active piece at `level` over a landed cell in the lower top row under its
// reference cell: at level 9 it meets the top rows, resting on that cell.
void overTheTopRows(World& w, int who, int level) {
  // With the stone in place, a piece set at 10 meets the top rows after one drop, at 9, without
  // having landed. One set at 12 only gets to 11 and plays on, and one set at 14 needs a drop to
  // the landing to come to rest there.
  liftTo(w, who, level);
  const ObjInstance& piece = activeOf(w, who);
  gridCell(w.players[who].board.grid, piece.gridX, TOP_ROW_LOW, piece.gridZ) = 1;
}

// Drops level by level through dropActivePiece, not through a play step, so no EndReport comes of
// it. The mark at the end puts the piece that is now active on the grid, as a play step would have
// left it.
void landFirstPieces(World& w, int who, int landings) {
  Board& board = w.players[who].board;
  for (int n = 0; n < landings; ++n)
    while (!dropActivePiece(board, false, nullptr).landed) {
    }
  markActivePiece(w.players[who]);
}

// Picks the play function the test calls. The strike returns its EndReport directly, while the
// other three carry it in the end field of their result.
enum Step { STEP_COMMAND, STEP_FALL, STEP_CLOCK, STEP_STRIKE };

// One row of the table. setUp is a plain function pointer, so its lambdas can capture nothing and
// work on the World alone. The command is read for STEP_COMMAND only. The clock and the strike
// take no board, and there who just names the board whose score is compared.
struct Case {
  const char* name;
  bool match;
  void (*setUp)(World& w);
  Step step;
  int who;
  Command command;
  // A board stopped before the step keeps its reason here but is false in stopped: a match with
  // board 0 already at END_NO_ROOM expects that reason and a false beside it.
  EndReason ended[MAX_BOARDS];  // after the step
  bool stopped[MAX_BOARDS];     // in the step
  bool over;
  int points;  // what the step added to board `who`'s score
  const char* console;
};

const Case cases[] = {
    {"a drop into the top rows ends the game while the piece falls, unscored",
     false,
     [](World& w) { overTheTopRows(w, 0, 10); },
     STEP_COMMAND,
     0,
     CMD_DROP,
     {END_TOP_ROWS, END_NONE},
     {true, false},
     true,
     0,
     "\nTop 2 rows met\n"},
    {"a drop above the top rows plays on",
     false,
     [](World& w) { overTheTopRows(w, 0, 12); },
     STEP_COMMAND,
     0,
     CMD_DROP,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     ""},
    {"a drop to the landing goes through the top rows, lands, scores and ends",
     false,
     [](World& w) { overTheTopRows(w, 0, 14); },
     STEP_COMMAND,
     0,
     CMD_DROP_TO_LANDING,
     {END_TOP_ROWS, END_NONE},
     {true, false},
     true,
     LANDING_POINTS,
     "\nTop 2 rows met\n"},
    {"a slide plays on",
     false,
     [](World&) {},
     STEP_COMMAND,
     0,
     CMD_SLIDE_X_MINUS,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     ""},
    {"the last piece's landing scores and uses the pieces up",
     false,
     [](World& w) {
       Board& board = w.players[0].board;
       // The first piece is taken off the grid before currentPiece moves on; otherwise its cells
       // would stay as stone that no active piece owns.
       markShape(board.grid, board.pieces[0], 0, nullptr);
       // The last valid index, so this landing leaves no piece to follow it.
       board.currentPiece = MAXOBJECTS - 1;
       markActivePiece(w.players[0]);
     },
     STEP_COMMAND,
     0,
     CMD_DROP_TO_LANDING,
     {END_ALL_PIECES, END_NONE},
     {true, false},
     true,
     LANDING_POINTS,
     "\n*********at MAXOBJECTS*********\n"},
    {"a landing whose next piece finds its start cells taken scores and ends",
     false,
     [](World& w) {
       Board& board = w.players[0].board;
       // Lowering the piece first matters: clearing its old cells afterwards could also wipe start
       // cells shared with the next piece. From level 3 it lands well below the top rows, so the
       // end found is END_NO_ROOM.
       liftTo(w, 0, 3);
       markShape(board.grid, board.pieces[1], 1, nullptr);
     },
     STEP_COMMAND,
     0,
     CMD_DROP_TO_LANDING,
     {END_NO_ROOM, END_NONE},
     {true, false},
     true,
     LANDING_POINTS,
     "\nNo room for the next piece\n"},
    {"a fall tick into the top rows ends the game while the piece falls, unscored",
     false,
     [](World& w) { overTheTopRows(w, 0, 10); },
     STEP_FALL,
     0,
     CMD_NONE,
     {END_TOP_ROWS, END_NONE},
     {true, false},
     true,
     0,
     "\nTop 2 rows met\n"},
    {"a fall tick above the top rows plays on",
     false,
     [](World& w) { overTheTopRows(w, 0, 12); },
     STEP_FALL,
     0,
     CMD_NONE,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     ""},
    {"the clock's last second ends the game with its two lines",
     false,
     [](World& w) { w.match.timeLeft = 1; },
     STEP_CLOCK,
     0,
     CMD_NONE,
     {END_TIME_UP, END_NONE},
     {true, false},
     true,
     0,
     "time up\ntime up\n"},
    {"a clock tick before time up plays on",
     false,
     [](World& w) { w.match.timeLeft = 5; },
     STEP_CLOCK,
     0,
     CMD_NONE,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     ""},
    {"a strike that knocks out the top piece plays on",
     false,
     [](World& w) { landFirstPieces(w, 0, 2); },
     STEP_STRIKE,
     0,
     CMD_NONE,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     "\nLightning Strikes\n"},
    {"a strike runs the end checks on what it leaves",
     false,
     [](World& w) {
       // These stones belong to no piece and stand in both top rows, so the end checks still have
       // something to find after the strike.
       gridCell(w.players[0].board.grid, 0, TOP_ROW_LOW, 0) = 1;
       gridCell(w.players[0].board.grid, 0, TOP_ROW_HIGH, 0) = 1;
     },
     STEP_STRIKE,
     0,
     CMD_NONE,
     {END_TOP_ROWS, END_NONE},
     {true, false},
     true,
     0,
     "\nLightning Strikes\n\nTop 2 rows met\n"},

    {"a match board's drop into the top rows stops that board alone",
     true,
     [](World& w) { overTheTopRows(w, 0, 10); },
     STEP_COMMAND,
     0,
     CMD_DROP,
     {END_TOP_ROWS, END_NONE},
     {true, false},
     false,
     0,
     "\nPlayer 1\nTop 2 rows met\n"},
    {"the other board's fall into the top rows ends the match game",
     true,
     [](World& w) {
       // Board 0 is marked as stopped by hand, which leaves board 1 as the last one playing; its
       // stop then makes the whole game over.
       w.play.ended[0] = END_NO_ROOM;
       overTheTopRows(w, 1, 10);
     },
     STEP_FALL,
     1,
     CMD_NONE,
     {END_NO_ROOM, END_TOP_ROWS},
     {false, true},
     true,
     0,
     "\nPlayer 2\nTop 2 rows met\n"},
    {"a match board's drop to the landing through the top rows scores",
     true,
     [](World& w) { overTheTopRows(w, 1, 14); },
     STEP_COMMAND,
     1,
     CMD_DROP_TO_LANDING,
     {END_NONE, END_TOP_ROWS},
     {false, true},
     false,
     LANDING_POINTS,
     "\nPlayer 2\nTop 2 rows met\n"},
    {"the match clock's last second stops every board still playing",
     true,
     [](World& w) {
       // The clock must leave this earlier reason alone and give END_TIME_UP to board 1 only.
       w.play.ended[0] = END_ALL_PIECES;
       w.match.timeLeft = 1;
     },
     STEP_CLOCK,
     0,
     CMD_NONE,
     {END_ALL_PIECES, END_TIME_UP},
     {false, true},
     true,
     0,
     "\ntime up\n"},
    {"a strike in a match plays on",
     true,
     [](World&) {},
     STEP_STRIKE,
     0,
     CMD_NONE,
     {END_NONE, END_NONE},
     {false, false},
     false,
     0,
     "\nLightning Strikes\n"},
};

TEST(PlayEndTest, EachStepReportsTheBoardsItStoppedAndWhetherTheGameIsOver) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.match) {
      startMatch(w);
    } else {
      startOnePlayer(w);
    }
    c.setUp(w);
    // Read after setUp, so that only points from the step itself are compared.
    const int scoreBefore = w.players[c.who].board.score;
    EndReport end;
    // Capture starts after the start and setUp, so the expected text holds the step's own lines
    // and nothing else.
    beginCapture();
    switch (c.step) {
      case STEP_COMMAND:
        end = playCommand(w.play, w.match, w.players, c.who, c.command).end;
        break;
      case STEP_FALL:
        end = playFallStep(w.play, w.match, w.players, c.who).end;
        break;
      case STEP_CLOCK:
        end = playClockStep(w.play, w.match, w.players, 1).end;
        break;
      case STEP_STRIKE:
        end = playStrike(w.play, w.match, w.players);
        break;
    }
    EXPECT_EQ(endCapture(), c.console);
    // Stops at the boards in play, so the second entries of a one-player row are not compared.
    for (int who = 0; who < w.play.boards; ++who) {
      EXPECT_EQ(w.play.ended[who], c.ended[who]) << "board " << who;
      EXPECT_EQ(end.stopped[who], c.stopped[who]) << "board " << who;
    }
    EXPECT_EQ(end.over, c.over);
    EXPECT_EQ(w.match.running, c.over ? -1 : 1);
    EXPECT_EQ(w.players[c.who].board.score - scoreBefore, c.points);
  }
}

// After any step the active piece is marked on its grid: a frame has nothing to change before
// it draws, and a piece that stopped in the top rows holds its cells there.
TEST(PlayEndTest, EveryStepLeavesTheActivePieceMarked) {
  // Cycles through a fall, a turn and a slide, so a piece is checked after falling as well as
  // after commands. The loop looks at running only before the next step, so the step that ends the
  // game is checked too, provided a piece is still active.
  World w;
  startOnePlayer(w);
  w.match.weather = WEATHER_WINDY;
  for (int step = 0; step < 200 && w.match.running == 1; ++step) {
    switch (step % 3) {
      case 0:
        playFallStep(w.play, w.match, w.players, 0);
        break;
      case 1:
        playCommand(w.play, w.match, w.players, 0, CMD_TURN_CLOCKWISE);
        break;
      default:
        playCommand(w.play, w.match, w.players, 0, CMD_SLIDE_Z_PLUS);
        break;
    }
    const Board& board = w.players[0].board;
    // Once the pieces are used up there is none to mark, and currentPiece must not be used as an
    // index.
    if (!hasActivePiece(board)) break;
    // Marking a copy again changes nothing if the piece was already marked, so any difference from
    // the board's own grid is a cell the step left out.
    Grid marked = board.grid;
    markShape(marked, board.pieces[board.currentPiece], 1, nullptr);
    // The strings are built from a pointer range because cells can be zero, and building from a
    // bare pointer would stop at the first zero.
    ASSERT_EQ(std::string(marked.cells, marked.cells + GRID_CELLS),
              std::string(board.grid.cells, board.grid.cells + GRID_CELLS))
        << "step " << step;
  }
}

}  // namespace
