// Writes every file of data.dir: the eight character figures, the board tile and the five stone
// pieces with their materials and textures, and the sounds. Run by the build: make_assets
// <folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assets/blocks.h"
#include "tools/assets/figures.h"
#include "tools/assets/paint.h"
#include "tools/assets/sounds.h"

namespace {

// Generates the game's models, textures and sounds and writes them under one root folder. Fixed
// tables pair each figure or piece index with its file names; a builder or painter makes the
// content in memory, and a writer puts it on disk. Folders are created before the files that go
// into them, and the first failure prints a message and ends the run, leaving the files already
// written in place.
struct FigureFiles {
  const char* folder;
  const char* obj;
  const char* mtl;
  const char* bitmap;
};

// File names as the catalogue spells them; each figure's files share the folder its model is in.
constexpr FigureFiles FIGURE_FILES[FIGURE_COUNT] = {
    {"Monk", "winningmonk.obj", "winningmonk.mtl", "monk_win.bmp"},
    {"Ranger", "wellranger6_9.obj", "wellranger6_9.mtl", "Ranger4.bmp"},
    {"Sprite", "winningnull3.obj", "winningnull3.mtl", "Sprite6.bmp"},
    {"Wizard", "winningnull2.obj", "winningnull2.mtl", "Wizard4.bmp"},
    {"WhiteKnight", "white_knightWK1_3_1.obj", "white_knightWK1_3_1.mtl", "whiteknight2.bmp"},
    {"BlackKnight", "winningknight.obj", "winningknight.mtl", "bknight.bmp"},
    {"Queen", "winningprincess_2.obj", "winningprincess_2.mtl", "princesstext.bmp"},
    {"King", "winningKing_3.obj", "WinningKing_3.mtl", "king.bmp"},
};

struct PieceFiles {
  const char* obj;  // under data.dir
  const char* mtl;  // under data.dir
};
// The entries are matched to PIECE_SHAPE_CELLS by index, so both must keep the same order. Too few
// entries would still compile and leave null names at the end.
constexpr PieceFiles PIECE_FILES[PIECE_SHAPES] = {
    {"Shapes/cube1.obj", "Shapes/cube1.mtl"},
    {"Shapes/oblong.obj", "al.mtl"},
    {"Shapes/crossobj2.obj", "Shapes/crossobj2.mtl"},
    {"Shapes/tshapeobj1.obj", "Shapes/tshapeobj1.mtl"},
    {"Shapes/lshapeobj1.obj", "Shapes/lshapeobj1.mtl"},
};

constexpr int STONE_SIZE = 128;

namespace {

// A mark is the stone darkened towards a warm slate, keeping some of its grain.
constexpr Rgb MARK_TINT = {0.15f, 0.1f, 0.04f};
constexpr float MARK_DEPTH = 0.75f;

// Whether (s, t) of a cell's face lies on the mark of shape `kind`: a frame for the cube,
// bands for the oblong, a central disc for the cross, diagonal stripes for the T and a
// two-by-two check for the L.
bool onMark(int kind, float s, float t) {
  switch (kind) {
    case 0:
      return s < 0.16f || s > 0.84f || t < 0.16f || t > 0.84f;
    case 1:
      return static_cast<int>(t * 4.0f) % 2 == 1;
    case 2:
      return (s - 0.5f) * (s - 0.5f) + (t - 0.5f) * (t - 0.5f) < 0.09f;
    case 3:
      return static_cast<int>((s + t) * 3.0f) % 2 == 1;
    default:
      return (s < 0.5f) != (t < 0.5f);
  }
}

void paintMarks(Image& img, int kind) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float s = (x + 0.5f) / img.width, t = (y + 0.5f) / img.height;
      Rgb& p = img.pixels[static_cast<size_t>(y) * img.width + x];
      if (onMark(kind, s, t)) p = mix(p, MARK_TINT, MARK_DEPTH);
    }
}

}  // namespace
constexpr int TILE_TEXTURE_SIZE = 128;

// No model has a specular colour: the views scale models without renormalising their normals
// (by 0.05 to 0.5), which multiplies the highlight's base before the exponent and would burn every
// lit face white.
bool writeMtl(const std::string& path, const char* material, const char* map) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "newmtl %s\n", material);
  std::fprintf(f, "Ka 0.2 0.2 0.2\nKd 0.8 0.8 0.8\n");
  std::fprintf(f, "Ks 0 0 0\nNs 10\n");
  std::fprintf(f, "map_Kd %s\n", map);
  // Buffered text may reach the disk only at the close, so a full disk can first show up here.
  return std::fclose(f) == 0;
}

// Returns false so that a caller can report the file and give up in one statement.
bool fail(const std::string& what) {
  std::fprintf(stderr, "make_assets: cannot write %s\n", what.c_str());
  return false;
}

bool writeAll(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(root / "Shapes", ec);
  for (const FigureFiles& f : FIGURE_FILES) fs::create_directories(root / f.folder, ec);

  for (int i = 0; i < FIGURE_COUNT; ++i) {
    const FigureFiles& files = FIGURE_FILES[i];
    FigureModel fig = buildFigure(i);
    if (countMiswoundFaces(fig.mesh) != 0) {
      std::fprintf(stderr, "make_assets: figure %s has faces wound against their normals\n",
                   files.folder);
      return false;
    }
    fs::path dir = root / files.folder;
    if (!writeObj((dir / files.obj).string(), fig.mesh, files.folder)) return fail(files.obj);
    if (!writeMtl((dir / files.mtl).string(), files.folder, files.bitmap)) return fail(files.mtl);
    if (!writeBmp((dir / files.bitmap).string(), fig.texture)) return fail(files.bitmap);
  }

  for (int i = 0; i < PIECE_SHAPES; ++i) {
    Mesh piece = buildPiece(PIECE_SHAPE_CELLS[i]);
    if (!writeObj((root / PIECE_FILES[i].obj).string(), piece, PIECE_SHAPE_CELLS[i].name))
      return fail(PIECE_FILES[i].obj);
    if (!writeMtl((root / PIECE_FILES[i].mtl).string(), "stone", "Stone01.bmp"))
      return fail(PIECE_FILES[i].mtl);
  }
  Image stone = makeImage(STONE_SIZE, STONE_SIZE, {0.9f, 0.9f, 0.9f});
  paintRegion(stone, {0, 0, 1, 1}, stoneBlockPaint(101));
  if (!writeBmp((root / "Stone01.bmp").string(), stone)) return fail("Stone01.bmp");
  // The colour-blind palette's stones: the same stone with a mark of its own per shape, so that
  // the shapes are told apart in grey too.
  for (int kind = 0; kind < PIECE_SHAPES; ++kind) {
    Image marked = stone;
    paintMarks(marked, kind);
    std::string name = "StoneMarks" + std::to_string(kind + 1) + ".bmp";
    if (!writeBmp((root / name).string(), marked)) return fail(name.c_str());
  }

  if (!writeObj((root / "1x1tile.obj").string(), buildTile(), "tile")) return fail("1x1tile.obj");
  if (!writeMtl((root / "1x1tile.mtl").string(), "flagstone", "1x1tile.bmp"))
    return fail("1x1tile.mtl");
  Image tile = makeImage(TILE_TEXTURE_SIZE, TILE_TEXTURE_SIZE, {0.8f, 0.8f, 0.8f});
  paintRegion(tile, {0, 0, 1, 1}, flagstonePaint(111));
  if (!writeBmp((root / "1x1tile.bmp").string(), tile)) return fail("1x1tile.bmp");

  fs::create_directories(root / "sounds", ec);
  for (int i = 0; i < SOUND_COUNT; ++i) {
    if (!writeWav((root / "sounds" / SOUND_FILES[i]).string(), synthSound(static_cast<SoundId>(i)),
                  SOUND_RATE))
      return fail(SOUND_FILES[i]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets <data.dir folder>\n");
    return 2;
  }
  // The exit status tells the build what happened: 0 when everything was written, 1 after a
  // failure, and 2 above for wrong usage.
  return writeAll(argv[1]) ? 0 : 1;
}
