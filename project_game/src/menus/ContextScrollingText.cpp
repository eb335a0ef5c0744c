/*
 * Lays text out downwards from the bottom of the view and then lets it rise past the camera.
 * addLine and addHeading place labels at nextY and lower it, so the order of calls is the order of
 * appearance. Each tick moves the labels under content by velocity and derives alpha, hiding and
 * removal from their new height, using the camera's current position. Labels therefore need no
 * timers of their own.
 */
#include "menus/ContextScrollingText.h"

#include <algorithm>

#include "base/LogicalScreen.h"
#include "base/Format.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fx/EffectHooks.h"
#include "gfx/Camera.h"
#include "language/Language.h"
#include "menus/MenuItem.h"
#include "object/ChildIterator.h"

namespace {

constexpr float kScrollHalfHeight = float(kLogicalScreenHeight) / 2.0f;
// Lines fade over 128 units: in from 32 above the band's bottom, out towards its top.
constexpr float kScrollFadeSpan = 128.0f;
// Measured from the band's bottom: alpha is 0 up to 32 and full from 160, which makes the fade 128
// long.
constexpr float kScrollFadeInStart = 32.0f;
constexpr float kScrollFadeInEnd = 160.0f;
// A line is dead once it is this far above the band.
constexpr float kScrollDeadMargin = 64.0f;
constexpr double kScrollLineSpacing = 1.15;
constexpr uint32_t kScrollTextCentred = 4;
constexpr uint32_t kScrollTextLeftMiddle = 0x12;

UString scrollText(const char16_t* key) { return qel->pLanguage->getText(key); }

} // namespace

// With the camera at its starting distance the band's bottom is at -kScrollHalfHeight, so the
// first line starts where the fade-in begins, still invisible.
ContextScrollingText::ContextScrollingText() : nextY(32.0f - kScrollHalfHeight) {
  bDeleteWhenDone = true;
  camera->eye.y = -kScrollHalfHeight;
  camera->tick(0.0, 0.0);
  content = new QelBase();
  addChild(content);
}

TextLabel* ContextScrollingText::addLabel(float x, float z, const UString& text, const char16_t* font, UColor colour) {
  auto* label = new TextLabel(V3(x, nextY, z), text, MenuItem::gameFont(font), colour);
  content->addChild(label);
  // Applied at creation, so a line placed below the band is hidden before its first tick.
  fadeByHeight(*label);
  return label;
}

void ContextScrollingText::addLine(const UString& left, const UString& right) {
  UString first = left, second = right;
  if (!second.empty() && qel->pLanguage->bRightToLeft == 1) std::swap(first, second);
  FontQuad* font = MenuItem::gameFont(u"fontMedium");
  const bool bShadowCopy = EffectHooks::detail() >= 1;
  // Copy 0 is the grey one behind, copy 1 the white one in front; at low detail the loop starts at
  // 1 and makes just the white.
  for (int copy = bShadowCopy ? 0 : 1; copy < 2; ++copy) {
    const float z = copy == 0 ? 5.0f : 0.0f;
    const UColor colour = copy == 0 ? 0xFF808080u : 0xFFFFFFFFu;
    TextLabel* label;
    if (second.empty()) {
      label = addLabel(0.0f, z, first, u"fontMedium", colour);
      if (!first.empty()) label->textFlags = kScrollTextCentred;
    } else {
      // The text has six blanks between its sides and the measured part ends after three, so the
      // middle of the gap falls on x = 0. If left and three blanks measure 120, the label starts
      // at -120.
      const float w = font->measureText(false, nullptr, 0, first + u"   ").width;
      label = addLabel(-w, z, first + u"      " + second, u"fontMedium", colour);
      label->textFlags = kScrollTextLeftMiddle;
    }
    label->bShadow = false;
  }
  // A font height of 20 moves the next line down by 23.
  nextY = float(double(nextY) - double(font->fontHeight) * kScrollLineSpacing);
}

void ContextScrollingText::addHeading(const UString& text) {
  addLabel(0.0f, 10.0f, text, u"fontLarge", 0xFFC0C0C0u);
  addLabel(0.0f, 5.0f, text, u"fontLarge", 0xFF808080u);
  addLabel(0.0f, 0.0f, text, u"fontLarge", 0xFFFFFFFFu)->bShadow = false;
  nextY = float(double(nextY) - double(MenuItem::gameFont(u"fontLarge")->fontHeight) * kScrollLineSpacing);
}

void ContextScrollingText::addCredits() {
  addHeading(scrollText(u"ZARNOK"));
  addLine(scrollText(u"QUELVANECAPS"), UString());
  addLine(UString(), UString());
  addLine(scrollText(u"COPYRIGHT"), UString());
  addLine(UString(), UString());
  // The single blank is not an empty string, so these lines take the two-sided layout and line up
  // with the left column below instead of being centred.
  addLine(scrollText(u"CREDITS1A1"), u" ");
  addLine(scrollText(u"CREDITS1A2"), u" ");
  addLine(scrollText(u"CREDITS1A3"), scrollText(u"CREDITS1B"));
  addLine(scrollText(u"CREDITS2A"), scrollText(u"CREDITS2B1"));
  addLine(scrollText(u"CREDITS3A"), scrollText(u"CREDITS3B"));
  addLine(scrollText(u"CREDITS4A"), scrollText(u"CREDITS4B"));
  // The translators: the role stands beside the first filled slot only.
  bool bFirstTranslator = true;
  for (int k = 1; k <= 20; ++k) {
    const UString name = qel->pLanguage->getText(formatString(u"CREDITS5B%d", k));
    // Slots that are empty or hold "--" leave no gap in the list.
    if (name.empty() || name == u"--") continue;
    addLine(bFirstTranslator ? scrollText(u"CREDITS5A") : UString(), name);
    bFirstTranslator = false;
  }
  addLine(scrollText(u"CREDITS10A"), scrollText(u"CREDITS10B00"));
  // The thanks rows, in the table's order from the first to the last key.
  const Language& language = *qel->pLanguage;
  // The rows are walked by index, so the keys between these two must be consecutive in the table;
  // if either end is absent the thanks are left out.
  const auto first = language.keyMap.find(u"CREDITS10B01"), last = language.keyMap.find(u"CREDITS10B171");
  if (first != language.keyMap.end() && last != language.keyMap.end())
    for (int32_t key = first->second; key <= last->second; ++key) addLine(UString(), language.getTextById(key));
}

void ContextScrollingText::fadeByHeight(TextLabel& label) const {
  // Half the band's height at the camera's target, growing with the viewing distance; at a
  // distance of half the screen width it equals kScrollHalfHeight.
  const float k = kScrollHalfHeight / float(kLogicalScreenWidth / 2) * (camera->target.z - camera->eye.z);
  const float top = camera->target.y + k, bottom = camera->target.y - k;
  const float y = label.position.y;
  float a = 1.0f;
  // Halfway through either fade a is 0.5: 64 below the top, or 96 above the bottom, where (96 -
  // 32) / 128 gives alpha 127.
  if (y > top - kScrollFadeSpan) a = (top - y) / kScrollFadeSpan;
  else if (y < bottom + kScrollFadeInEnd) a = (y - (bottom + kScrollFadeInStart)) / kScrollFadeSpan;
  a = std::clamp(a, 0.0f, 1.0f);
  const uint32_t alpha = uint32_t(255.0f * a);
  label.color = (label.color & 0x00FFFFFFu) | (alpha << 24);
  label.bHidden = alpha == 0;
  // Hidden alone is not enough to remove a line, since lines waiting below the band are hidden
  // too; only passing the top by more than 64 ends one.
  if (y - kScrollDeadMargin > top) label.bDead = true;
}

void ContextScrollingText::tickContents(double time, double delta) {
  Context::tickContents(time, delta);
  // Hidden labels must be included: lines start hidden below the band and would otherwise never
  // rise into view.
  for (ChildIterator it(content, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* label = dynamic_cast<TextLabel*>(it.get<QelBase>());
    if (!label) continue;
    label->position = label->position + velocity * float(delta);
    fadeByHeight(*label);
    // A hidden line is neither drawn nor hit: its transform waits until it shows.
    if (!label->bHidden) label->updateXform();
  }
}
