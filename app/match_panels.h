// The side panels of a match: a score panel and a character panel per player and one weather
// panel for both, each a sub-window of the main window placed from a layout table per mode.
#pragma once

struct PanelRect {
  int x, y, width, height;
};

// The rows of the layout tables: which panel and whose.
enum MatchPanelKind { MATCH_PANEL_SCORE, MATCH_PANEL_WEATHER, MATCH_PANEL_CHARACTER };
struct MatchPanelPlace {
  MatchPanelKind kind;
  int who;  // 0 or 1 (the weather panel is kept with player one's ids)
  PanelRect rect;
};
int matchPanelCount();
// GLUT's id of player `who`'s panel of that kind (0 while it is not made); the one weather
// panel is kept with player one's ids.
int& matchPanelId(MatchPanelKind kind, int who);
// Row `panel` of the current layout, placed in a main window of width x height (from its top-
// left corner).
MatchPanelPlace matchPanelPlace(int panel, int windowWidth, int windowHeight, bool fullScreen);

// A score panel's and a character panel's frame: GLUT calls them with the panel's window
// current, and the window tells whose panel it is.
void drawMatchScorePanel();
void drawMatchCharacterPanel();

// Run with the main window current; all three leave it current.
void createMatchPanels();
void destroyMatchPanels();
// Places and sizes the panels again by the layout of the display mode in force, for a main
// window now width x height: its reshape calls it.
void placeMatchPanels(int width, int height);
