// The network game's Host and Join screen: Host or Join, the host's address typed, the port and
// this machine's addresses while it listens, the host's settings and both characters once the
// two are connected, the count-down, and why a match ended before its first game.
#pragma once

// "--host PORT" or "--join HOST:PORT" among the arguments GLUT left: the network game starts
// there. False, with a line on the console, for a value that is not one or for both together;
// true otherwise (also when neither is given).
bool startNetGameFromArguments(int argc, char** argv);

// The screen's row operations.
void enterNetLobby();
void drawNetLobby();
void netLobbyKeys(unsigned char key, int x, int y);
