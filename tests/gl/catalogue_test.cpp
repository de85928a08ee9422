// The scene lighting and the catalogue's loading, on the real main window with the real
// data.dir of the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "models/obj_reader.h"
#include "render/catalogue_gl.h"
#include "tests/gl/gl_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the scene lighting and the model loads by reading results back from OpenGL and from the
// global catalogue records. Tests call the setup or load functions, then compare light, material
// and pixel-store state, texture sizes, and the links between instances and their models. The GL
// context and the global records are shared by the tests, so the fixture resets the window around
// each one and a test that needs loaded models loads them itself. Two tests load single entries
// into records of their own, which they free themselves.
std::vector<float> lightParam(GLenum light, GLenum what, int n) {
  // Four slots, because glGetLightfv writes up to four floats whatever the caller wants. The -99
  // filler makes a value GL never wrote, as after a bad enum, fail the comparison instead of
  // passing as zero.
  std::vector<float> v(4, -99.0f);
  glGetLightfv(light, what, v.data());
  v.resize(n);
  return v;
}

int textureSide(GLuint name, GLenum which) {
  GLint v = 0;
  // The query works on the bound texture, so the name is bound first. Binding 0 afterwards drops
  // whatever the caller had bound.
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
  glBindTexture(GL_TEXTURE_2D, 0);
  return v;
}

class CatalogueTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    // Back to the window's defaults for the tests that follow in this context.
    for (GLenum cap :
         {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_DEPTH_TEST})
      glDisable(cap);
    // 4 is GL's own default; the lighting setup leaves 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    resetMainWindow();
  }
};

TEST_F(CatalogueTest, SetupLightingPutsTheSceneStateInPlace) {
  // Start from values that differ from the expected ones, so that a setup which skips a setting
  // fails here instead of passing on a default.
  glClearColor(1, 1, 1, 1);
  glShadeModel(GL_FLAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
  setupLighting();

  for (GLenum cap :
       {GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL})
    EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0, 0, 0, 0}));
  GLint v = 0;
  glGetIntegerv(GL_SHADE_MODEL, &v);
  EXPECT_EQ(v, GL_SMOOTH);
  // Colour tracking in the default mode: ambient and diffuse of both faces.
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &v);
  EXPECT_EQ(v, GL_FRONT_AND_BACK);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &v);
  EXPECT_EQ(v, GL_AMBIENT_AND_DIFFUSE);

  struct LightRow {
    GLenum light, what;
    std::vector<float> want;
  };
  // Positions read back in eye coordinates, so these numbers hold only while the model-view matrix
  // is the identity. The fourth component tells the lights apart: 0 makes light 0 a direction, 1
  // gives light 1 a place.
  const LightRow rows[] = {
      {GL_LIGHT0, GL_AMBIENT, {0.5f, 0.5f, 0.2f, 1}},
      {GL_LIGHT0, GL_DIFFUSE, {0.4f, 0.3f, 0.1f, 1}},
      {GL_LIGHT0, GL_SPECULAR, {0.7f, 0.5f, 0.5f, 1}},
      {GL_LIGHT0, GL_POSITION, {200, 5, 200, 0}},
      {GL_LIGHT1, GL_AMBIENT, {0.4f, 0.4f, 0, 1}},
      {GL_LIGHT1, GL_DIFFUSE, {0.7f, 0.7f, 0.6f, 1}},
      {GL_LIGHT1, GL_SPECULAR, {0.7f, 0.7f, 1, 1}},
      {GL_LIGHT1, GL_POSITION, {100, 90.1f, -10, 1}},
      {GL_LIGHT1, GL_SPOT_DIRECTION, {0, -1, -0.2f}},
      {GL_LIGHT1, GL_CONSTANT_ATTENUATION, {0}},
      {GL_LIGHT1, GL_LINEAR_ATTENUATION, {0}},
      {GL_LIGHT1, GL_QUADRATIC_ATTENUATION, {0.005f}},
      {GL_LIGHT1, GL_SPOT_CUTOFF, {45}},
      {GL_LIGHT1, GL_SPOT_EXPONENT, {15}},
  };
  for (const LightRow& row : rows) {
    // The length of the expected list decides how many values are compared: four for a colour,
    // three for the spot direction, one for a cutoff.
    auto got = lightParam(row.light, row.what, static_cast<int>(row.want.size()));
    for (size_t i = 0; i < row.want.size(); ++i)
      EXPECT_NEAR(got[i], row.want[i], 1e-5) << std::hex << row.light << " " << row.what;
  }
  GLfloat ambient[4];
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_EQ(std::vector<float>(ambient, ambient + 4), (std::vector<float>{0.3f, 0.3f, 0.3f, 1}));
  glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &v);
  EXPECT_EQ(v, 0);
  GLfloat specular[4], shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_EQ(std::vector<float>(specular, specular + 4), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(shininess, 50.0f);
  // The skipped rows and swapped bytes set at the top must be back at 0, and the alignment must go
  // from 4 to 1.
  for (auto [what, want] : std::vector<std::pair<GLenum, int>>{{GL_UNPACK_SWAP_BYTES, 0},
                                                               {GL_UNPACK_SKIP_PIXELS, 0},
                                                               {GL_UNPACK_SKIP_ROWS, 0},
                                                               {GL_UNPACK_ALIGNMENT, 1}}) {
    glGetIntegerv(what, &v);
    EXPECT_EQ(v, want) << std::hex << what;
  }
}

// The light positions go through the model-view matrix of the call, as a game start leaves it.
TEST_F(CatalogueTest, LightsMoveWithTheModelViewMatrixOfTheCall) {
  // The spot's expected place is its own plus this shift: 100 + 1 = 101, 90.1 + 2 = 92.1, -10 + 3
  // = -7.
  glTranslatef(1, 2, 3);
  setupLighting();
  auto spot = lightParam(GL_LIGHT1, GL_POSITION, 4);
  EXPECT_NEAR(spot[0], 101, 1e-4);
  EXPECT_NEAR(spot[1], 92.1, 1e-4);
  EXPECT_NEAR(spot[2], -7, 1e-4);
  // With a fourth component of 0 the translation is multiplied away, so x stays 200.
  auto sun = lightParam(GL_LIGHT0, GL_POSITION, 4);
  EXPECT_NEAR(sun[0], 200, 1e-4) << "a direction does not move";
}

// Indexed by entry number, so the order matters: 4 must be "whiteknight", which the reload test
// relies on.
const char* const ENTRY_NAMES[CHARACTER_ENTRY_COUNT] = {
    "Monk",        "Ranger", "Sprite", "wizard", "whiteknight",
    "blackknight", "Queen",  "King",   "tile",   "tile_two"};

// The OBJ reader's joined copies in a folder.
std::set<std::string> joinedCopies(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (name.rfind("temp_obj_file_name", 0) == 0) names.insert(name);
  }
  return names;
}

TEST_F(CatalogueTest, StartUpLoadsAllFifteenModelsWithTheirTextures) {
  // The copies go to the temporary folder TMPDIR names, one of this test's own here, and
  // are gone after the loads; the working directory (the run directory) gets none.
  char folder[] = "/tmp/stonerise-catalogue-XXXXXX";
  // mkdtemp writes the final name over the X's, which is why the path is a writable array and not
  // a string literal.
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char* old = std::getenv("TMPDIR");
  // Copied, because a later setenv may overwrite the text getenv points to.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", folder, 1);
  const std::set<std::string> before = joinedCopies(".");
  setupLighting();
  loadShapeModels();
  loadCharacterModels();
  // Restored before the checks below. A variable that was unset is removed again, since an empty
  // TMPDIR is not the same as none.
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_TRUE(joinedCopies(folder).empty()) << "a joined copy is left";
  // Compared with the listing taken before the loads, so copies already lying in the run directory
  // do not fail the test.
  EXPECT_EQ(joinedCopies("."), before);
  std::filesystem::remove_all(folder);
  // The loads ran after the lighting setup, so this also shows that they left its alignment of 1
  // in place.
  GLint align = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
  EXPECT_EQ(align, 1);

  std::set<GLuint> names;
  // A has_map of 0 or more means a map was found; -1 means none. Each texture name goes into the
  // set for the final count.
  auto expectLoaded = [&](const ObjData& g, const ObjMatData& m, int side) {
    EXPECT_GT(g.num_vert, 0);
    EXPECT_GT(g.num_face, 0);
    EXPECT_NE(g.normal, nullptr);
    EXPECT_NE(g.tex, nullptr);
    EXPECT_GE(m.has_map, 0);
    EXPECT_TRUE(glIsTexture(m.tex_id));
    EXPECT_EQ(textureSide(m.tex_id, GL_TEXTURE_WIDTH), side);
    EXPECT_EQ(textureSide(m.tex_id, GL_TEXTURE_HEIGHT), side);
    names.insert(m.tex_id);
  };
  for (int i = 0; i < SHAPE_COUNT; ++i) {
    SCOPED_TRACE(testing::Message() << "shape " << i);
    expectLoaded(shapeModels[i].geometry, shapeModels[i].material, 128);
  }
  // The tiles live in globals outside the character arrays; pointer tables let one loop check all
  // the entries by number.
  ObjInstance* instances[CHARACTER_ENTRY_COUNT];
  CharacterModel* models[CHARACTER_ENTRY_COUNT];
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    instances[i] = &characterInstances[i];
    models[i] = &characterModels[i];
  }
  instances[TILE_ENTRY] = &tileInstance;
  models[TILE_ENTRY] = &tileModel;
  instances[TILE_TWO_ENTRY] = &tileTwoInstance;
  models[TILE_TWO_ENTRY] = &tileTwoModel;
  for (int i = 0; i < CHARACTER_ENTRY_COUNT; ++i) {
    SCOPED_TRACE(ENTRY_NAMES[i]);
    const ObjInstance& inst = *instances[i];
    EXPECT_STREQ(inst.name, ENTRY_NAMES[i]);
    EXPECT_EQ(inst.kind, SHAPE_OTHER);
    // Addresses are compared, not contents: an instance wired to another entry's model would fail
    // even if the two models were alike.
    EXPECT_EQ(inst.geometry, &models[i]->geometry);
    EXPECT_EQ(inst.material, &models[i]->material);
    std::array<float, 16> t;
    std::copy(inst.transform.m, inst.transform.m + 16, t.begin());
    EXPECT_TRUE(isIdentity(t));
    expectLoaded(models[i]->geometry, models[i]->material, i < CHARACTER_COUNT ? 256 : 128);
  }
  // Five shapes and ten entries. A texture name used twice would be stored once and bring the
  // count below 15.
  EXPECT_EQ(names.size(), 15u) << "every model has a texture of its own";
}

TEST_F(CatalogueTest, TheTwoTilesShareFilesButNotRecords) {
  loadCharacterModels();
  ASSERT_EQ(tileModel.geometry.num_vert, tileTwoModel.geometry.num_vert);
  float before = tileTwoModel.geometry.vert[0][0];
  // If both tiles pointed at the same vertex array, this shift would show up in the second tile
  // too.
  tileModel.geometry.vert[0][0] += 5.0f;
  EXPECT_EQ(tileTwoModel.geometry.vert[0][0], before);
  EXPECT_NE(tileModel.material.tex_id, tileTwoModel.material.tex_id);
}

// The panel's reload: fresh records, identity transforms, new texture names; an entry can also
// go into records of the caller's own.
TEST_F(CatalogueTest, LoadingAgainRefillsTheRecordsAndEntriesLoadIntoAnyRecords) {
  loadCharacterModels();
  GLuint first = characterModels[4].material.tex_id;
  // Makes the transform differ from the identity, so the check after the reload proves that it was
  // reset.
  turnInstanceY(characterInstances[4], 30.0f);
  loadCharacterModels();
  std::array<float, 16> t;
  std::copy(characterInstances[4].transform.m, characterInstances[4].transform.m + 16, t.begin());
  EXPECT_TRUE(isIdentity(t));
  EXPECT_NE(characterModels[4].material.tex_id, first);
  // Because the old texture still exists, GL cannot hand its name out again, so the differing
  // names above are no accident.
  EXPECT_TRUE(glIsTexture(first)) << "textures are never deleted";

  CharacterModel own{};
  ObjInstance ownInstance;
  loadCharacterEntry(4, own, ownInstance);
  EXPECT_STREQ(ownInstance.name, "whiteknight");
  EXPECT_EQ(ownInstance.geometry, &own.geometry);
  EXPECT_EQ(own.geometry.num_face, characterModels[4].geometry.num_face);
  EXPECT_NE(own.material.tex_id, characterModels[4].material.tex_id);
  // Loading the entry into other records must not redirect the catalogue's own instance to them.
  EXPECT_EQ(characterInstances[4].geometry, &characterModels[4].geometry);
  // The geometry belongs to this test's local record, so it is freed here.
  freeObjData(&own.geometry);
}

// A material without "map_Kd" is drawn untextured, and its bitmap is never looked for.
TEST_F(CatalogueTest, AMaterialWithoutAMapLeavesTheBitmapUnopened) {
  TempDir dir;
  // One triangle and a plain material, with no bitmap beside them.
  dir.write("data.dir/1x1tile.obj", "v 0 0 0\nv 2 0 0\nv 2 0 2\nf 1 2 3\n");
  dir.write("data.dir/1x1tile.mtl", "newmtl plain\nKd 0.5 0.5 0.5\n");
  CharacterModel model{};
  // An arbitrary marker: if it is still there after the load, no texture name was stored.
  model.material.tex_id = 77;
  ObjInstance inst;
  loadCharacterEntry(TILE_ENTRY, model, inst);
  EXPECT_EQ(model.material.has_map, -1);
  EXPECT_EQ(model.material.tex_id, 77u);
  EXPECT_EQ(model.geometry.num_face, 1);
  EXPECT_STREQ(inst.name, "tile");
  freeObjData(&model.geometry);
}

}  // namespace
