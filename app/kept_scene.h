// The picture of the main window's scene kept between frames, so that a frame in which only the
// weather moved (dust blown on, glints turned, a strike's flash faded) is the kept picture with
// the weather drawn over it, not the whole scene drawn again.
//
// The colour is copied into a texture when the scene has been drawn and given back as one
// textured rectangle; the depth is the scene's own, left in the depth buffer, since the weather
// writes none. The picture is given back only for the very scene it shows: the same window,
// context, size, viewport and matrices, and the same records the view draws it from (its
// SceneKey), and only on a driver that gives it back exactly, which the first use in each context
// checks by reading back colour and depth. The sky's flash of a strike, which covers the whole
// window, may be laid with the picture in the same pass (showKeptSceneUnderVeil).
#pragma once

#include <cstddef>
#include <vector>

// What a scene's picture is drawn from, byte for byte. A byte that differs for any reason (even a
// record's padding) only costs a whole frame; every record the scene is drawn from must be in it.
struct SceneKey {
  int width = 0, height = 0;  // the window's, also among the bytes
  std::vector<unsigned char> bytes;
};

// The current window's part of a key: its id, its GL context, the window's size as the last
// reshape gave it, the viewport and the projection and model-view matrices in force.
SceneKey windowSceneKey(int width, int height);
void addToSceneKey(SceneKey& key, const void* record, size_t size);

// True when the kept picture is this scene's: its colour is then back in the whole window and
// the depth buffer holds the scene's depth, so only the weather is left to draw. False when the
// whole scene must be drawn (and then kept with keepScene, if the next frame may use it). Changes
// no GL state.
bool showKeptScene(const SceneKey& key);
// As showKeptScene, with a veil over the whole window: the same pixels as the kept picture with
// a rectangle of colour veil[0..2] blended over it by alpha veil[3], drawn in one pass instead of
// two. False, with nothing drawn, where showKeptScene would give nothing back, until the driver
// has been found to give the picture back exactly, when the viewport is not the whole window or
// when the colour buffer keeps an alpha of its own (the veil gives the colours, not that alpha).
bool showKeptSceneUnderVeil(const SceneKey& key, const float veil[4]);
// The kept colour given back inside the scissor box in force (its depth is still in the depth
// buffer), for the part of a veiled frame where more is to be drawn under the veil.
void showKeptColourInScissorBox();
// Keeps the scene just drawn in the back buffer, before anything else is drawn over it. The
// caller guarantees that nothing drawn until the next frame writes depth. Changes no GL state.
void keepScene(const SceneKey& key);
// Forgets the kept picture: the next frame draws the whole scene. Called when the window draws
// something else, changes size or clears its depth.
void dropKeptScene();

// How many frames so far were the kept picture given back, for the benchmarks and the tests.
long keptScenesShown();
// How many of them were given back under a veil.
long keptScenesVeiled();

// On by default. Off, no picture is kept and every frame draws its whole scene: the benchmarks'
// full frames, a test's frames drawn the other way, a display list being compiled.
void setScenesKept(bool on);
