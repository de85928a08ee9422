// The keyboard as the X server has it, through the connection and window GLUT made.
#include "app/x_keyboard.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

Display* display = nullptr;
Window mainWindow = 0;

// The special keys GLUT names, by the keysyms that type them (the keypad's with Num Lock off).
struct SpecialKeysym {
  KeySym keysym;
  int special;
};
constexpr SpecialKeysym specialKeysyms[] = {
    {XK_Left, GLUT_KEY_LEFT},
    {XK_KP_Left, GLUT_KEY_LEFT},
    {XK_Right, GLUT_KEY_RIGHT},
    {XK_KP_Right, GLUT_KEY_RIGHT},
    {XK_Up, GLUT_KEY_UP},
    {XK_KP_Up, GLUT_KEY_UP},
    {XK_Down, GLUT_KEY_DOWN},
    {XK_KP_Down, GLUT_KEY_DOWN},
    {XK_Page_Up, GLUT_KEY_PAGE_UP},
    {XK_KP_Page_Up, GLUT_KEY_PAGE_UP},
    {XK_Page_Down, GLUT_KEY_PAGE_DOWN},
    {XK_KP_Page_Down, GLUT_KEY_PAGE_DOWN},
    {XK_Home, GLUT_KEY_HOME},
    {XK_KP_Home, GLUT_KEY_HOME},
    {XK_End, GLUT_KEY_END},
    {XK_KP_End, GLUT_KEY_END},
    {XK_Insert, GLUT_KEY_INSERT},
    {XK_KP_Insert, GLUT_KEY_INSERT},
};

// The first two levels of a key: unshifted and shifted.
constexpr int LEVELS = 2;

bool typedBy(KeySym keysym, TypedKey& key) {
  // Printable Latin-1 keysyms are the characters they type.
  if (keysym >= XK_space && keysym <= XK_asciitilde) {
    key = {static_cast<unsigned char>(keysym), 0};
    return true;
  }
  for (const SpecialKeysym& row : specialKeysyms) {
    if (row.keysym == keysym) {
      key = {0, row.special};
      return true;
    }
  }
  return false;
}

// Whether `window` is `inner` or one of its ancestors.
bool encloses(Window window, Window inner) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  for (Window w = inner; w != 0; w = parent) {
    if (w == window) return true;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (w == root) return false;
  }
  return false;
}

// Whether the pointer is over the main window or a window inside it, as the stacking shows it.
bool pointerInMainWindow() {
  Window root = DefaultRootWindow(display), under = root, child = 0, ignored = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  while (under != mainWindow) {
    if (!XQueryPointer(display, under, &ignored, &child, &rootX, &rootY, &x, &y, &mask))
      return false;
    if (child == 0) return false;
    under = child;
  }
  return true;
}

}  // namespace

void watchKeyboardOfCurrentWindow() {
  display = glXGetCurrentDisplay();
  mainWindow = glXGetCurrentDrawable();
}

int keysDownNow(TypedKey* keys, int max) {
  if (!display || !mainWindow) return -1;
  char down[32];
  XQueryKeymap(display, down);
  int count = 0;
  for (int code = 0; code < 256; ++code) {
    if (!(down[code / 8] & (1 << (code % 8)))) continue;
    for (int level = 0; level < LEVELS && count < max; ++level) {
      TypedKey key;
      KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, level);
      if (typedBy(keysym, key)) keys[count++] = key;
    }
  }
  return count;
}

bool mainWindowHasKeyboard() {
  if (!display || !mainWindow) return true;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == None) return false;
  if (focus != PointerRoot && encloses(mainWindow, focus)) return true;
  // Keys go to the window under the pointer inside the focus window, else to the focus itself.
  if (focus != PointerRoot && !encloses(focus, mainWindow)) return false;
  return pointerInMainWindow();
}
