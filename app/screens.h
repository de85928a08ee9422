// The program's screens: one row per screen of the main window, in ScreenState order.
#pragma once

#include "app/screen_table.h"

// The table, SCREEN_COUNT rows; start-up hands it to useScreenTable.
const ScreenRow* programScreens();
