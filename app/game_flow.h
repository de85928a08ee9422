// Turning the shell into a game and back, and the two layouts of the side panels.
#pragma once

void startGame();
void endGame();
void createPanels();
void fullScreenPanels();
