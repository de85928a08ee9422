// The events a player hears, from real steps of play: commands on a dealt board, fall ticks in
// the wind, clock ticks with lightning and the last seconds.
#include "game/events.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/play.h"
#include "tests/support/capture.h"

namespace {

unsigned only(std::initializer_list<PlayEvent> events) {
  PlayEvents set;
  for (PlayEvent e : events) addEvent(set, e);
  return set.bits;
}

struct Game {
  Match match;
  Player player;
  Play play;
};

Game freshGame() {
  Game g;
  g.player.say = nullptr;
  std::srand(1);
  newBoardGame(g.match, g.player, 240, 3);
  startPlay(g.play, ONE_PLAYER_RULES, 1, -1, nullptr);
  g.match.running = 1;
  return g;
}

// Drops until the piece lands; the drops before make no sound but a skid's (on ice a piece
// may skid off its support and fall on).
PlayEvents dropToLanding(Game& g) {
  int first = g.player.board.currentPiece;
  PlayEvents events;
  while (g.player.board.currentPiece == first) {
    events = commandEvents(CMD_DROP, applyCommand(g.player, CMD_DROP, g.match.weather));
    if (g.player.board.currentPiece == first) {
      EXPECT_EQ(events.bits & ~only({EVENT_SKID}), 0u);
    }
  }
  return events;
}

TEST(EventsTest, ACommandIsHeardOnlyWhenItMovedThePieceOrLandedIt) {
  Game g = freshGame();
  struct Case {
    Command command;
    unsigned heard;
  };
  const Case cases[] = {
      {CMD_TURN_CLOCKWISE, only({EVENT_TURN})},
      {CMD_TURN_ANTICLOCKWISE, only({EVENT_TURN})},
      {CMD_TILT_UP, 0},
      {CMD_CAMERA_RESET, 0},
      {CMD_CHARACTER_NEXT, 0},
      {CMD_DROP, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(commandEvents(c.command, applyCommand(g.player, c.command, g.match.weather)).bits,
              c.heard);
  }
  // Each slide runs to the board's edge, which refuses it silently; the way back from an edge
  // moves.
  for (Command slide : {CMD_SLIDE_X_PLUS, CMD_SLIDE_X_MINUS, CMD_SLIDE_Z_PLUS, CMD_SLIDE_Z_MINUS}) {
    SCOPED_TRACE(slide);
    int moves = 0;
    bool refused = false;
    for (int i = 0; i < 8 && !refused; ++i) {
      PlayEvents e = commandEvents(slide, applyCommand(g.player, slide, g.match.weather));
      refused = e.bits == 0;
      if (!refused) {
        EXPECT_EQ(e.bits, only({EVENT_SLIDE}));
        ++moves;
      }
    }
    EXPECT_TRUE(refused);
    if (slide == CMD_SLIDE_X_MINUS || slide == CMD_SLIDE_Z_MINUS) {
      EXPECT_GT(moves, 0);
    }
  }
  EXPECT_EQ(dropToLanding(g).bits, only({EVENT_LANDING}));
}

TEST(EventsTest, OnIceALandingThatSkidsIsHeardAsBoth) {
  Game g = freshGame();
  g.match.weather = WEATHER_ICY;
  int skids = 0;
  for (int piece = 0; piece < 12; ++piece) {
    PlayEvents e = dropToLanding(g);
    EXPECT_TRUE(hasEvent(e, EVENT_LANDING));
    skids += hasEvent(e, EVENT_SKID);
  }
  EXPECT_GT(skids, 0);
}

TEST(EventsTest, AWindPushThatMovesThePieceIsHeardAsASlide) {
  Game g = freshGame();
  g.match.weather = WEATHER_WINDY;
  int pushes = 0, landings = 0;
  for (int tick = 0; tick < 200; ++tick) {
    const ObjInstance before = g.player.board.pieces[g.player.board.currentPiece];
    int piece = g.player.board.currentPiece;
    PlayEvents e = fallEvents(fallStep(g.match, g.player));
    const ObjInstance& after = g.player.board.pieces[piece];
    bool moved = before.gridX != after.gridX || before.gridZ != after.gridZ;
    EXPECT_EQ(hasEvent(e, EVENT_SLIDE), moved) << "tick " << tick;
    EXPECT_EQ(hasEvent(e, EVENT_LANDING), g.player.board.currentPiece != piece);
    pushes += moved;
    landings += hasEvent(e, EVENT_LANDING);
  }
  EXPECT_GT(pushes, 0);
  EXPECT_GT(landings, 0);
}

// The strike is reported exactly on the ticks that print it; the last ten seconds of a running
// game tick audibly, time up and a paused game do not.
TEST(EventsTest, TheClockReportsItsStrikesAndItsLastTenSeconds) {
  Game g = freshGame();
  g.match.timeLeft = 14;
  int strikes = 0;
  for (int tick = 0; tick < 16; ++tick) {
    int before = g.match.timeLeft;
    if (tick % 3 == 0) g.match.weather = WEATHER_LIGHTNING;
    if (tick == 5) g.match.running = -1;  // paused for one tick
    if (tick == 6) g.match.running = 1;
    beginCapture();
    PlayClockReport report = playClockStep(g.play, g.match, &g.player, 1);
    std::string printed = endCapture();
    ClockOutcome outcome = report.outcome;
    bool struck = report.struck[0];
    PlayEvents e = clockEvents(outcome, struck, g.match);
    SCOPED_TRACE("tick " + std::to_string(tick) + ", time left " + std::to_string(before));
    EXPECT_EQ(struck, printed.find("Lightning Strikes") != std::string::npos);
    EXPECT_EQ(hasEvent(e, EVENT_STRIKE), struck);
    bool counting = outcome == CLOCK_TICKS && before - 1 <= LOW_TIME_SECONDS;
    EXPECT_EQ(hasEvent(e, EVENT_TIME_LOW), counting);
    strikes += struck;
    if (outcome == CLOCK_STOPS) break;
  }
  EXPECT_GT(strikes, 2);
  EXPECT_EQ(g.match.running, -1) << "the time ran out";
}

TEST(EventsTest, TheWindBlowsOnlyInARunningWindyGame) {
  Match m;
  m.running = 1;
  for (Weather w : {WEATHER_SUNNY, WEATHER_FOGGY, WEATHER_ICY, WEATHER_LIGHTNING, WEATHER_FAIR}) {
    m.weather = w;
    EXPECT_FALSE(windBlows(m)) << w;
  }
  m.weather = WEATHER_WINDY;
  EXPECT_TRUE(windBlows(m));
  m.running = -1;
  EXPECT_FALSE(windBlows(m));
}

}  // namespace
