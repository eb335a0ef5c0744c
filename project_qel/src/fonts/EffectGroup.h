#pragma once
// A message area: a fixed place on the screen where a text is shown for a
// while and goes away by itself. Showing a text replaces the one shown before.
// In a left-to-right language the area can animate its text letter by letter
// (TextLineObject): the letters nearest the middle of their line come first
// and leave last. Otherwise the text is shown as text labels that fade in and
// out over a second each. Texts are word-wrapped to wrapWidth, their lines
// 1.25 x the font's height apart, and placed at textPosition by the
// placement flags 0x04, 0x08, 0x10 and 0x20.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class FontQuad;

class EffectGroup : public QelBase {
 public:
  // Wraps to the logical screen's width; marks itself dead when empty. The
  // font is not owned.
  EffectGroup(FontQuad* font, const V3& textPosition, bool bAnimateLetters, uint32_t textFlags);
  ~EffectGroup() override;

  // Removes the shown text (last letter first), then shows this one for
  // duration seconds; an empty text only clears the area.
  void showText(const UString& text, double duration);
  // The normal tick; then, with bRemoveWhenEmpty and nothing shown, the dead flag.
  void tick(double time, double delta) override;

  float wrapWidth = 0.0f;
  bool bRemoveWhenEmpty = true;
  FontQuad* pFont = nullptr;
  V3 textPosition;
  bool bAnimateLetters = false;
  uint32_t textFlags = 0;

 private:
  // The letters of one run, from pen position x on; returns the pen position after them.
  float addLetters(const UString& text, UColor colour, float x, float y, float lineCentre, float lineWidth,
                   double duration);
};
