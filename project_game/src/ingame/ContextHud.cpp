#include "ingame/ContextHud.h"

#include "fonts/EffectGroup.h"
#include "fonts/FontQuad.h"
#include "ingame/WarningStrip.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(ContextHud, Context, QEL_FACTORY(ContextHud));

namespace {

// The message boards, from the top: the titles above the middle, the tips low.
const V3 kMessengerPlaces[ContextHud::MESSENGER_COUNT] = {
    {0.0f, 120.0f, 0.0f}, {0.0f, 60.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, -150.0f, 0.0f}};
constexpr uint32_t kCentred = FontQuad::FLAG_CENTRED | FontQuad::FLAG_MIDDLE_OF_CELL;

}  // namespace

void ContextHud::addNotice(std::unique_ptr<HudElement> notice) { notices.push_back(std::move(notice)); }

void ContextHud::addNotice(const UString& title, const UString& subtitle, uint32_t colour) {
  addNotice(std::make_unique<HudElement>(title, subtitle, colour, GameServices::get().gameFont(u"fontMedium")));
}

V3 ContextHud::getTouchPoint(TouchButton button) const {
  switch (button) {
    case TOUCH_BUTTON_PAUSE: return touchPointA;
    case TOUCH_BUTTON_MISSILE: return touchPointB;
    case TOUCH_BUTTON_FIRE: return touchPointC;
  }
  return V3();
}

Renderable* ContextHud::makeWarningStrip(V3 position, float radius, bool bSafeZone) {
  return bSafeZone ? WarningStrip::makeSafeZone(position, radius) : WarningStrip::makeDangerZone(position, radius);
}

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
