/*
 * Prints application events for failed expectations and builds the events that tests expect.
 * GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stay in the
 * namespace of the event types. The builders start from plainEvent and set the fields their kind
 * uses, leaving the rest at the AppEvent defaults.
 */
#pragma once
// Readable application events in test failure messages.

#include <ostream>

#include "plat/App.h"
#include "plat/AppScript.h"

namespace plat {

inline void PrintTo(const AppEvent& e, std::ostream* os) {
  // Indexed by the value of e.kind, so the names must keep the order of AppEventKind, and a new
  // kind needs its name at the same position. The int casts below print codes as numbers: key 0x43
  // shows as key=67.
  static const char* const kNames[] = {"FocusGained", "FocusLost", "Close",    "Character", "KeyDown",
                                       "KeyUp",       "MouseMove", "MouseDown", "MouseUp",  "MouseWheel",
                                       "TouchDown",   "TouchMove", "TouchUp",   "JoystickAxis",
                                       "JoystickButtonDown", "JoystickButtonUp"};
  *os << kNames[size_t(e.kind)] << "{x=" << e.x << " y=" << e.y << " button=" << e.button
      << " wheel=" << e.wheelDelta << " char=" << int(e.character) << " key=" << int(e.keyCode)
      << " touch id=" << e.touch.id << " x=" << e.touch.x << " y=" << e.touch.y
      << " flags=" << e.touch.flags << " joystick=" << e.joystick << " control=" << e.joystickControl
      << " value=" << e.joystickValue << "}";
}

inline void PrintTo(const ScriptedEvent& s, std::ostream* os) {
  *os << "frame " << s.frame << ": ";
  PrintTo(s.event, os);
}

// Event builders for expectations.
inline AppEvent plainEvent(AppEventKind kind) {
  AppEvent e;
  e.kind = kind;
  return e;
}
// Takes one UTF-16 unit; a character above 0xFFFF would need two events.
inline AppEvent charEvent(char16_t c) {
  AppEvent e = plainEvent(AppEventKind::Character);
  e.character = c;
  return e;
}
inline AppEvent keyEvent(AppEventKind kind, uint8_t code) {
  AppEvent e = plainEvent(kind);
  e.keyCode = code;
  return e;
}
inline AppEvent mouseEvent(AppEventKind kind, int32_t x, int32_t y, int32_t button = 0) {
  AppEvent e = plainEvent(kind);
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}
inline AppEvent wheelEvent(int32_t delta) {
  AppEvent e = plainEvent(AppEventKind::MouseWheel);
  e.wheelDelta = delta;
  return e;
}
// The flag is not derived from kind, so callers pass a matching pair, such as TouchDown with
// TouchFlag::Down.
inline AppEvent touchEvent(AppEventKind kind, uint32_t flag, uint32_t id, int32_t x, int32_t y) {
  AppEvent e = plainEvent(kind);
  e.touch.flags = flag;
  e.touch.id = id;
  e.touch.x = x;
  e.touch.y = y;
  return e;
}

inline AppEvent joyEvent(AppEventKind kind, int32_t joystick, int32_t control, int32_t value) {
  AppEvent e = plainEvent(kind);
  e.joystick = joystick;
  e.joystickControl = control;
  e.joystickValue = value;
  return e;
}

} // namespace plat
