#pragma once
// A page of text lines that rise through a view tilted from below, fading in
// at the bottom of the screen and out at its top, like a crawl receding into
// space: the intro's story and the credits list. The page never closes by
// itself; its owner decides.

#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"
#include "object/QelBase.h"

class TextLabel;

class ContextScrollingText : public Context {
 public:
  // Deleted when done; the camera at y = -H/2, still looking at the origin
  // from half the screen width in front of the plane.
  ContextScrollingText();

  // One line at nextY in the medium font, then nextY moves down by 1.15 line
  // heights. Empty right: left centred (a blank line when both are empty);
  // else "left      right" with left ending three blanks left of the centre
  // line (sides swapped in a right-to-left language). At high detail a grey
  // copy 5 units behind comes first.
  void addLine(const UString& left, const UString& right);
  // Three labels of the large font at z = 10, 5 and 0, then nextY moves down
  // by 1.15 of its line heights.
  void addHeading(const UString& text);
  // The credits list from the language table.
  void addCredits();

  // The children, then every line moves by velocity x delta; its alpha follows
  // its height in the visible band, and a line above the band is marked dead.
  void tickContents(double time, double delta) override;

  // Parent of every line label, in the order added; a child of the page.
  QelBase* content = nullptr;
  V3 velocity{0.0f, 20.0f, 0.0f};
  float nextY = 0.0f;

 private:
  TextLabel* addLabel(float x, float z, const UString& text, const char16_t* font, UColor colour);
  // The label's alpha (and hidden state) from its height in the band.
  void fadeByHeight(TextLabel& label) const;
};
