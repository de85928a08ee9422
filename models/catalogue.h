// The models the program shows: eight characters, two board tiles, five piece shapes; the
// records their geometry and materials are loaded into (render/catalogue_gl.cpp loads them).
#pragma once

#include "models/instance.h"
#include "models/obj_data.h"

constexpr int CHARACTER_COUNT = 8;
constexpr int SHAPE_COUNT = 5;
// The characters-and-tiles table: the eight characters, then "tile" and "tile_two".
constexpr int CHARACTER_ENTRY_COUNT = 10;
constexpr int TILE_ENTRY = 8;
constexpr int TILE_TWO_ENTRY = 9;

struct ShapeModel {
  ObjData geometry;
  ObjMatData material;
};

// One geometry and material record per character and tile.
struct CharacterModel {
  ObjData geometry;
  ObjMatData material;
};

extern ObjInstance characterInstances[CHARACTER_COUNT];
extern ObjInstance tileInstance;
extern ObjInstance tileTwoInstance;
extern CharacterModel characterModels[CHARACTER_COUNT];
extern CharacterModel tileModel;
extern CharacterModel tileTwoModel;
// Indexed by ShapeKind 0 to 4: cube, oblong, cross, T shape, L shape.
extern ShapeModel shapeModels[SHAPE_COUNT];
