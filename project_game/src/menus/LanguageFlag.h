#pragma once
// The flag of one language on the language screen, a skin of the sheet
// "languageFlags" (flag k is skin 2k), with its highlight (skin 2k + 1) as the
// child glow: half clear, full while the pointer is over the flag. A touch or
// click that goes down on it makes its language the engine's defaultLanguage
// and asks the top screen to close. Keyboard navigation stops on it.

#include <cstdint>

#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class LanguageFlag : public Renderable, public FocusPointSource {
 public:
  // Fatal ("Assertion failed.") when the sheet has no flag of that index.
  LanguageFlag(int languageIndex, int flagIndex);
  ~LanguageFlag() override;

  // Hover from the screen's mouse position; the glow's alpha; the choice.
  void tick(double time, double delta) override;
  // The flag's position as a cursor point of its screen while it can be focused.
  void getFocusPoint(V3& point, int index) override;
  // Places the flag and its glow.
  void placeAt(const V3& point);

  bool bFocusable = true;
  int32_t languageIndex = 0;
  bool bHovered = false;
  Renderable* glow = nullptr;
};
