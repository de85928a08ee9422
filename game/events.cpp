// What a step of play did, as events.
#include "game/events.h"

namespace {

// Landing and skid are tested apart, so one drop step can give both.
PlayEvents dropEvents(const DropReport& drop) {
  PlayEvents events;
  if (drop.landed) addEvent(events, EVENT_LANDING);
  if (drop.skidded) addEvent(events, EVENT_SKID);
  return events;
}

struct MoveSound {
  Command command;
  PlayEvent event;
};
// A command without a row, such as CMD_DROP, adds no sound of its own.
constexpr MoveSound moveSounds[] = {
    {CMD_SLIDE_X_MINUS, EVENT_SLIDE}, {CMD_SLIDE_X_PLUS, EVENT_SLIDE},
    {CMD_SLIDE_Z_MINUS, EVENT_SLIDE}, {CMD_SLIDE_Z_PLUS, EVENT_SLIDE},
    {CMD_TURN_CLOCKWISE, EVENT_TURN}, {CMD_TURN_ANTICLOCKWISE, EVENT_TURN},
};

}  // namespace

PlayEvents commandEvents(Command command, const CommandReport& report) {
  PlayEvents events = dropEvents(report.drop);
  // A drop step also sets moved, so the table lookup below, not this test, keeps drops from
  // sounding like slides.
  if (!report.moved) return events;
  for (const MoveSound& row : moveSounds)
    if (row.command == command) addEvent(events, row.event);
  return events;
}

PlayEvents fallEvents(const FallReport& report) {
  PlayEvents events = dropEvents(report.drop);
  if (report.pushed) addEvent(events, EVENT_SLIDE);
  return events;
}

PlayEvents clockEvents(ClockOutcome outcome, bool struck, const Match& match) {
  PlayEvents events;
  if (struck) addEvent(events, EVENT_STRIKE);
  // Ticks that leave 10 down to 1 seconds are heard; 11 and 0 are not.
  if (outcome == CLOCK_TICKS && match.timeLeft > 0 && match.timeLeft <= LOW_TIME_SECONDS)
    addEvent(events, EVENT_TIME_LOW);
  return events;
}

// The weather can stay windy after running leaves 1, so both are tested.
bool windBlows(const Match& match) { return match.running == 1 && match.weather == WEATHER_WINDY; }
