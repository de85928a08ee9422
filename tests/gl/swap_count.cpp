// The counting glXSwapBuffers: freeglut's glutSwapBuffers reaches it before the library's, and
// it hands every call on to the library's own.
#include "tests/gl/swap_count.h"

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <map>

namespace {

std::map<GLXDrawable, long>& swapCounts() {
  static std::map<GLXDrawable, long> counts;
  return counts;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  using SwapFn = void (*)(Display*, GLXDrawable);
  static SwapFn real = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  ++swapCounts()[drawable];
  real(display, drawable);
}

long swapsOf(GLXDrawable drawable) {
  auto it = swapCounts().find(drawable);
  return it == swapCounts().end() ? 0 : it->second;
}

GLXDrawable drawableOf(int window) {
  int current = glutGetWindow();
  glutSetWindow(window);
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (current) glutSetWindow(current);
  return drawable;
}
