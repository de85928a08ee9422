// Where the side panels stand: one table of the four layouts (a one-player game and a match,
// each in a window and in full screen), and the one routine each that makes, places and retires
// the panels of a layout. A panel is a sub-window of the main window with a rendering context of
// its own; its ids are kept in its owner's PanelIds.
#pragma once

#include "app/game_state.h"
#include "render/draw.h"

enum PanelLayout {
  PANELS_ONE_WINDOWED,
  PANELS_ONE_FULL_SCREEN,
  PANELS_MATCH_WINDOWED,
  PANELS_MATCH_FULL_SCREEN,
  PANEL_LAYOUTS
};
PanelLayout panelLayoutFor(bool match, bool fullScreen);

// Where a panel's x or y stands: from the start, the centre or the end of the main window's
// width or height, or (x only) from the end of the width chosen in the pop-up menu; plus a share
// of that extent in sixteenths (integer division) and a number of pixels.
enum PanelAnchor { FROM_START, FROM_CENTRE, FROM_END, FROM_CHOSEN_END };
struct PanelCoordinate {
  PanelAnchor from;
  int sixteenths;
  int pixels;
};
// A width or height: a share of the main window's in sixteenths plus pixels, at least one pixel.
struct PanelExtent {
  int sixteenths;
  int pixels;
};
// A character panel's extras beyond loading the characters in its own context.
enum PanelCharacters {
  CHARACTERS_DEFAULT_RESHAPE,            // GLUT's own reshape
  CHARACTERS_OWN_RESHAPE,                // reshapePanel
  CHARACTERS_OWN_RESHAPE_RESET_FIGURES,  // reshapePanel, and the main window's figures unturned
};

// One panel of a layout: what it shows, whose, how it draws (handed its owner and the game),
// and where it stands.
struct PanelRow {
  PanelKind kind;
  int owner;  // the player whose PanelIds keep the panel's id
  void (*draw)(const Player& owner, const GameState& state);
  PanelCoordinate x, y;
  PanelExtent width, height;
  PanelCharacters characters;  // read for a character panel only
};

int panelRowCount(PanelLayout layout);
const PanelRow& panelRow(PanelLayout layout, int row);
// A row's place in a main window of width x height, with `chosenWidth` the pop-up menu's full-
// screen width.
PixelRect panelRect(const PanelRow& row, int width, int height, int chosenWidth);

// Makes the panels of `layout`, which is then the layout in force. A panel already there whose
// row is the same in the layout in force keeps its window; every other one is retired, and each
// row without a window gets a new one. Run with the main window current; leaves the last panel
// made current.
void createPanels(PanelLayout layout);
// Places and sizes the panels there by the layout in force, for a main window now width x
// height; leaves the main window current.
void placePanels(int width, int height);
// Retires every panel there (an id of 0 names none): the ids are 0 at once and the main window
// is current again, so that later GLUT calls never act on a window that is gone. The windows go
// at the next timer pass of GLUT's loop (a timer of 0 ms), never in the middle of a pass's
// events; a GLUT program that retires panels must let its loop run once.
void retirePanels();

// GLUT's display callback of every panel: draws the row of the layout in force whose window is
// current.
void displayPanel();
