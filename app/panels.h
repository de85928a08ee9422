// What the side panels of a game and of a match show: score, weather and character. Each
// drawer draws into the current window (the panel's) and is handed the panel's owner and the
// game; it reads nothing else.
#pragma once

#include "app/game_state.h"
#include "board/board.h"
#include "render/catalogue_gl.h"

// A one-player game's score panel: score, time, mode, a run's round and target, the next piece.
void drawScorePanel(const Player& owner, const GameState& state);
// A match's score panel: the owner's score and name, the time, the attacks received, the next
// piece. The owner must be one of the state's players.
void drawMatchScorePanel(const Player& owner, const GameState& state);
// What a match's score panel shows in place of a board's name, when the function given returns
// a text for that board (a network opponent's round-trip time); null gives the name.
void useMatchPanelNote(const char* (*note)(int who));
void drawWeatherPanel(const Player& owner, const GameState& state);
void drawCharacterPanel(const Player& owner, const GameState& state);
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
