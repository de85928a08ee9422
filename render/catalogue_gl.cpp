// Scene lighting of the 3D views and the loading of every model the catalogue names.
#include "render/catalogue_gl.h"

#include <GL/gl.h>

#include <string>

#include "models/mtl_reader.h"
#include "models/obj_reader.h"
#include "platform/paths.h"
#include "render/texture.h"

namespace {

// Geometry, material and, when the material names a map, the texture. A path that does not map
// onto a file is handed on as far as it resolved, so the reader's message names it and stops.
void loadEntry(const ModelFiles& entry, ObjData& geometry, ObjMatData& material) {
  std::string path;
  mapCatalogPath(entry.obj, path);
  obj_read_01(path.c_str(), &geometry);
  mapCatalogPath(entry.mtl, path);
  mtl_read(path.c_str(), &material);
  // A negative has_map means no texture; 0 already counts as one. The test has to follow mtl_read,
  // which fills the material.
  if (material.has_map >= 0) {
    mapCatalogPath(entry.bitmap, path);
    material.tex_id = loadTexture(path.c_str());
  }
}

constexpr GLfloat FRONT_SPECULAR[] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat FRONT_SHININESS = 50.0f;

constexpr GLfloat LIGHT0_AMBIENT[] = {0.5f, 0.5f, 0.2f, 1.0f};
constexpr GLfloat LIGHT0_DIFFUSE[] = {0.4f, 0.3f, 0.1f, 1.0f};
constexpr GLfloat LIGHT0_SPECULAR[] = {0.7f, 0.5f, 0.5f, 1.0f};
constexpr GLfloat LIGHT0_POSITION[] = {200.0f, 5.0f, 200.0f, 0.0f};  // directional

constexpr GLfloat LIGHT1_AMBIENT[] = {0.4f, 0.4f, 0.0f, 1.0f};
constexpr GLfloat LIGHT1_DIFFUSE[] = {0.7f, 0.7f, 0.6f, 1.0f};
constexpr GLfloat LIGHT1_SPECULAR[] = {0.7f, 0.7f, 1.0f, 1.0f};
constexpr GLfloat LIGHT1_POSITION[] = {100.0f, 90.1f, -10.0f, 1.0f};  // positional spotlight
constexpr GLfloat LIGHT1_SPOT_DIRECTION[] = {0.0f, -1.0f, -0.2f};
constexpr GLfloat LIGHT1_SPOT_CUTOFF = 45.0f;
// Light falls off within the cone by the cosine of the angle from its axis to this power: at 30
// degrees about 0.12 of the centre's strength is left.
constexpr GLfloat LIGHT1_SPOT_EXPONENT = 15.0f;
constexpr GLfloat LIGHT1_QUADRATIC = 0.005f;

constexpr GLfloat GLOBAL_AMBIENT[] = {0.3f, 0.3f, 0.3f, 1.0f};

}  // namespace

// The instance is given the addresses of the model's two records, so `model` must stay in place
// for as long as the instance is drawn.
void loadCharacterEntry(int index, CharacterModel& model, ObjInstance& instance) {
  const ModelFiles& entry = characterEntryFiles(index);
  loadEntry(entry, model.geometry, model.material);
  initInstance(instance, entry.name, &model.geometry, &model.material);
}

void loadCharacterCopy(int index, ObjMatData& material, ObjInstance& instance) {
  const ModelFiles& entry = characterEntryFiles(index);
  // The copy brings along a texture name from the catalogue's context, which is replaced below
  // when there is a map. Without one, drawInstance never binds it.
  material = characterModels[index].material;
  if (material.has_map >= 0) {
    std::string path;
    mapCatalogPath(entry.bitmap, path);
    material.tex_id = loadTexture(path.c_str());
  }
  initInstance(instance, entry.name, &characterModels[index].geometry, &material);
}

void loadCharacterModels() {
  // Set here because loadCharacterEntry leaves pixel-store state alone. At GL's default alignment
  // of 4, a row of five 3-byte pixels would be read as 16 bytes instead of 15.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    loadCharacterEntry(i, characterModels[i], characterInstances[i]);
  }
  loadCharacterEntry(TILE_ENTRY, tileModel, tileInstance);
  loadCharacterEntry(TILE_TWO_ENTRY, tileTwoModel, tileTwoInstance);
}

// Relies on the unpack alignment already in force; at start-up setupLighting has set it to 1.
void loadShapeModels() {
  for (int i = 0; i < SHAPE_COUNT; ++i) {
    loadEntry(SHAPE_FILES[i], shapeModels[i].geometry, shapeModels[i].material);
  }
}

void placeLights() {
  // With a w of 0 this light is turned by the model-view matrix but not moved by its translation;
  // light 1, with a w of 1, is moved too.
  glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0_POSITION);
  glLightfv(GL_LIGHT1, GL_POSITION, LIGHT1_POSITION);
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, LIGHT1_SPOT_DIRECTION);
}

// Texturing is not among these switches: drawInstance turns it on for a textured model and off
// again afterwards.
void useSceneLighting() {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
}

void setupLighting() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);

  // Starting values only, since drawInstance overwrites both from each instance's material.
  glMaterialfv(GL_FRONT, GL_SPECULAR, FRONT_SPECULAR);
  glMaterialf(GL_FRONT, GL_SHININESS, FRONT_SHININESS);

  glLightfv(GL_LIGHT0, GL_AMBIENT, LIGHT0_AMBIENT);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT0_DIFFUSE);
  glLightfv(GL_LIGHT0, GL_SPECULAR, LIGHT0_SPECULAR);

  glLightfv(GL_LIGHT1, GL_AMBIENT, LIGHT1_AMBIENT);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, LIGHT1_DIFFUSE);
  glLightfv(GL_LIGHT1, GL_SPECULAR, LIGHT1_SPECULAR);
  // GL's constant term starts at 1, so it is cleared to leave the quadratic term alone. The factor
  // is then 1 / (0.005 * d * d): 2 at distance 10, 0.5 at distance 20.
  glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 0.0f);
  glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.0f);
  glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, LIGHT1_QUADRATIC);
  glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, LIGHT1_SPOT_CUTOFF);
  placeLights();
  glLightf(GL_LIGHT1, GL_SPOT_EXPONENT, LIGHT1_SPOT_EXPONENT);

  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, GLOBAL_AMBIENT);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_DEPTH_TEST);

  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  // Default colour-material mode: ambient and diffuse of both faces follow the current colour.
  glEnable(GL_COLOR_MATERIAL);
}

// The lighting comes first because it also sets the pixel-store state the shapes' textures are
// loaded under. The lights are placed through whatever model-view matrix is current at the call.
void loadStartUpModels() {
  setupLighting();
  loadShapeModels();
  loadCharacterModels();
}
