#pragma once
// The keys of one source (the script, the system's keyboard) as the keyboard
// table shows them: a key that went down since the last read is down at this
// read, even when it came up again before it, so that a key tapped between
// two reads is down at the first and up at the next, however short the tap.

#include <cstdint>

#include "plat/Input.h"

namespace plat {

class KeyLatch {
 public:
  // A key goes down or up; a change to the state it already has is none.
  void set(uint8_t code, bool down);
  // Marks 0x80 in state for every key down now or pressed since the last read.
  void read(uint8_t (&state)[kKeyboardStateSize]);
  // Every key up, no press left to read.
  void clear();

 private:
  bool down_[kKeyboardStateSize] = {};
  bool pressed_[kKeyboardStateSize] = {};  // went down since the last read
};

} // namespace plat
