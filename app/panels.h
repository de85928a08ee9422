// The three side panels of a game: score, weather and character. Each is a sub-window with a
// rendering context of its own; GLUT calls these with the panel's window current.
#pragma once

#include "board/board.h"
#include "render/catalogue_gl.h"

void drawScorePanel();
void drawWeatherPanel();
void drawCharacterPanel();
// The character panel's drawing for any character (a match has one panel per player).
void drawCharacterPanelOf(int character);
// The character panel's reshape in the windowed layout: viewport and identity matrices.
void reshapePanel(int width, int height);

// The character panel draws instances of its own with materials of its own, their textures
// loaded in its own context, so that the main window's records keep texture names made in the
// main window's context; the geometry is the catalogue's.
extern ObjMatData panelCharacterMaterials[CHARACTER_COUNT];
extern ObjInstance panelCharacterInstances[CHARACTER_COUNT];
// Gives the panel's records the eight characters with textures of the current window's context.
void loadPanelCharacters();

// The shape of the board's next piece (the one after the active piece), as cells of
// `cellPixels` in the piece's colour, centred on (x, y) of the current panel; nothing when no
// piece follows. Lighting and texturing must be off.
void drawNextPiece(const Board& board, float x, float y, int cellPixels);
