// The keyboard operation of the game screen: camera, the active piece, the character, the
// console dump and quitting.
#pragma once

// Ignores every key while `running` is -1 (paused or time up). x and y are not used.
void gameKeys(unsigned char key, int x, int y);
// The special keys (arrows, Page Up and Down, Home, End, Insert), which a player may bind.
void gameSpecialKeys(int key, int x, int y);
