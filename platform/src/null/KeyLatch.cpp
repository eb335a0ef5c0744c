#include "null/KeyLatch.h"

#include <algorithm>
#include <iterator>

namespace plat {

void KeyLatch::set(uint8_t code, bool isDown) {
  if (down(code) == isDown) return;
  if (++pending_[code] > kMostPending) pending_[code] = uint8_t(pending_[code] - 2);
}

void KeyLatch::read(uint8_t (&state)[kKeyboardStateSize]) {
  for (int code = 0; code < kKeyboardStateSize; ++code) {
    if (pending_[code] > 0) {
      shown_[code] = !shown_[code];
      --pending_[code];
    }
    if (shown_[code]) state[code] = 0x80;
  }
}

void KeyLatch::clear() {
  std::fill(std::begin(shown_), std::end(shown_), false);
  std::fill(std::begin(pending_), std::end(pending_), uint8_t(0));
}

} // namespace plat
