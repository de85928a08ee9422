// Which sound each event of play makes; the one place where the game asks for sounds.
#include "app/game_sounds.h"

#include "app/game_state.h"
#include "sound/sound.h"

namespace {

// In PlayEvent order.
constexpr SoundId eventSounds[] = {
    SOUND_LANDING,     // EVENT_LANDING
    SOUND_SLIDE,       // EVENT_SLIDE
    SOUND_TURN,        // EVENT_TURN
    SOUND_SKID,        // EVENT_SKID
    SOUND_THUNDER,     // EVENT_STRIKE
    SOUND_TIME_LOW,    // EVENT_TIME_LOW
    SOUND_GAME_END,    // EVENT_GAME_END
    SOUND_HIGH_SCORE,  // EVENT_HIGH_SCORE
    SOUND_MENU_KEY,    // EVENT_MENU_KEY
};
static_assert(sizeof(eventSounds) / sizeof(eventSounds[0]) == EVENT_COUNT, "one sound per event");

}  // namespace

void hearEvents(PlayEvents events, float pan) {
  if (gameState.soundOn != 1 || events.bits == 0) return;
  for (int e = 0; e < EVENT_COUNT; ++e)
    if (hasEvent(events, static_cast<PlayEvent>(e))) playSound(eventSounds[e], pan);
}

void hearEvent(PlayEvent event, float pan) {
  PlayEvents events;
  addEvent(events, event);
  hearEvents(events, pan);
}

void followWind(int board, const Match& match, float pan) {
  followBoardWind(board, windBlows(match), pan);
}

void followBoardWind(int board, bool blows, float pan) {
  followLoop(board, SOUND_WIND, gameState.soundOn == 1 && blows, pan);
}

void toggleSound() {
  gameState.soundOn = -gameState.soundOn;
  if (gameState.soundOn != 1) silenceSound();
}

const char* soundText() { return gameState.soundOn == 1 ? "On" : "Off"; }
