#pragma once
// A progress bar: a frame skin of a picture sheet with, over it, the share of
// the fill skin that the value gives, cut from the fill picture rather than
// squeezed. A horizontal bar fills from the left edge, a vertical one from the
// bottom. The loading screen, the head-up display and the game set-up screen
// feed it every frame.

#include <cstdint>

#include "gfx/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
 public:
  // The skins by their index in the sheet; a negative frame skin draws none.
  // The value starts at 0.
  ProgressBar(Texture* sheet, int frameSkinIndex, int fillSkinIndex, bool bVertical);
  // Deletes the fill and its quad.
  ~ProgressBar() override;

  // The value clamped to 0..1 (a value that is not a number counts as 0); the
  // fill quad is cut to that share of the fill skin's picture.
  void setValue(float value);
  // The frame, then the fill in the bar's colour; nothing with bNoRender.
  void render() override;
  // The fill takes the bar's world transform as its parent transform.
  void updateXform() override;

  Texture* pSheet = nullptr;
  int32_t fillSkinIndex = 0;
  bool bVertical = false;
  float value = 0.0f;
  Renderable fill;

 private:
  Quad* fillQuad() const;
};
