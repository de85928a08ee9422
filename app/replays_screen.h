// The replays screen: the kept replays newest first (date, mode, players, scores), "<" and ">"
// to choose, Enter to watch, "B" back to the main menu. A replay that cannot be watched says
// why instead.
#pragma once

#include <string>
#include <vector>

void enterReplaysScreen();
void drawReplaysScreen();
void replaysScreenKeys(unsigned char key, int x, int y);
void replaysScreenSpecialKeys(int key, int x, int y);

// The screen's lines as drawn now, top to bottom (the chosen replay's row marked ">").
std::vector<std::string> replaysScreenLines();

// The --replay FILE of the command line, if any (looked for after GLUT has taken its own
// options); watched as soon as the first frame is up, or refused with its reason on stderr
// and the program closed with status 1.
void watchReplayFromCommandLine(int argc, char** argv);
