// A match over the network on the play screen: hosting and joining, the timer that polls the
// session, each poll's boards shown through the play screen's records, this side's keys, the
// end screen of each game and every way the match ends early. The Host and Join screen that
// shows it is net_lobby_screen's.
#pragma once

#include <string>

#include "app/play_screen.h"
#include "game/net_session.h"

// The network match's session row: this side's board left with the one-player keys and its
// own camera, the opponent's mirror right from the match's fixed camera.
extern const PlaySession NET_MATCH_SESSION;

// `left` and `right` into the play screen's boards (their grids, characters, winds, ends,
// attacks and strikes); an attack that came since the last copy is said on the console as
// `gameState.play.names` name the boards when `sayAttacks`.
void showNetBoards(const NetBoard& left, const NetBoard& right, bool sayAttacks);

// The port the Host screen listens on (the one to open on a router).
constexpr int NET_DEFAULT_PORT = 24680;

// The character screen's "s": any session closed, the Host and Join screen.
void startNetLobby();
// Listens on `port` (0: any free port), saying so on the console, and polls the session from
// then on; false, with `error` saying why, when the port cannot be had.
bool hostNetGame(int port, std::string& error);
// Starts joining `hostAndPort` and polls the session; false, with `error`, when the text is no
// address or its name does not resolve.
bool joinNetGame(const char* hostAndPort, std::string& error);
// This side is ready for the next game ("s" in the lobby).
void netReady();
// This side closes the match: the other side wins by forfeit if it was undecided, and this
// side's total may enter this machine's table unless the game was void.
void closeNetMatch();
// This side leaves any network game it is in (the window closed, the program ends, "B").
void leaveNetGame();

// What the Host and Join screen shows: the session (valid while open), whether one is open,
// the other side's address once the handshake is done ("" before), the port listened on.
const NetSession& netSession();
bool netSessionOpen();
const char* netPeerAddress();
int netListeningPort();
