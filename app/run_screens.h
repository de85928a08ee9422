// The character screen: each player of the chosen mode picks a character, and the last pick
// starts the mode's session.
#pragma once

void drawCharacterScreen();
// The frame step of the character screen: the shown character turns by the time that passed.
void stepCharacterScreen(double seconds);
void characterKeys(unsigned char key, int x, int y);
