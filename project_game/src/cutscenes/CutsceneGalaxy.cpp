/*
 * Puts up a still picture once, then has each tick compare the clock with nextGlintTime, so a tick
 * adds at most one glint however long its step was.
 */
#include "cutscenes/CutsceneGalaxy.h"

#include "base/GameRandom.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneGlint.h"
#include "cutscenes/CutsceneSprite.h"

CutsceneGalaxy::CutsceneGalaxy() {
  auto* picture = new Renderable();
  picture->setSkin(cutsceneFrame(cutsceneSheet(u"galaxy"), 0));
  picture->updateXform();
  addChild(picture);
}

void CutsceneGalaxy::tick(double time, double step) {
  QelBase::tick(time, step);
  if (time <= nextGlintTime) return;
  if (nextGlintTime != 0.0) {
    // The first draw goes to y and the second to x; r2 = 0.75 puts x at 1.5 half-widths.
    const float r1 = gameRandomFloat();
    const float r2 = gameRandomFloat();
    const float x = (6.0f * r2 - 3.0f) * float(Cutscene::screenW() / 2);
    const float y = (6.0f * r1 - 3.0f) * float(Cutscene::screenH() / 2);
    addChild(new CutsceneGlint(V3(x, y, 0.0f)));
  }
  nextGlintTime = time + 0.1 + 0.4 * double(gameRandomFloat());
}
