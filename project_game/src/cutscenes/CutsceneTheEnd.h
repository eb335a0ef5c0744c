#pragma once
// The end: the maker's line at 2 s, the title logo from 6 s to 16 s, and from
// 18 s the credits rising on their page over the scene, ending with "THE
// END"; after 28 s the scene closes once the page's last line has left it.

#include "cutscenes/Cutscene.h"

class ContextScrollingText;

class CutsceneTheEnd : public Cutscene {
 public:
  static constexpr double CREDITS_AT = 18.0;
  static constexpr double EARLIEST_CLOSE = 28.0;

  CutsceneTheEnd();

  // Null until 18 s; then a child of the cutscene, drawn last.
  ContextScrollingText* scrollingPage = nullptr;

 protected:
  void script(double t, double dt) override;
};
