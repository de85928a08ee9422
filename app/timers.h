// The game clock (one per game) and the fall tick (one for the program's life).
#pragma once

void clockTick(int value);
void fallTick(int value);
