// SDL's virtual joysticks standing in for real pads (this machine has no /dev/uinput): attached,
// pressed and detached by the test, read by the game's own code through SDL.
#pragma once

#include <SDL.h>

#include <string>

// A virtual trigger's axis runs over the whole range, which SDL scales to 0 (at rest) up to
// 32767 (pulled): its value 0 is a trigger pulled half-way.
constexpr int TRIGGER_REST = -32768;

struct VirtualPad {
  SDL_JoystickID id = -1;
  SDL_Joystick* joystick = nullptr;  // the test's own handle, to set its buttons and axes
};

// A pad with every button and axis of the standard layout, which SDL takes as a game
// controller, its triggers at rest; with `controller` false a plain stick of `buttons` buttons and
// two axes that SDL knows no mapping for.
VirtualPad attachVirtualPad(const char* name, bool controller = true, int buttons = 4);
void detachVirtualPad(VirtualPad& pad);
// The pad's GUID as a mapping line names it (without the check of its name).
std::string virtualPadGuid(const VirtualPad& pad);

// Sets a button (SDL_CONTROLLER_BUTTON_*, or a plain stick's number) or an axis; the next poll
// reads it.
void setButton(const VirtualPad& pad, int button, bool down);
void setAxis(const VirtualPad& pad, int axis, int value);
