#pragma once
// A notice of the HUD: a title and a subtitle shown in a colour and a font.
// So far it only holds what the notice shows; the HUD's notice list keeps
// them in the order they were given.

#include <cstdint>

#include "base/UString.h"

class FontQuad;

class HudElement {
 public:
  HudElement(const UString& title, const UString& subtitle, uint32_t colour, FontQuad* font);

  UString title;
  UString subtitle;
  uint32_t colour;
  FontQuad* font;
};
