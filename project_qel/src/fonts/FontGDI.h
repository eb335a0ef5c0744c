#pragma once
// The engine's own system font, as far as the engine object uses it: created
// with a pixel height, a scale and a face name. Its rasterising and drawing
// come with the fonts' own implementation.

#include "base/UString.h"
#include "object/QelBase.h"

class FontGDI : public QelBase {
 public:
  FontGDI(int pixelHeight, float scaleX, float scaleY, float scaleZ, const UString& faceName);

  int pixelHeight = 0;
  float scale[3] = {};
  UString faceName;
};
