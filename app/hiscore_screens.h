// The high-score table view and the screen where a new high score gets its initials.
#pragma once

#include "game/board_setup.h"

void drawHiScoreTable();
void hiScoreTableKeys(unsigned char key, int x, int y);
// Every entry starts from "AAA"; the cursor stays where the last entry left it.
void enterHiScoreEntry();
void drawHiScoreEntry();
// Printable characters but the blank replace the initials in turn; a control character
// puts the entry into the table at GameState.entryRank, saves it and goes to the title.
void hiScoreEntryKeys(unsigned char key, int x, int y);
// A match's totals enter the table one after the other: player `who`'s if it earns a place,
// else player `then`'s (-1: none); an entry screen that says which player types, or nothing
// when neither total earns a place. After `who`'s entry, `then`'s total is offered.
void offerMatchEntry(int who, int then);
// A total played on other board settings than this machine's own (a network match is played
// on the host's): it is offered to this machine's table of the setup it was played on, which
// stays the table in use through the entry. The table of the player's own settings is taken
// back after the entry, or at once when the total earns no place.
void offerEntryOnSetup(int towerHeight, StoneSet stones, int who);
