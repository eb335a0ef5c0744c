#pragma once
// A progress bar: the background skin of a picture sheet with, over it, the
// share of the fill skin that the value gives; a horizontal bar fills from
// the left, a vertical one from the bottom. The fill is cut, not squeezed.

#include "gfx/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
 public:
  // The skins by their index in the sheet; a negative background skin draws
  // none. The value starts at 0.
  ProgressBar(Texture* sheet, int backgroundSkin, int fillSkin, bool bVertical);
  ~ProgressBar() override;

  // The value clamped to 0..1 (a value that is not a number counts as 0).
  void setValue(float value);
  // The background, then the fill over it; nothing with bNoRender.
  void render() override;

  float value = 0.0f;
  bool bVertical = false;
  // Drawn over the background: a child of the bar, with the cut fill.
  Renderable* pFill = nullptr;
  // The cut copy of the fill skin, owned by pFill; nullptr when the fill skin
  // is not a plain quad (then it is drawn whole).
  Quad* pFillClip = nullptr;
};
