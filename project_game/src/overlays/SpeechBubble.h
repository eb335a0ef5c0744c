#pragma once
// The framed text that characters say: a stretchable frame with a
// word-wrapped, centred text inside, shown for a while. The frame grows to
// the right of and above the bubble's position (to the left under a negative
// x scale, while the text stays readable). Once its time runs out a bubble
// with bRemoveWhenDone marks itself dead for its parent to release.

#include <cstdint>

#include "base/Owned.h"
#include "base/UString.h"
#include "world/TextBubble.h"

class FontQuad;
class FrameSkin;
class TextLine;

class SpeechBubble : public TextBubble {
 public:
  static constexpr UColor TEXT_COLOUR = 0xff00a8f0u;
  static constexpr UColor ALTERNATE_TEXT_COLOUR = 0xffff00ffu;
  static constexpr UColor SHADOW_COLOUR = 0x40000000u;

  // The frame picture frameStyle (frameStyle + 2 in the alternate look) of
  // "gui-game-speechBubble"; hidden until the first text.
  SpeechBubble(int frameStyle, bool bAlternate);
  ~SpeechBubble() override;

  // Shows the text for that many seconds (0 or less: a tenth of a second a
  // character, at least 2.5), wrapped to maxWidth (0 or less: a third of the
  // display width) less the margins; a word wider than that draws the text
  // smaller, so that the bubble keeps to maxWidth. An empty text hides the
  // bubble at once and keeps the old layout.
  void setText(const UString& text, float maxWidth, double seconds) override;

  // The children's tick; the time left runs down.
  void tick(double time, double step) override;
  // Nothing once the time is out; else the shadow (with the graphics' shadow
  // option), the frame and the text, line by line.
  void render() override;

  FrameSkin* getFrame() const;

  int frameStyle;
  bool bRemoveWhenDone = true;
  FontQuad* font = nullptr;
  Owned<TextLine> textBlock;
  // The text's drawn size: below 1 when a word is wider than the room.
  float textScale = 1.0f;
  UColor textColour;
  double timeLeft = 0.0;

 private:
  void renderText();
};
