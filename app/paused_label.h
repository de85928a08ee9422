// The word a paused game shows over its view, one-player game and match alike.
#pragma once

// The label's text.
constexpr const char* PAUSED_TEXT = "Paused";

// Draws "Paused" in yellow, in the large font, on a black box centred near the bottom of the
// main window of width x height pixels, over whatever the view has drawn. Leaves every GL state,
// matrix and the viewport as it found them.
void drawPausedLabel(int width, int height);
