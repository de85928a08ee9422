// The generated data.dir, read back with the game's own readers: every piece fills exactly the
// cells of its footprint, the tile covers its square, every figure stands inside each view that
// shows it, and the textures are painted. Runs in the build folder, beside data.dir.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/footprints.h"
#include "models/dib.h"
#include "models/obj_data.h"
#include "models/obj_reader.h"
#include "tests/support/temp_dir.h"

namespace {

struct P3 {
  double x, y, z;
};

// A model read by obj_read_01, released at the end of the test.
struct Loaded {
  ObjData data{};
  explicit Loaded(const std::string& path) { obj_read_01(path.c_str(), &data); }
  ~Loaded() { freeObjData(&data); }
  P3 vert(int i) const { return {data.vert[i][0], data.vert[i][1], data.vert[i][2]}; }
  int corners(int f) const { return data.vert_indc[f][0]; }
  P3 corner(int f, int k) const { return vert(data.vert_indc[f][k + 1]); }
  P3 normal(int f, int k) const {
    const float* n = data.normal[data.normal_indc[f][k]];
    return {n[0], n[1], n[2]};
  }
};

// Crossings of the ray from p along a direction no face is parallel to, with every face (fanned
// into triangles): odd inside, even outside.
bool inside(const Loaded& m, P3 p) {
  const P3 d = {0.31415, 0.57721, 0.74161};
  int crossings = 0;
  for (int f = 0; f < m.data.num_face; ++f) {
    P3 a = m.corner(f, 0);
    for (int k = 1; k + 1 < m.corners(f); ++k) {
      P3 b = m.corner(f, k), c = m.corner(f, k + 1);
      P3 e1 = {b.x - a.x, b.y - a.y, b.z - a.z}, e2 = {c.x - a.x, c.y - a.y, c.z - a.z};
      P3 h = {d.y * e2.z - d.z * e2.y, d.z * e2.x - d.x * e2.z, d.x * e2.y - d.y * e2.x};
      double det = e1.x * h.x + e1.y * h.y + e1.z * h.z;
      if (std::fabs(det) < 1e-12) continue;
      P3 s = {p.x - a.x, p.y - a.y, p.z - a.z};
      double u = (s.x * h.x + s.y * h.y + s.z * h.z) / det;
      P3 q = {s.y * e1.z - s.z * e1.y, s.z * e1.x - s.x * e1.z, s.x * e1.y - s.y * e1.x};
      double v = (d.x * q.x + d.y * q.y + d.z * q.z) / det;
      double t = (e2.x * q.x + e2.y * q.y + e2.z * q.z) / det;
      if (u >= 0 && v >= 0 && u + v <= 1 && t > 0) ++crossings;
    }
  }
  return crossings % 2 == 1;
}

// Each test reads data.dir from the build folder but works in a folder of its own: the reader's
// temporary copy goes to the working directory, and tests run side by side.
class Generated : public testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::absolute("data.dir").string() + "/";
    dir = std::make_unique<TempDir>();
  }
  void TearDown() override { dir.reset(); }
  std::string data;
  std::unique_ptr<TempDir> dir;
};

bool hasCell(const CellList& cells, int dx, int dz) {
  for (int i = 0; i < cells.count; ++i)
    if (cells.cells[i].dx == dx && cells.cells[i].dz == dz) return true;
  return false;
}

struct PieceCase {
  const char* file;
  FootprintId footprint;  // orientation 1
};
const PieceCase PIECES[] = {
    {"Shapes/cube1.obj", FOOT_CUBE},      {"Shapes/oblong.obj", FOOT_OBLONG_1},
    {"Shapes/crossobj2.obj", FOOT_CROSS}, {"Shapes/tshapeobj1.obj", FOOT_T_1},
    {"Shapes/lshapeobj1.obj", FOOT_L_1},
};

// Cells are 4 units, the reference cell centred on the origin, the piece 4 units high: every
// vertex lies in the box of one of the footprint's cells (bevels stay inside their cell), the
// piece spans y 0 to 4, and the middle and the four corners of every cell near the piece, at two
// heights, are inside exactly when the cell is the footprint's.
TEST_F(Generated, PiecesFillExactlyTheCellsOfTheirFootprint) {
  for (const PieceCase& pc : PIECES) {
    SCOPED_TRACE(pc.file);
    Loaded m(data + pc.file);
    const CellList& cells = FOOTPRINTS[pc.footprint].cells;
    double lowY = 1e9, highY = -1e9;
    for (int i = 0; i < m.data.num_vert; ++i) {
      P3 v = m.vert(i);
      bool inCell = false;
      for (int c = 0; c < cells.count; ++c) {
        double cx = 4.0 * cells.cells[c].dx, cz = 4.0 * cells.cells[c].dz;
        inCell = inCell || (std::fabs(v.x - cx) <= 2.0 && std::fabs(v.z - cz) <= 2.0);
      }
      EXPECT_TRUE(inCell) << "vertex " << i << " at " << v.x << ", " << v.z;
      lowY = std::min(lowY, v.y);
      highY = std::max(highY, v.y);
    }
    EXPECT_EQ(lowY, 0.0);
    EXPECT_EQ(highY, 4.0);
    for (int dx = -3; dx <= 3; ++dx) {
      for (int dz = -3; dz <= 3; ++dz) {
        bool want = hasCell(cells, dx, dz);
        for (double ox : {-1.7, 0.0, 1.7}) {
          for (double oz : {-1.7, 0.0, 1.7}) {
            for (double y : {0.3, 3.7}) {
              EXPECT_EQ(inside(m, {4.0 * dx + ox, y, 4.0 * dz + oz}), want)
                  << "cell " << dx << ", " << dz << " at " << ox << ", " << y << ", " << oz;
            }
          }
        }
      }
    }
  }
}

// Closed and consistently wound (each edge once each way), normals pointing out of the solid.
TEST_F(Generated, PiecesAreClosedWithOutwardNormals) {
  for (const PieceCase& pc : PIECES) {
    SCOPED_TRACE(pc.file);
    Loaded m(data + pc.file);
    ASSERT_NE(m.data.normal, nullptr);
    ASSERT_NE(m.data.tex, nullptr);
    std::map<std::pair<int, int>, int> edges;
    auto key = [&](int f, int k) { return m.data.vert_indc[f][k + 1]; };
    for (int f = 0; f < m.data.num_face; ++f) {
      int n = m.corners(f);
      for (int k = 0; k < n; ++k) ++edges[{key(f, k), key(f, (k + 1) % n)}];
      P3 c = {0, 0, 0};
      for (int k = 0; k < n; ++k) {
        P3 p = m.corner(f, k);
        c = {c.x + p.x / n, c.y + p.y / n, c.z + p.z / n};
      }
      P3 nm = m.normal(f, 0);
      EXPECT_FALSE(inside(m, {c.x + 0.01 * nm.x, c.y + 0.01 * nm.y, c.z + 0.01 * nm.z})) << f;
      EXPECT_TRUE(inside(m, {c.x - 0.01 * nm.x, c.y - 0.01 * nm.y, c.z - 0.01 * nm.z})) << f;
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
  }
}

// Every cell is a block of its own: each of its four top edges is bevelled (a point just inside
// the cell's box at the edge is outside the piece, also where the cell meets a neighbour, which
// makes the groove between two blocks), by a face that leans out and up with its own normal,
// while the top's middle and the sides below the bevel are solid.
TEST_F(Generated, EveryCellIsABlockWithBevelledTopEdges) {
  const struct { int dx, dz; } sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const PieceCase& pc : PIECES) {
    SCOPED_TRACE(pc.file);
    Loaded m(data + pc.file);
    const CellList& cells = FOOTPRINTS[pc.footprint].cells;
    for (int c = 0; c < cells.count; ++c) {
      double cx = 4.0 * cells.cells[c].dx, cz = 4.0 * cells.cells[c].dz;
      SCOPED_TRACE(testing::Message() << "cell " << cells.cells[c].dx << ", " << cells.cells[c].dz);
      EXPECT_TRUE(inside(m, {cx + 0.1, 3.97, cz - 0.1}));
      for (const auto& side : sides) {
        SCOPED_TRACE(testing::Message() << "side " << side.dx << ", " << side.dz);
        // A little off the edge's middle, so that no probe runs along a face.
        double ex = cx + 1.95 * side.dx + 0.1 * side.dz, ez = cz + 1.95 * side.dz + 0.1 * side.dx;
        EXPECT_FALSE(inside(m, {ex, 3.95, ez}));
        EXPECT_TRUE(inside(m, {ex, 2.0, ez}));
        int bevels = 0;
        for (int f = 0; f < m.data.num_face; ++f) {
          P3 n = m.normal(f, 0), mid = {0, 0, 0};
          for (int k = 0; k < m.corners(f); ++k) {
            P3 p = m.corner(f, k);
            mid = {mid.x + p.x / m.corners(f), mid.y + p.y / m.corners(f),
                   mid.z + p.z / m.corners(f)};
          }
          bool leans = std::fabs(n.x - side.dx * M_SQRT1_2) < 1e-3 &&
                       std::fabs(n.y - M_SQRT1_2) < 1e-3 &&
                       std::fabs(n.z - side.dz * M_SQRT1_2) < 1e-3;
          bool ofCell = std::fabs(mid.x - cx) < 2.0 && std::fabs(mid.z - cz) < 2.0 && mid.y > 3.0;
          bevels += leans && ofCell;
        }
        EXPECT_EQ(bevels, 1);
      }
    }
  }
}

// The game view's floor and walls send no normal of their own: they are lit with the last one
// sent, the last face of the active piece the frame before. Every shape ends on a face looking
// straight down, so the walls and the floor look the same whichever piece is falling.
TEST_F(Generated, EveryPieceEndsOnADownwardFace) {
  for (const PieceCase& pc : PIECES) {
    SCOPED_TRACE(pc.file);
    Loaded m(data + pc.file);
    int last = m.data.num_face - 1;
    for (int k = 0; k < m.corners(last); ++k) {
      P3 n = m.normal(last, k);
      EXPECT_EQ(n.x, 0.0);
      EXPECT_EQ(n.y, -1.0);
      EXPECT_EQ(n.z, 0.0);
    }
  }
}

TEST_F(Generated, TileCoversItsSquareWithItsTopAtZero) {
  Loaded m(data + "1x1tile.obj");
  double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
  for (int i = 0; i < m.data.num_vert; ++i) {
    P3 v = m.vert(i);
    double c[3] = {v.x, v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
    }
  }
  EXPECT_EQ(lo[0], 0.0);
  EXPECT_EQ(hi[0], 2.0);
  EXPECT_EQ(lo[2], 0.0);
  EXPECT_EQ(hi[2], 2.0);
  EXPECT_EQ(hi[1], 0.0);
  EXPECT_LT(lo[1], 0.0);
  // One face is the whole top, facing up.
  int tops = 0;
  for (int f = 0; f < m.data.num_face; ++f) {
    bool top = m.corners(f) == 4;
    for (int k = 0; top && k < 4; ++k) top = m.corner(f, k).y == 0.0 && m.normal(f, k).y > 0.99;
    tops += top;
  }
  EXPECT_EQ(tops, 1);
}

// How each screen that shows a figure places it, with identity projections: turn about y (the
// panel), then lift, then scale; the title screen also moves the knight's origin to depth -1.
struct View {
  const char* screen;
  double turn, lift, scale, depth;
  double bottom, top;  // the band of window y the figure must stay in
};
struct FigureCase {
  const char* file;
  std::vector<View> views;
};
// The character screen's texts stand at y 0.8 and -0.8; the title's at 0.9 and -0.8.
const FigureCase FIGURES[] = {
    {"Monk/winningmonk.obj",
     {{"character", 0, 0.1, 0.1, 0, -0.75, 0.78}, {"panel", -90, 0.5, 0.15, 0, -1, 1}}},
    {"Ranger/wellranger6_9.obj",
     {{"character", 0, 0, 0.05, 0, -0.75, 0.78}, {"panel", 180, 0.4, 0.1, 0, -1, 1}}},
    {"Sprite/winningnull3.obj",
     {{"character", 0, 0.15, 0.05, 0, -0.75, 0.78}, {"panel", 180, 1.0, 0.1, 0, -1, 1}}},
    {"Wizard/winningnull2.obj",
     {{"character", 0, 0, 0.05, 0, -0.75, 0.78}, {"panel", 0, 0.2, 0.1, 0, -1, 1}}},
    {"WhiteKnight/white_knightWK1_3_1.obj",
     {{"character", 0, 0.1, 0.1, 0, -0.75, 0.78},
      {"panel", 180, 0.1, 0.16, 0, -1, 1},
      {"title", 0, 0.2, 0.125, -1, -0.75, 0.85}}},
    {"BlackKnight/winningknight.obj",
     {{"character", 0, 0, 0.05, 0, -0.75, 0.78}, {"panel", 180, 0.2, 0.1, 0, -1, 1}}},
    {"Queen/winningprincess_2.obj",
     {{"character", 0, 0.1, 0.1, 0, -0.75, 0.78}, {"panel", -90, 0.1, 0.2, 0, -1, 1}}},
    {"King/winningKing_3.obj",
     {{"character", 0, 0.1, 0.1, 0, -0.75, 0.78}, {"panel", 90, 0.1, 0.2, 0, -1, 1}}},
};

// Every point inside the clip cube, within its band of y. The character screen spins the
// figure about its own vertical axis, so there every turn counts: its distance from the axis.
TEST_F(Generated, FiguresStandWholeInsideEveryViewThatShowsThem) {
  for (const FigureCase& fc : FIGURES) {
    SCOPED_TRACE(fc.file);
    Loaded m(data + fc.file);
    ASSERT_GT(m.data.num_face, 300) << "a figure, not a box";
    for (const View& view : fc.views) {
      SCOPED_TRACE(view.screen);
      double c = std::cos(view.turn * M_PI / 180), s = std::sin(view.turn * M_PI / 180);
      bool spins = std::string(view.screen) == "character";
      double lowY = 1e9, highY = -1e9;
      for (int i = 0; i < m.data.num_vert; ++i) {
        P3 v = m.vert(i);
        double y = view.lift + view.scale * v.y;
        lowY = std::min(lowY, y);
        highY = std::max(highY, y);
        if (spins) {
          EXPECT_LE(view.scale * std::hypot(v.x, v.z), 1.0) << "vertex " << i;
        } else {
          double x = view.scale * (c * v.x + s * v.z);
          double z = view.depth + view.scale * (-s * v.x + c * v.z);
          EXPECT_LE(std::fabs(x), 0.98) << "vertex " << i;
          EXPECT_GE(z, -1.0) << "vertex " << i;
          EXPECT_LE(z, 1.0) << "vertex " << i;
        }
      }
      EXPECT_GE(lowY, view.bottom);
      EXPECT_LE(highY, view.top);
      // And not lost in a corner: at least a third of the window high.
      EXPECT_GT(highY - lowY, 0.66);
    }
  }
}

// Every model read twice into one record, then released: the second read releases the first
// read's tables (LeakSanitizer, in the sanitizer build, fails the process otherwise), and both
// reads agree.
TEST_F(Generated, EveryModelReadsTwiceIntoOneRecordAndReleases) {
  std::vector<std::string> files = {"1x1tile.obj"};
  for (const PieceCase& pc : PIECES) files.push_back(pc.file);
  for (const FigureCase& fc : FIGURES) files.push_back(fc.file);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ObjData obj{};
    obj_read_01((data + file).c_str(), &obj);
    int verts = obj.num_vert, faces = obj.num_face;
    obj_read_01((data + file).c_str(), &obj);
    EXPECT_EQ(obj.num_vert, verts);
    EXPECT_EQ(obj.num_face, faces);
    freeObjData(&obj);
  }
}

// The ten bitmaps are painted: many colours, and colour, not grey.
TEST_F(Generated, TexturesArePaintedNotFlatGrey) {
  const char* files[] = {"Monk/monk_win.bmp",
                         "Ranger/Ranger4.bmp",
                         "Sprite/Sprite6.bmp",
                         "Wizard/Wizard4.bmp",
                         "WhiteKnight/whiteknight2.bmp",
                         "BlackKnight/bknight.bmp",
                         "Queen/princesstext.bmp",
                         "King/king.bmp",
                         "1x1tile.bmp",
                         "Stone01.bmp",
                         "StoneMarks1.bmp",
                         "StoneMarks2.bmp",
                         "StoneMarks3.bmp",
                         "StoneMarks4.bmp",
                         "StoneMarks5.bmp"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    unsigned char* buf = DIB_Load((data + file).c_str());
    int w = dibLong(buf, DIB_WIDTH), h = dibLong(buf, DIB_HEIGHT);
    EXPECT_EQ(dibShort(buf, DIB_BIT_COUNT), 24);
    EXPECT_LE(w, 256);
    EXPECT_LE(h, 256);
    EXPECT_EQ(w % 4, 0);
    std::set<int> colours;
    int tinted = 0;
    for (int i = 0; i < w * h; ++i) {
      const unsigned char* p = buf + DIB_INFO_SIZE + 3 * i;
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 12) ++tinted;
    }
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(tinted, w * h / 10);
    freeIfNotNull(buf);
  }
}

// The stone the pieces share is light, so that the kind colour it is tinted with shows nearly
// whole against the walls and the floor; grained, not flat; and every block face is framed by a
// dark joint at its edge.
TEST_F(Generated, StoneIsLightAndGrainedWithDarkJoints) {
  unsigned char* buf = DIB_Load((data + "Stone01.bmp").c_str());
  int w = dibLong(buf, DIB_WIDTH), h = dibLong(buf, DIB_HEIGHT);
  double face = 0, faceSquares = 0, joint = 0;
  int faceCount = 0, jointCount = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = buf + DIB_INFO_SIZE + 3 * (y * w + x);
      double grey = (p[0] + p[1] + p[2]) / (3.0 * 255.0);
      double edge = std::min({x + 0.5, w - x - 0.5, y + 0.5, h - y - 0.5}) / w;
      if (edge < 0.015) {
        joint += grey;
        ++jointCount;
      } else if (edge > 0.15) {
        face += grey;
        faceSquares += grey * grey;
        ++faceCount;
      }
    }
  }
  freeIfNotNull(buf);
  ASSERT_GT(jointCount, 0);
  ASSERT_GT(faceCount, 0);
  double faceMean = face / faceCount;
  double spread = std::sqrt(faceSquares / faceCount - faceMean * faceMean);
  EXPECT_GT(faceMean, 0.8);
  EXPECT_GT(spread, 0.03);
  EXPECT_LT(joint / jointCount, 0.4 * faceMean);
}

}  // namespace
