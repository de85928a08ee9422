// A match over the network on the play screen: the Host and Join screen with its lobby, the
// timer that polls the session, each poll's boards shown through the play screen's records,
// this side's keys, the end screen of each game and every way the match ends early.
#pragma once

#include "app/play_screen.h"

// The network match's session row: this side's board left with the one-player keys and its
// own camera, the opponent's mirror right from the match's fixed camera.
extern const PlaySession NET_MATCH_SESSION;

// The port the Host screen listens on (the one to open on a router).
constexpr int NET_DEFAULT_PORT = 24680;

// The character screen's "s": the Host and Join screen, nothing listening yet.
void startNetLobby();
// Listens on `port` (0: any free port) and shows the Host screen; false, with the reason on
// the screen and the console, when the port cannot be had.
bool hostNetGame(int port);
// Starts joining `hostAndPort` and shows the Join screen; false when the text is no address.
bool joinNetGame(const char* hostAndPort);
// "--host PORT" or "--join HOST:PORT" among the arguments GLUT left: the network game starts
// there. False, with a line on the console, for a value that is not one or for both together;
// true otherwise (also when neither is given).
bool startNetGameFromArguments(int argc, char** argv);
// This side leaves any network game it is in (the window closed, the program ends).
void leaveNetGame();

// The Host and Join screen's row operations.
void drawNetLobby();
void netLobbyKeys(unsigned char key, int x, int y);
void netLobbySpecialKeys(int key, int x, int y);
