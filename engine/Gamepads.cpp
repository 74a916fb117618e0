#include "engine/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace eng {

namespace {

constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);
constexpr float kAxisRange = 32767.0f;

// SDL's controller layout lists its buttons and axes in the order of PadButton and PadAxis.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(PadButton::A) &&
                  SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight),
              "PadButton follows SDL's controller buttons");
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(PadAxis::LeftX) &&
                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::TriggerRight),
              "PadAxis follows SDL's controller axes");

struct Pad {
  int number = Gamepads::kNoPad;
  SDL_JoystickID instance = -1;
  SDL_GameController* controller = nullptr;
  bool isVirtual = false;
  bool gone = false;  ///< its going is told: what it still lets go of comes after
  bool held[kButtons] = {};
  float axes[kAxes] = {};
};

struct State {
  bool started = false;
  bool headless = false;
  std::vector<Pad> pads;
  std::vector<SDL_JoystickID> removalsInBatch;  ///< headless: the removals of the events being handed on
};

State& state() {
  static State s;
  return s;
}

bool isStick(int axis) { return axis <= static_cast<int>(PadAxis::RightY); }
bool isUpward(int axis) { return axis == static_cast<int>(PadAxis::LeftY) || axis == static_cast<int>(PadAxis::RightY); }

/// SDL's axis value in the engine's terms: sticks -1..1 with y upwards, triggers 0..1.
float axisValue(int axis, Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f);
  if (!isStick(axis)) return std::max(0.0f, v);
  return isUpward(axis) ? -v : v;
}

/// A virtual pad's raw axis for an engine value. Its triggers take the joystick's whole range
/// (-32768 released, 32767 fully pressed), as SDL maps the axes of a virtual pad.
Sint16 rawAxis(int axis, float value) {
  if (!isStick(axis)) {
    const float pressed = std::clamp(value, 0.0f, 1.0f);
    return static_cast<Sint16>(std::lround(pressed * 65535.0f - 32768.0f));
  }
  float v = std::clamp(value, -1.0f, 1.0f);
  if (isUpward(axis)) v = -v;
  return static_cast<Sint16>(std::lround(v * kAxisRange));
}

Pad* padByInstance(SDL_JoystickID instance) {
  for (Pad& pad : state().pads) {
    if (pad.instance == instance) return &pad;
  }
  return nullptr;
}

Pad* padByNumber(int number) {
  for (Pad& pad : state().pads) {
    if (pad.number == number) return &pad;
  }
  return nullptr;
}

int lowestFreeNumber() {
  int number = 1;
  while (padByNumber(number)) ++number;
  return number;
}

bool ensureSubsystem() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log("game pads: cannot start SDL's controller support: %s", SDL_GetError());
    return false;
  }
  return true;
}

/// Opens the pad at SDL's device index (once), numbers it and reports it; null when it is not
/// a pad this run takes (a real pad in a headless run, a joystick without a controller layout).
Pad* openDevice(int deviceIndex, EventDispatcher* dispatcher) {
  State& s = state();
  if (s.headless && !SDL_JoystickIsVirtual(deviceIndex)) return nullptr;
  if (!SDL_IsGameController(deviceIndex)) return nullptr;
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (Pad* known = padByInstance(instance)) return known;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log("game pads: cannot open pad %d: %s", deviceIndex, SDL_GetError());
    return nullptr;
  }
  Pad pad;
  pad.number = lowestFreeNumber();
  pad.instance = instance;
  pad.controller = controller;
  pad.isVirtual = SDL_JoystickIsVirtual(deviceIndex) == SDL_TRUE;
  s.pads.push_back(pad);
  const char* name = SDL_GameControllerName(controller);
  log("pad %d connected: %s", pad.number, name ? name : "");
  const int number = pad.number;
  if (dispatcher) dispatcher->padConnection(number, true);
  return padByNumber(number);
}

/// Whether SDL has the pad's removal waiting: it sends the pad's buttons and sticks back to
/// rest just before it.
bool removalQueued(SDL_JoystickID instance) {
  for (SDL_JoystickID id : state().removalsInBatch) {
    if (id == instance) return true;
  }
  SDL_Event events[8];
  const int n = SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_CONTROLLERDEVICEREMOVED, SDL_CONTROLLERDEVICEREMOVED);
  for (int i = 0; i < n; ++i) {
    if (events[i].cdevice.which == instance) return true;
  }
  return false;
}

/// A pad that goes says so first: a button it lets go of on the way out is no press let go.
void tellGone(Pad* pad, EventDispatcher& dispatcher) {
  if (pad->gone) return;
  pad->gone = true;
  log("pad %d disconnected", pad->number);
  dispatcher.padConnection(pad->number, false);
}

void closePad(SDL_JoystickID instance, EventDispatcher& dispatcher) {
  Pad* pad = padByInstance(instance);
  if (!pad) return;
  tellGone(pad, dispatcher);
  const int number = pad->number;
  // What the pad held is let go before it goes, so nothing stays pressed for ever.
  for (int b = 0; b < kButtons; ++b) {
    if (!padByNumber(number) || !padByNumber(number)->held[b]) continue;
    padByNumber(number)->held[b] = false;
    dispatcher.padButtonReleased(number, static_cast<PadButton>(b));
  }
  for (int a = 0; a < kAxes; ++a) {
    if (!padByNumber(number) || padByNumber(number)->axes[a] == 0.0f) continue;
    padByNumber(number)->axes[a] = 0.0f;
    dispatcher.padAxisMoved(number, static_cast<PadAxis>(a), 0.0f);
  }
  State& s = state();
  auto it = std::find_if(s.pads.begin(), s.pads.end(), [number](const Pad& p) { return p.number == number; });
  if (it == s.pads.end()) return;
  SDL_GameControllerClose(it->controller);
  s.pads.erase(it);
}

void onButton(SDL_JoystickID instance, Uint8 sdlButton, bool down, EventDispatcher& dispatcher) {
  Pad* pad = padByInstance(instance);
  if (!pad || sdlButton >= kButtons || pad->held[sdlButton] == down) return;
  if (!down && removalQueued(instance)) tellGone(pad, dispatcher);
  pad = padByInstance(instance);
  if (!pad) return;
  pad->held[sdlButton] = down;
  const auto button = static_cast<PadButton>(sdlButton);
  if (down) {
    dispatcher.padButtonPressed(pad->number, button);
  } else {
    dispatcher.padButtonReleased(pad->number, button);
  }
}

void onAxis(SDL_JoystickID instance, Uint8 sdlAxis, Sint16 raw, EventDispatcher& dispatcher) {
  Pad* pad = padByInstance(instance);
  if (!pad || sdlAxis >= kAxes) return;
  const float value = axisValue(sdlAxis, raw);
  if (pad->axes[sdlAxis] == value) return;
  if (removalQueued(instance)) tellGone(pad, dispatcher);
  pad = padByInstance(instance);
  if (!pad) return;
  pad->axes[sdlAxis] = value;
  dispatcher.padAxisMoved(pad->number, static_cast<PadAxis>(sdlAxis), value);
}

/// SDL's device index of a joystick instance, or -1.
int deviceIndexOf(SDL_JoystickID instance) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
  }
  return -1;
}

SDL_Joystick* virtualJoystick(int number) {
  Pad* pad = padByNumber(number);
  if (!pad || !pad->isVirtual) return nullptr;
  return SDL_GameControllerGetJoystick(pad->controller);
}

}  // namespace

bool Gamepads::start(bool headless) {
  State& s = state();
  if (s.started) return true;
  s.headless = headless;
  s.started = true;
  // Headless, SDL's controller support starts with the first virtual pad.
  return headless || ensureSubsystem();
}

void Gamepads::stop() {
  State& s = state();
  for (Pad& pad : s.pads) {
    const bool wasVirtual = pad.isVirtual;
    const SDL_JoystickID instance = pad.instance;
    SDL_GameControllerClose(pad.controller);
    if (wasVirtual) {
      const int index = deviceIndexOf(instance);
      if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
  }
  s.pads.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.started = false;
}

bool Gamepads::handleEvent(const SDL_Event& e, EventDispatcher& dispatcher) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      openDevice(e.cdevice.which, &dispatcher);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which, dispatcher);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      onButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, dispatcher);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      onAxis(e.caxis.which, e.caxis.axis, e.caxis.value, dispatcher);
      return true;
    default:
      return false;
  }
}

void Gamepads::pumpPadEvents(EventDispatcher& dispatcher) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  SDL_PumpEvents();
  std::vector<SDL_Event> batch;
  SDL_Event events[32];
  for (;;) {
    const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED);
    if (n <= 0) break;
    batch.insert(batch.end(), events, events + n);
  }
  State& s = state();
  for (const SDL_Event& e : batch) {
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) s.removalsInBatch.push_back(e.cdevice.which);
  }
  for (const SDL_Event& e : batch) handleEvent(e, dispatcher);
  s.removalsInBatch.clear();
  // The raw joystick events beside them are the same presses again; nothing reads them.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

std::vector<int> Gamepads::connected() {
  std::vector<int> numbers;
  for (const Pad& pad : state().pads) numbers.push_back(pad.number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string Gamepads::nameOf(int pad) {
  Pad* found = padByNumber(pad);
  const char* name = found ? SDL_GameControllerName(found->controller) : nullptr;
  return name ? name : "";
}

int Gamepads::attachVirtual() {
  if (!state().started || !ensureSubsystem()) return kNoPad;
#if SDL_VERSION_ATLEAST(2, 24, 0)
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = virtualName();
  const int index = SDL_JoystickAttachVirtualEx(&desc);
#else
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
#endif
  if (index < 0) {
    log("game pads: cannot make a virtual pad: %s", SDL_GetError());
    return kNoPad;
  }
  // The triggers start released (a virtual axis starts at the middle of its range, which SDL
  // reads as a trigger half pressed).
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  for (PadAxis trigger : {PadAxis::TriggerLeft, PadAxis::TriggerRight}) {
    const int a = static_cast<int>(trigger);
    if (joystick) SDL_JoystickSetVirtualAxis(joystick, a, rawAxis(a, 0.0f));
  }
  // Opened here rather than when SDL reports its arrival, so the caller can use it at once.
  Pad* pad = openDevice(index, Director::getInstance()->getEventDispatcher());
  if (joystick) SDL_JoystickClose(joystick);
  return pad ? pad->number : kNoPad;
}

bool Gamepads::detachVirtual(int pad) {
  Pad* found = padByNumber(pad);
  if (!found || !found->isVirtual) return false;
  const int index = deviceIndexOf(found->instance);
  return index >= 0 && SDL_JoystickDetachVirtual(index) == 0;
}

bool Gamepads::setVirtualButton(int pad, PadButton button, bool down) {
  SDL_Joystick* joystick = virtualJoystick(pad);
  const int b = static_cast<int>(button);
  if (!joystick || b < 0 || b >= kButtons) return false;
  return SDL_JoystickSetVirtualButton(joystick, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool Gamepads::setVirtualAxis(int pad, PadAxis axis, float value) {
  SDL_Joystick* joystick = virtualJoystick(pad);
  const int a = static_cast<int>(axis);
  if (!joystick || a < 0 || a >= kAxes || !std::isfinite(value)) return false;
  return SDL_JoystickSetVirtualAxis(joystick, a, rawAxis(a, value)) == 0;
}

}  // namespace eng
