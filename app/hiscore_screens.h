// The high-score table view and the screen where a new high score gets its initials.
#pragma once

void drawHiScoreTable();
void hiScoreTableKeys(unsigned char key, int x, int y);
void drawHiScoreEntry();
// Printable characters but the blank replace the initials in turn; a control character
// puts the entry into the table at GameState.entryRank, saves it and goes to the title.
void hiScoreEntryKeys(unsigned char key, int x, int y);
