#pragma once
// The keys of one source (the script, the system's keyboard) as the keyboard
// table shows them: every press and every release reaches a read, one change
// per key and read, so that a key tapped between two reads is down at the
// first and up at the next, however short the tap.

#include <cstdint>

#include "plat/Input.h"

namespace plat {

class KeyLatch {
 public:
  // A key goes down or up; a change to the state it already has is none.
  void set(uint8_t code, bool down);
  // Marks 0x80 in state for every key this read shows down, and moves each
  // key on by one of its changes not read yet.
  void read(uint8_t (&state)[kKeyboardStateSize]);
  // Every key up, nothing left to read.
  void clear();
  // The key's state after all its changes.
  bool down(uint8_t code) const { return shown_[code] != ((pending_[code] & 1) != 0); }

 private:
  // At most this many changes wait for reads; beyond it a press and its
  // release are dropped together, so the key still ends where it is.
  static constexpr uint8_t kMostPending = 4;
  bool shown_[kKeyboardStateSize] = {};
  uint8_t pending_[kKeyboardStateSize] = {};
};

} // namespace plat
