// The one start-up routine: the program, the benchmarks, random play, the golden session and
// the GL tests all open the game this way.
#pragma once

struct StartUpOptions {
  int windowSize = 0;       // the main window's width and height; 0 keeps the stored 800 x 800
  bool scores = true;       // read data.dat and print the table (a missing file stops)
  bool fallTimer = true;    // each one-player game arms its fall timer; drivers that call the ticks
                            // themselves don't
  bool framePacing = true;  // arm the frame timer that redraws the windows at the refresh rate
  // The settings file read now and saved on each change; tests that run in the build folder
  // give one of their own, or none (nullptr).
  const char* settingsFile = "settings.ini";
};

// Line-buffered stdout, the start values, the saved settings, the high-score table, the main
// window, the sounds (loading on a thread of their own), the scene and every model, a first supply,
// the main window's callbacks, the fall timer and the frame timer; the pop-up menu follows the
// first frame.
void startUp(int* argc, char** argv, const StartUpOptions& options);
