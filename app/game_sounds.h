// The events of play made audible: each event's sound, the wind's loop, and the Sound setting.
#pragma once

#include "game/events.h"

// Plays the sound of each event at `pan` (see sound/sound.h), unless the Sound setting is off.
void hearEvents(PlayEvents events, float pan);
void hearEvent(PlayEvent event, float pan);

// Keeps board `board`'s wind loop blowing while its match's wind blows and sound is on.
void followWind(int board, const Match& match, float pan);
// The same for a board whose wind blows while `blows` (a board of a match that has stopped
// hears no wind of the match's).
void followBoardWind(int board, bool blows, float pan);

// The settings screen's Sound row: flips the setting; turning it off silences what plays.
void toggleSound();
const char* soundText();
