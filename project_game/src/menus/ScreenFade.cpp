#include "menus/ScreenFade.h"

void ScreenFade::tick(double time, double delta) {
  const float move = RATE * float(delta);
  if (level < targetLevel) level = level + move < targetLevel ? level + move : targetLevel;
  else if (level > targetLevel) level = level - move > targetLevel ? level - move : targetLevel;
  Renderable::tick(time, delta);
}

void ScreenFade::render() {}
