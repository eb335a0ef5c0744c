/*
 * Edits its own copy of a string and hands it to the target. While hovered, tick applies at most
 * one typed character, calls onCharTyped and then commits, so an override can adjust text before
 * the target receives it.
 */
#include "menus/TextField.h"

#include <cstdint>

#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCaret = u'_';

} // namespace

TextField::TextField(const V3& position, UString* target, int32_t maxLength_, const UString& caption,
                     const UString& hint)
    : MenuItem(position, caption, hint),
      allowedChars(defaultAllowedChars()),
      text(target ? *target : UString()),
      maxLength(maxLength_),
      pTarget(target) {}

TextField::~TextField() = default;

UString TextField::defaultAllowedChars() {
  UString chars;
  for (char16_t c = u'!'; c <= u'}'; ++c) chars += c == u'`' ? u'\'' : c;
  chars += u' ';
  return chars;
}

void TextField::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  if (bDisabled || !bHovered) {
    bCaretOn = false;
    return;
  }
  const char16_t ch = qel->pQelInput->typedChar;
  if (ch == kBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (ch != 0) {
    // The signed 64-bit comparison makes a negative maxLength accept nothing instead of turning
    // into a huge unsigned limit.
    if (int64_t(text.size()) < int64_t(maxLength) && allowedChars.find(ch) != UString::npos) text += ch;
    onCharTyped();
  }
  commit();
  // The caret changes every eighth of a second: on at time 0.1, off at 0.2.
  bCaretOn = int64_t(time * 8.0) % 2 == 0;
}

void TextField::onCharTyped() {}

void TextField::commit() {
  // Skips the copy when the field's target is its own text.
  if (pTarget && pTarget != &text) *pTarget = text;
}

void TextField::renderValue(const V3& at) {
  if (!pFont) return;
  const UString withCaret = text + kCaret;
  const float fit = fitScale(withCaret);
  // Measured with the caret even while it is off, so the text does not shift as it blinks.
  const int32_t halfWidth = int32_t(pFont->measureText(false, nullptr, 18, withCaret).width * 0.5f);
  Renderable placer;
  placer.position = V3(at.x - float(halfWidth), at.y, at.z);
  placer.rotation = rotation;
  placer.scale = scale * fit;
  placer.color = currentColour;
  placer.updateXform();
  pFont->drawText(&placer, 18, bCaretOn ? withCaret : text);
}
