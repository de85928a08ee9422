// A run against the computer: the human on the left board with the one-player keys and camera,
// the computer on the right, one match game per round, the computer stronger from round to
// round, and an end screen after each game that goes on only when the human won.
#pragma once

#include <string>
#include <vector>

#include "app/match_screens.h"

// The run's games on the match's boards: the human's keys, the computer armed each round, the
// end screen of each round.
extern const PlaySession VS_CPU_SESSION;

// The character screen's "s": the human's camera reset, the computer takes the character
// after the human's, round 0, and the first game on the match's boards.
void startCpuRun();
// Called as each game of the run starts (match game `game`): arms the computer at the round's
// level.
void startCpuRound(int game);
// The human ends the round early ("q", the menu's "Exit"): the round goes to the computer
// whatever the scores, and the run is over.
void giveUpCpuRound();
// Called as each game of the run ends, after the match has recorded it: the result's line.
void endCpuRound();

// The human's keys during a game: the one-player game's as bound, camera included; a special
// key comes as KEY_SPECIAL plus GLUT's number.
void cpuRunKeys(int key);

// The "i" dump of a round: the match's, then the round and the computer's level.
void printCpuRunDump();

// What the end screen says, top to bottom.
std::vector<std::string> cpuRunEndLines();
// "c" plays the next round when the human won and the final battle is still to come; "s"
// closes the run, the human's total offered to the high-score table.
void cpuRunEndKeys(unsigned char key);
