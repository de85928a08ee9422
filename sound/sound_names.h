// The game's sounds and their files under data.dir/sounds/: the asset generator writes them,
// the player reads them at start-up. A player may replace any file with a WAV of their own.
#pragma once

enum SoundId {
  SOUND_LANDING,     // a stone thud as a piece lands
  SOUND_SLIDE,       // a short scrape as a piece slides
  SOUND_TURN,        // a click as a piece turns
  SOUND_WIND,        // a rising whoosh, looped while the wind blows
  SOUND_SKID,        // a crackle as ice makes a landing piece skid
  SOUND_THUNDER,     // a thunder clap with the lightning strike
  SOUND_TIME_LOW,    // a low tone in each of the last ten seconds
  SOUND_GAME_END,    // a short falling phrase as a game ends
  SOUND_HIGH_SCORE,  // a short rising phrase for a score that enters the table
  SOUND_MENU_KEY,    // a soft click for a key on the screens before and after a game
  SOUND_COUNT
};

constexpr const char* SOUND_FOLDER = "data.dir/sounds";

// File names in SoundId order.
constexpr const char* SOUND_FILES[SOUND_COUNT] = {
    "landing.wav", "slide.wav",    "turn.wav",     "wind.wav",       "skid.wav",
    "thunder.wav", "time_low.wav", "game_end.wav", "high_score.wav", "menu_key.wav",
};
