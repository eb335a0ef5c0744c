#include "ingame/ContextHud.h"

#include "fonts/EffectGroup.h"
#include "fonts/FontQuad.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(ContextHud, Context, QEL_FACTORY(ContextHud));

namespace {

constexpr int32_t kMessengerNumbers[ContextHud::MESSENGER_COUNT] = {1, 2, 3, 9};
// The message boards, from the top: the titles above the middle, the tips low.
const V3 kMessengerPlaces[ContextHud::MESSENGER_COUNT] = {
    {0.0f, 120.0f, 0.0f}, {0.0f, 60.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, -150.0f, 0.0f}};
constexpr uint32_t kCentred = FontQuad::FLAG_CENTRED | FontQuad::FLAG_MIDDLE_OF_CELL;

}  // namespace

int32_t ContextHud::messengerSlot(int32_t messenger) {
  for (int32_t i = 0; i < MESSENGER_COUNT; ++i)
    if (kMessengerNumbers[i] == messenger) return i;
  return -1;
}

void ContextHud::addNotice(std::unique_ptr<HudElement> notice) { notices.push_back(std::move(notice)); }

void ContextHud::showMessage(int32_t slot, const UString& text, double duration) {
  if (slot < 0 || slot >= MESSENGER_COUNT) return;
  Messenger& m = messengers[size_t(slot)];
  m.text = text;
  m.duration = duration;
  m.shownAt = localTime;
  FontQuad* f = GameServices::get().gameFont(u"fontMedium");
  if (!m.area && f) {
    m.area = new EffectGroup(f, kMessengerPlaces[size_t(slot)], true, kCentred);
    m.area->bRemoveWhenEmpty = false;
    messengerAreas.addChild(m.area);
  }
  if (m.area) m.area->showText(text, duration);
}

UString ContextHud::shownText(int32_t slot) const {
  if (slot < 0 || slot >= MESSENGER_COUNT) return UString();
  const Messenger& m = messengers[size_t(slot)];
  return localTime - m.shownAt < m.duration ? m.text : UString();
}

void ContextHud::tickContents(double time, double step) {
  Context::tickContents(time, step);
  messengerAreas.tick(time, step);
}

void ContextHud::renderContents() {
  Context::renderContents();
  messengerAreas.render();
}
