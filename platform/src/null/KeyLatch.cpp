/*
 * Keeps two flags for each key, down now and pressed since the last read, so that a tap already
 * over is still reported once.
 */
#include "null/KeyLatch.h"

#include <algorithm>
#include <iterator>

namespace plat {

void KeyLatch::set(uint8_t code, bool down) {
  if (down && !down_[code]) pressed_[code] = true;
  down_[code] = down;
}

void KeyLatch::read(uint8_t (&state)[kKeyboardStateSize]) {
  for (int code = 0; code < kKeyboardStateSize; ++code) {
    // Other bytes keep their values, so several sources can mark one table.
    if (down_[code] || pressed_[code]) state[code] = 0x80;
    pressed_[code] = false;
  }
}

void KeyLatch::clear() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(pressed_), std::end(pressed_), false);
}

} // namespace plat
