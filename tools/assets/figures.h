// The eight character figures: geometry in model units, placed for the screens that show them,
// and each figure's painted texture.
#pragma once

#include "tools/assets/image.h"
#include "tools/assets/mesh.h"

// Index as the characters are numbered in the game: Monk, Ranger, Sprite, wizard, white knight,
// black knight, Queen, King.
constexpr int FIGURE_COUNT = 8;

struct FigureModel {
  Mesh mesh;
  Image texture;
};

// Where a figure goes in its own model units: the height it spans, and which way it faces.
struct FigurePlacement {
  float bottom, top;    // model y of its lowest and highest point
  float facingDegrees;  // turn about +y that takes a figure built facing -z to its facing
  bool zNotBelowZero;   // moved along +z so that no point has z below 0
};
extern const FigurePlacement FIGURE_PLACEMENTS[FIGURE_COUNT];

FigureModel buildFigure(int index);
