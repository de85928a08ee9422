// The virtual pads of the tests.
#include "tests/input/virtual_pads.h"

namespace {

int deviceOf(SDL_JoystickID id) {
  for (int d = 0; d < SDL_NumJoysticks(); ++d)
    if (SDL_JoystickGetDeviceInstanceID(d) == id) return d;
  return -1;
}

}  // namespace

VirtualPad attachVirtualPad(const char* name, bool controller, int buttons) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 2;
  desc.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : buttons;
  desc.name = name;
  VirtualPad pad;
  int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) return pad;
  pad.id = SDL_JoystickGetDeviceInstanceID(device);
  pad.joystick = SDL_JoystickOpen(device);
  // A pad's trigger rests at the low end of its axis, which SDL gives as 0 pulled.
  if (controller && pad.joystick) {
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TRIGGER_REST);
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TRIGGER_REST);
  }
  return pad;
}

void detachVirtualPad(VirtualPad& pad) {
  int device = deviceOf(pad.id);
  if (device >= 0) SDL_JoystickDetachVirtual(device);
  if (pad.joystick) SDL_JoystickClose(pad.joystick);
  pad = VirtualPad{};
}

std::string virtualPadGuid(const VirtualPad& pad) {
  SDL_JoystickGUID guid = SDL_JoystickGetGUID(pad.joystick);
  // Bytes 2 and 3 hold a check of the device's name, which SDL leaves out when it matches.
  guid.data[2] = guid.data[3] = 0;
  char text[40];
  SDL_JoystickGetGUIDString(guid, text, sizeof text);
  return text;
}

void setButton(const VirtualPad& pad, int button, bool down) {
  SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0);
}

void setAxis(const VirtualPad& pad, int axis, int value) {
  SDL_JoystickSetVirtualAxis(pad.joystick, axis, static_cast<Sint16>(value));
}
