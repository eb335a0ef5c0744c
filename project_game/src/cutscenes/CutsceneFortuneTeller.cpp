#include "cutscenes/CutsceneFortuneTeller.h"

#include <cmath>

#include "cutscenes/CutsceneSprite.h"

CutsceneFortuneTeller::CutsceneFortuneTeller() : sheet(cutsceneSheet(u"fortuneTeller")) {
  setSkin(cutsceneFrame(sheet, 0));
}

void CutsceneFortuneTeller::tick(double time, double step) {
  setSkin(cutsceneFrame(sheet, int64_t(std::floor(time)) % 2));
  updateXform();
  tickChildren(time, step);
}
