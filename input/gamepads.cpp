// The pads read through SDL: which are connected, and each control's reading for pad_state.
#include "input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace {

// Where each control is read: a button, or one half of an axis (sign -1: the negative half,
// which SDL gives for left and up).
struct ControlSource {
  bool axis;
  int index;  // SDL_GameControllerButton or SDL_GameControllerAxis
  int sign;
};
// clang-format off
constexpr ControlSource CONTROL_SOURCES[] = {
    {false, SDL_CONTROLLER_BUTTON_A, 1},
    {false, SDL_CONTROLLER_BUTTON_B, 1},
    {false, SDL_CONTROLLER_BUTTON_X, 1},
    {false, SDL_CONTROLLER_BUTTON_Y, 1},
    {false, SDL_CONTROLLER_BUTTON_BACK, 1},
    {false, SDL_CONTROLLER_BUTTON_START, 1},
    {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1},
    {false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1},
    {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
    {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
    {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
    {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1},
    {true, SDL_CONTROLLER_AXIS_LEFTX, -1},
    {true, SDL_CONTROLLER_AXIS_LEFTX, 1},
    {true, SDL_CONTROLLER_AXIS_LEFTY, -1},
    {true, SDL_CONTROLLER_AXIS_LEFTY, 1},
    {true, SDL_CONTROLLER_AXIS_RIGHTX, -1},
    {true, SDL_CONTROLLER_AXIS_RIGHTX, 1},
    {true, SDL_CONTROLLER_AXIS_RIGHTY, -1},
    {true, SDL_CONTROLLER_AXIS_RIGHTY, 1},
    {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1},
    {true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
};
// clang-format on
static_assert(sizeof CONTROL_SOURCES / sizeof CONTROL_SOURCES[0] == PAD_CONTROLS,
              "one source per control");

struct PadSlot {
  SDL_GameController* controller = nullptr;  // null: the number is free
  SDL_JoystickID id = -1;
  PadState state;
};

bool started = false;
PadSlot slots[MAX_PADS];
const PadBindings* gameBindings = nullptr;

void quietLog(void*, int, SDL_LogPriority, const char*) {}

void readControls(SDL_GameController* controller, int readings[PAD_CONTROLS]) {
  for (int c = 0; c < PAD_CONTROLS; ++c) {
    const ControlSource& source = CONTROL_SOURCES[c];
    if (!source.axis) {
      readings[c] = SDL_GameControllerGetButton(controller,
                                                static_cast<SDL_GameControllerButton>(source.index))
                        ? PAD_FULL
                        : 0;
      continue;
    }
    int value =
        SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(source.index));
    readings[c] = std::clamp(value * source.sign, 0, PAD_FULL);
  }
}

bool isTakenUp(SDL_JoystickID id) {
  for (const PadSlot& slot : slots)
    if (slot.controller && slot.id == id) return true;
  return false;
}

void letGoOfGonePads(std::vector<PadEvent>& out) {
  for (int n = 0; n < MAX_PADS; ++n) {
    PadSlot& slot = slots[n];
    if (!slot.controller || SDL_GameControllerGetAttached(slot.controller)) continue;
    letGoOfPad(slot.state, n + 1, out);
    out.push_back({n + 1, PAD_DISCONNECTED, false, false});
    SDL_GameControllerClose(slot.controller);
    slot = PadSlot{};
  }
}

void takeUpNewPads(PadMode mode, std::vector<PadEvent>& out) {
  // SDL numbers devices as they appear, so their instance ids are in the order of connection.
  std::vector<std::pair<SDL_JoystickID, int>> fresh;
  const int devices = SDL_NumJoysticks();
  for (int d = 0; d < devices; ++d) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(d);
    if (id >= 0 && !isTakenUp(id) && SDL_IsGameController(d)) fresh.push_back({id, d});
  }
  std::sort(fresh.begin(), fresh.end());
  for (const auto& [id, device] : fresh) {
    PadSlot* slot = std::find_if(std::begin(slots), std::end(slots),
                                 [](const PadSlot& s) { return !s.controller; });
    if (slot == std::end(slots)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (!controller) continue;
    slot->controller = controller;
    slot->id = id;
    int readings[PAD_CONTROLS];
    readControls(controller, readings);
    takeUpPad(slot->state, readings, mode);
    out.push_back({static_cast<int>(slot - slots) + 1, PAD_CONNECTED, true, false});
  }
}

}  // namespace

bool startGamepads() {
  if (started) return true;
  // GLUT owns the windows and the program its signals; SDL only reads the pads, from whatever
  // window has the focus, and says nothing.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_LogSetOutputFunction(quietLog, nullptr);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  // The pads are read by polling: no event of theirs piles up in SDL's queue.
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  // A missing or unreadable file adds nothing, silently.
  SDL_GameControllerAddMappingsFromFile(PAD_MAPPINGS_FILE);
  started = true;
  return true;
}

void stopGamepads() {
  if (!started) return;
  for (PadSlot& slot : slots) {
    if (slot.controller) SDL_GameControllerClose(slot.controller);
    slot = PadSlot{};
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // With nothing else of SDL's in use, what it started on the side (its D-Bus connection) goes
  // too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  started = false;
}

void pollGamepads(int elapsedMs, PadMode mode, std::vector<PadEvent>& out) {
  if (!started) return;
  SDL_GameControllerUpdate();
  letGoOfGonePads(out);
  takeUpNewPads(mode, out);
  for (int n = 0; n < MAX_PADS; ++n) {
    PadSlot& slot = slots[n];
    if (!slot.controller) continue;
    int readings[PAD_CONTROLS];
    readControls(slot.controller, readings);
    stepPad(slot.state, n + 1, readings, mode, elapsedMs, out, gameBindings);
  }
}

void usePadBindings(const PadBindings* bindings) { gameBindings = bindings; }

int padsConnected() {
  int count = 0;
  for (const PadSlot& slot : slots) count += slot.controller != nullptr;
  return count;
}
