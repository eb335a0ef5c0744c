#pragma once
// One line of text with a bitmap font at a position, optionally with a drop
// shadow, that can wait, fade in, stay, fade out and then remove itself. Menus,
// message boxes, the HUD, overlays and cutscenes use it for captions, hints,
// counters and timed messages. It has no registered class of its own (it
// reports Renderable's); its colour and position are the Renderable's, and its
// fades write only the alpha of that colour.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class FontQuad;

class TextLabel : public Renderable {
 public:
  // The shadow's offset from the label.
  static constexpr V3 SHADOW_OFFSET{0.0f, -2.0f, 0.0f};

  // Callers set the timing, flags and switches afterwards as needed. The font
  // is not owned.
  TextLabel(const V3& position, const UString& text, FontQuad* font, UColor colour);
  ~TextLabel() override;

  // Counts the delay down, then the age up to the duration, fading the alpha
  // in and out (unless both fades are 0 or less); once the age has reached the
  // duration the label marks itself dead when bRemoveWhenDone. Children are
  // not ticked.
  void tick(double time, double step) override;
  // Nothing while switched off (bNoRender), during the delay or once the age
  // has reached the duration; otherwise the text, with a black shadow whose
  // alpha is a quarter of the label's.
  void render() override;

  bool bRemoveWhenDone = true;
  bool bShadow = true;
  double delay = 0.0;
  double duration = 999999.0;
  double fadeIn = 0.0;
  double fadeOut = 0.0;
  int32_t textFlags = 5;
  FontQuad* font = nullptr;
  UString text;
  double age = 0.0;

 private:
  void setAlpha(uint32_t alpha);
};
