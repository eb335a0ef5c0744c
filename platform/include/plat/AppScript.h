#pragma once
// Scripts of input events for headless runs: plain text, one event a line,
// "#" starts a comment, and each line begins with the number of the loop step
// (from 1) before which its event is delivered:
//
//   20 key down 0x43        DirectInput key code 1-255, decimal or 0x hex; "key up" releases it
//   30 char 65              one typed UTF-16 unit, 1-65535
//   40 mouse move 400 240   client pixels
//   41 mouse down 0 400 240 button 0 left, 1 right, 2 middle; also "mouse up"
//   50 wheel -120
//   60 touch down 7 40000 24000   contact id, screen position in hundredths of a pixel;
//                                 also "touch move" and "touch up"
//   70 focus lost           and "focus gained"
//   90 close                the window's close request
//   95 joy 1 axis x -32768  a scripted joystick (1-4): raw axis position, x or y,
//                           -32768..32767
//   96 joy 1 button 0 down  button 0-31 of that joystick; also "up"
//
// A joystick is attached (plat/Input.h) as the script is read, in the order in
// which the script first names it, so that it is there when the input
// service enumerates its devices; its events set its state at their step and
// never reach the window's queue.
//
// Every number may be written in decimal or in 0x hex.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/App.h"

namespace plat {

struct ScriptedEvent {
  uint32_t frame = 0;
  AppEvent event;
  bool operator==(const ScriptedEvent&) const = default;
};

struct ScriptError {
  int line = 0;          // 1-based number of the malformed line
  std::string message;   // what is wrong with it
};

// Parses a whole script. On success the events are in delivery order (by
// frame, lines of one frame in file order). On the first malformed line it
// returns false with that line's number and the reason.
bool parseAppScript(std::string_view text, std::vector<ScriptedEvent>& events, ScriptError& error);

} // namespace plat
