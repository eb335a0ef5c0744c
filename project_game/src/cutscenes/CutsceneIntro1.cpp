/*
 * Plays captions, pointer bubbles and a marker at fixed times over the galaxy, then fades and
 * closes. The script keeps no state of its own and leaves it to due() when a step runs.
 */
#include "cutscenes/CutsceneIntro1.h"

#include "cutscenes/CutsceneIntroPieces.h"
#include "ingame/WarningStrip.h"

namespace {
// A point given from the screen's bottom left corner.
V3 fromCorner(float x, float y) {
  // On an 800 by 600 screen the corner point (138, 143) becomes (-262, -157).
  return V3(x - float(Cutscene::screenW() / 2), y - float(Cutscene::screenH() / 2), 0.0f);
}
} // namespace

CutsceneIntro1::CutsceneIntro1() {
  constructWithGalaxy();
  musicStream = findMusic(u"musicTheme");
}

void CutsceneIntro1::script(double, double) {
  if (due(4.5)) showCaption(text(u"CUTSCENEINTRO1X1"), 3.0);
  if (due(8.5)) showCaption(text(u"CUTSCENEINTRO1X2"), 3.0);
  if (due(9.5)) CutsceneIntroPieces::addPointerBubble(*sceneLayer, fromCorner(138, 143), text(u"CUTSCENEINTRO1X3"), 2.5);
  if (due(12.5)) CutsceneIntroPieces::addPointerBubble(*sceneLayer, fromCorner(148, 163), text(u"CUTSCENEINTRO1X4"), 2.5);
  if (due(15.5)) CutsceneIntroPieces::addPointerBubble(*sceneLayer, fromCorner(128, 133), text(u"CUTSCENEINTRO1X5"), 2.5);
  if (due(20.5)) {
    sceneLayer->addChild(new WarningStrip(fromCorner(153, 141), 0xff0080ffu, UString(), 40.0f));
    // Back at the spot of the first bubble, 15 units left of the marker.
    CutsceneIntroPieces::addPointerBubble(*sceneLayer, fromCorner(138, 143), text(u"CUTSCENEINTRO1X6"), 3.0);
  }
  if (due(23.5)) setFadeTarget(1.0f);
  if (due(25.5)) close();
}
