#pragma once
// The flag of one language on the language screen: its skin of the flag sheet,
// the highlighted one while the pointer is over it. Choosing it makes the
// language the engine's defaultLanguage and asks the screen to close.

#include "gfx/Renderable.h"

class Context;
class Skin;

class LanguageFlag : public Renderable {
 public:
  LanguageFlag(int language, Skin* flag, Skin* highlighted, Context* screen);

  // Shows the highlighted skin while the event dispatcher's pointer is over it.
  void tick(double time, double delta) override;
  // A click chooses the language.
  bool onEvent(const Event& event) override;
  void choose();

  int language = 0;
  Skin* pFlag = nullptr;
  Skin* pHighlighted = nullptr;
  Context* pScreen = nullptr;
};
