#include "fonts/FontGDI.h"

FontGDI::FontGDI(int pixelHeight, float scaleX, float scaleY, float scaleZ, const UString& faceName)
    : pixelHeight(pixelHeight), scale{scaleX, scaleY, scaleZ}, faceName(faceName) {}
