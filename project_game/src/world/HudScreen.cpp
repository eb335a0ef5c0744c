/*
 * Finds a messenger's slot by searching a small table, so number 9 gives slot 3.
 */
#include "world/HudScreen.h"

namespace {

constexpr int32_t kMessengerNumbers[HudScreen::MESSENGER_COUNT] = {1, 2, 3, 9};

} // namespace

int32_t HudScreen::messengerSlot(int32_t messenger) {
  for (int32_t i = 0; i < MESSENGER_COUNT; ++i)
    if (kMessengerNumbers[i] == messenger) return i;
  return -1;
}
