// The events of play that a player hears: what a command, a fall tick or a clock tick did,
// told as a set of events. The rules stay silent; the shell turns the events into sounds.
#pragma once

#include "game/commands.h"
#include "game/rules.h"

enum PlayEvent {
  EVENT_LANDING,
  EVENT_SLIDE,
  EVENT_TURN,
  EVENT_SKID,
  EVENT_STRIKE,
  EVENT_TIME_LOW,
  EVENT_GAME_END,
  EVENT_HIGH_SCORE,
  EVENT_MENU_KEY,
  EVENT_COUNT
};

// The seconds before time up in which each tick is heard.
constexpr int LOW_TIME_SECONDS = 10;

struct PlayEvents {
  unsigned bits = 0;
};

inline void addEvent(PlayEvents& events, PlayEvent event) { events.bits |= 1u << event; }
inline bool hasEvent(const PlayEvents& events, PlayEvent event) {
  return (events.bits >> event) & 1u;
}

// A slide or turn that moved the piece, and a drop step's landing and skid.
PlayEvents commandEvents(Command command, const CommandReport& report);
// A wind push (heard as a slide), and the drop step's landing and skid.
PlayEvents fallEvents(const FallReport& report);
// A lightning strike, and a tick of the last seconds of a game that goes on.
PlayEvents clockEvents(ClockOutcome outcome, bool struck, const Match& match);

// The wind blows while a running game has windy weather.
bool windBlows(const Match& match);
