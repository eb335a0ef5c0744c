/*
 * Keeps a working text and a caret beside the caller's bound string. While bEditing is false, each
 * tick copies the bound string in; while it is true, keys change the working text alone until
 * commit writes it out. The caption is made anew in every tick.
 */
#include "editor/TextBox.h"

#include <algorithm>

#include "editor/GUItheme.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "plat/KeyCodes.h"

namespace text_box {

constexpr int32_t kStyleEditBox = 7;
constexpr int32_t kWidth = 100;
constexpr char16_t kReturn = 13;
constexpr char16_t kBackspace = 8;
constexpr uint32_t kCaptionFlags = 18;
const UString kCut = u"...";

}  // namespace text_box

TextBox::TextBox(GUItheme* theme) : GUIitem(theme, text_box::kStyleEditBox) {
  captionLocation = CAPTION_INSIDE_LEFT;
  setSize(text_box::kWidth, theme->itemHeight);
}

TextBox::~TextBox() = default;

void TextBox::setText(const UString& newText) {
  text = newText;
  caret = std::clamp(caret, 0, int32_t(text.size()));
}

void TextBox::tick(double time, double delta) {
  GUIitem::tick(time, delta);
  if (!bEditing && pBoundText) setText(*pBoundText);
  if (hasFocus()) {
    // Each phase lasts an eighth of a second: time 0.30 gives 2, even, and 0.40 gives 3, odd.
    const bool bEven = int64_t(time * 8.0) % 2 == 0;
    caption = captionWithCaret(bEven ? kCaretGlyphOn : kCaretGlyphOff);
  } else {
    caption = text;
  }
}

UString TextBox::captionWithCaret(char16_t caretGlyph) {
  UString shown = text;
  shown.insert(size_t(caret), 1, caretGlyph);
  if (!pFont) return shown;
  const int32_t inner = width - 2 * pTheme->captionGap;
  auto fits = [&](const UString& s) { return pFont->measureText(false, nullptr, text_box::kCaptionFlags, s).width <= inner; };
  if (fits(shown)) return shown;
  // Drop characters from the front, never the caret itself.
  for (size_t start = 1; start <= size_t(caret); ++start) {
    UString cut = text_box::kCut + shown.substr(start);
    if (fits(cut) || start == size_t(caret)) return cut;
  }
  return shown;
}

void TextBox::commit() {
  bEditing = false;
  if (pBoundText) *pBoundText = text;
  // Sent after the write, so that a listener reads the new value, and also when the text has not
  // changed.
  deliverOwnEvent(EVENT_VALUE_CHANGED);
}

bool TextBox::onEvent(const Event& event) {
  switch (event.type) {
    case EVENT_FOCUS_GAINED:
      bEditing = true;
      caret = int32_t(text.size());
      return true;
    case EVENT_FOCUS_LOST:
      commit();
      return true;
    case EVENT_KEY:
      return onKey();
    default:
      return QelBase::onEvent(event);
  }
}

bool TextBox::onKey() {
  using namespace text_box;
  QelInput& input = *qel->pQelInput;
  const int key = input.getTypedKey();
  const char16_t ch = input.typedChar;
  // Key codes are tested before the plain character branch, so that Tab or Escape is not inserted
  // as text.
  if (key == plat::KEY_DELETE) {
    setText(UString(1, kDeletedGlyph));
    commit();
  } else if (key == plat::KEY_LEFT) {
    caret = std::max(caret - 1, 0);
  } else if (key == plat::KEY_RIGHT) {
    caret = std::min(caret + 1, int32_t(text.size()));
  } else if (key == plat::KEY_ESCAPE) {
    if (pBoundText) setText(*pBoundText);
  } else if (ch == kReturn || key == plat::KEY_NUMPADENTER || key == plat::KEY_TAB) {
    commit();
  } else if (ch == kBackspace) {
    if (!text.empty() && caret > 0) {
      text.erase(size_t(caret - 1), 1);
      --caret;
    }
  } else if (ch != 0) {
    text.insert(size_t(caret), 1, ch);
    ++caret;
  }
  return true;
}
