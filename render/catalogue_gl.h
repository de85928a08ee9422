// Loading the catalogue's models into the current rendering context, and the scene lighting.
#pragma once

#include "models/catalogue.h"

// Each acts on the current window's rendering context.
void setupLighting();
// The two lights' positions and the spotlight's direction, taken through the current model-view
// matrix (GL keeps them in eye coordinates); setupLighting places them this way too.
void placeLights();
// The switches a lit scene draws with, as setupLighting leaves them: lighting, both lights,
// colour material, the depth test and smooth shading, all on. Leaves the lights where they
// are and fog as it is. Every frame of a lit scene sets them, whatever was drawn before.
void useSceneLighting();
void loadShapeModels();
void loadCharacterModels();
// Start-up's scene: the lights, then the five shapes, then the characters and the tiles.
void loadStartUpModels();
// Loads entry `index` (0 to 9) of the characters-and-tiles table into the given records and fills
// the instance with the entry's name. loadCharacterModels uses it for the catalogue's own
// records; a window with its own context can load its own copies (texture names are per
// context). Sets no pixel-store state.
void loadCharacterEntry(int index, CharacterModel& model, ObjInstance& instance);
// A character's copy for a window with a context of its own: the material of the catalogue's
// record with its texture loaded again in the current context (texture names are per context),
// the instance sharing the geometry the catalogue parsed once. Index 0 to 7; the catalogue's
// records must be loaded. Sets no pixel-store state.
void loadCharacterCopy(int index, ObjMatData& material, ObjInstance& instance);
