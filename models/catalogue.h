// The models the program shows: eight characters, two board tiles, five piece shapes. One row
// per character (its files, how the character screen and the panel pose it), the tiles' and
// the shapes' files, and the records their geometry and materials are loaded into
// (render/catalogue_gl.cpp loads them).
#pragma once

#include "models/instance.h"
#include "models/obj_data.h"

constexpr int CHARACTER_COUNT = 8;
constexpr int SHAPE_COUNT = 5;
// The characters-and-tiles table: the eight characters, then "tile" and "tile_two".
constexpr int CHARACTER_ENTRY_COUNT = 10;
constexpr int TILE_ENTRY = 8;
constexpr int TILE_TWO_ENTRY = 9;

// A model's files. The folders' mixed case is as the files are named; mapCatalogPath resolves
// it.
struct ModelFiles {
  const char* name;  // instance name; unused for the piece shapes
  const char* obj;
  const char* mtl;
  const char* bitmap;
};

// The character screen's pose, applied in this order before drawing: translate (0, lift1, 0),
// scale scale1, translate (0, lift2, 0), scale scale2.
struct CharacterPose {
  float lift1;
  float scale1;
  float lift2;
  float scale2;
};

// How a character stands in the character panel: turned about y, lifted, scaled.
struct PanelPose {
  float turn, lift, scale;
};

struct CharacterRow {
  ModelFiles files;
  CharacterPose screen;
  PanelPose panel;
};

// clang-format off
// In the order of a player's character.
constexpr CharacterRow CHARACTERS[CHARACTER_COUNT] = {
    {{"Monk", "data.dir\\Monk\\winningmonk.obj", "data.dir\\Monk\\winningmonk.mtl",
      "data.dir\\Monk\\monk_win.bmp"},
     {0.1f, 0.1f, 0.0f, 1.0f}, {-90.0f, 0.5f, 0.15f}},
    {{"Ranger", "data.dir\\Ranger\\wellranger6_9.obj", "data.dir\\Ranger\\wellranger6_9.mtl",
      "data.dir\\ranger\\Ranger4.bmp"},
     {0.0f, 0.05f, 0.0f, 1.0f}, {180.0f, 0.4f, 0.1f}},
    // The Sprite's screen pose comes to a lift of 0.15 and a scale of 0.05.
    {{"Sprite", "data.dir\\Sprite\\winningnull3.obj", "data.dir\\Sprite\\winningnull3.mtl",
      "data.dir\\sprite\\Sprite6.bmp"},
     {0.1f, 0.5f, 0.1f, 0.1f}, {180.0f, 1.0f, 0.1f}},
    {{"wizard", "data.dir\\Wizard\\winningnull2.obj", "data.dir\\Wizard\\winningnull2.mtl",
      "data.dir\\wizard\\Wizard4.bmp"},
     {0.0f, 0.05f, 0.0f, 1.0f}, {0.0f, 0.2f, 0.1f}},
    {{"whiteknight", "data.dir\\WhiteKnight\\white_knightWK1_3_1.obj",
      "data.dir\\WhiteKnight\\white_knightWK1_3_1.mtl", "data.dir\\WhiteKnight\\whiteknight2.bmp"},
     {0.1f, 0.1f, 0.0f, 1.0f}, {180.0f, 0.1f, 0.16f}},
    {{"blackknight", "data.dir\\BlackKnight\\winningknight.obj",
      "data.dir\\BlackKnight\\winningknight.mtl", "data.dir\\BlackKnight\\bknight.bmp"},
     {0.0f, 0.05f, 0.0f, 1.0f}, {180.0f, 0.2f, 0.1f}},
    {{"Queen", "data.dir\\Queen\\winningprincess_2.obj", "data.dir\\Queen\\winningprincess_2.mtl",
      "data.dir\\Queen\\princesstext.bmp"},
     {0.1f, 0.1f, 0.0f, 1.0f}, {-90.0f, 0.1f, 0.2f}},
    {{"King", "data.dir\\King\\winningKing_3.obj", "data.dir\\King\\WinningKing_3.mtl",
      "data.dir\\King\\king.bmp"},
     {0.1f, 0.1f, 0.0f, 1.0f}, {90.0f, 0.1f, 0.2f}},
};

constexpr ModelFiles TILE_FILES[CHARACTER_ENTRY_COUNT - CHARACTER_COUNT] = {
    {"tile", "data.dir\\1x1tile.obj", "data.dir\\1x1tile.mtl", "data.dir\\1x1tile.bmp"},
    {"tile_two", "data.dir\\1x1tile.obj", "data.dir\\1x1tile.mtl", "data.dir\\1x1tile.bmp"},
};

// In ShapeKind order. The oblong's material lies outside the Shapes folder.
constexpr ModelFiles SHAPE_FILES[SHAPE_COUNT] = {
    {"cube", "data.dir\\Shapes\\cube1.obj", "data.dir\\Shapes\\cube1.mtl", "data.dir\\Stone01.bmp"},
    {"oblong", "data.dir\\Shapes\\oblong.obj", "data.dir\\al.mtl", "data.dir\\Stone01.bmp"},
    {"cross", "data.dir\\Shapes\\crossobj2.obj", "data.dir\\Shapes\\crossobj2.mtl",
     "data.dir\\Stone01.bmp"},
    {"tshape", "data.dir\\Shapes\\tshapeobj1.obj", "data.dir\\Shapes\\tshapeobj1.mtl",
     "data.dir\\Stone01.bmp"},
    {"lshape", "data.dir\\Shapes\\lshapeobj1.obj", "data.dir\\Shapes\\lshapeobj1.mtl",
     "data.dir\\Stone01.bmp"},
};
// clang-format on

// The files of entry `index` of the characters-and-tiles table (0 to 9).
constexpr const ModelFiles& characterEntryFiles(int index) {
  return index < CHARACTER_COUNT ? CHARACTERS[index].files : TILE_FILES[index - CHARACTER_COUNT];
}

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
