#include "ingame/HudElement.h"

HudElement::HudElement(const UString& title, const UString& subtitle, uint32_t colour, FontQuad* font)
    : title(title), subtitle(subtitle), colour(colour), font(font) {}
