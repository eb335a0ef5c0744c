/*
 * Pans and enlarges one wide picture by recomputing its place and scale from the clock each tick,
 * with captions laid over it.
 */
#include "cutscenes/CutsceneIntro3.h"

#include <algorithm>

#include "cutscenes/CutsceneSprite.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"

namespace {
constexpr double PAN_SECONDS = 25.0;
} // namespace

CutsceneIntro3::CutsceneIntro3() {
  musicStream = findMusic(u"musicVillain");
  closeUp = new Renderable();
  closeUp->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCloseUp"), 0));
  sceneLayer->addChild(closeUp);
}

void CutsceneIntro3::script(double t, double dt) {
  // The pan runs on the clock as of the previous tick.
  const float p = float(std::clamp((t - dt) / PAN_SECONDS, 0.0, 1.0));
  // Without a skin the screen's own width is used, which makes a zero and the pan stand still.
  const int32_t skinWidth = closeUp->pSkin ? int32_t(closeUp->pSkin->width) : screenW();
  const float a = float((skinWidth - screenW()) / 2);
  // With a picture 800 wider than the screen, x starts at 400 and is 200 at p = 0.5. The close at
  // 23.1 s comes at p of about 0.92, short of -400.
  closeUp->setPosition(a * (1.0f - 2.0f * p * p), 0.0f, 0.0f);
  const float s = 1.0f + 0.2f * p * p;
  closeUp->scale = V3(s, s, 1.0f);
  closeUp->updateXform();
  if (due(2.1)) showCaption(text(u"CUTSCENEINTRO3X1"), 4.0);
  if (due(6.1)) showCaption(text(u"CUTSCENEINTRO3X2"), 4.0);
  if (due(10.1)) showCaption(text(u"CUTSCENEINTRO3X3"), 6.0);
  if (due(18.1)) showCaption(text(u"CUTSCENEINTRO3X4"), 4.0);
  if (due(22.1)) setFadeTarget(1.0f);
  if (due(23.1)) close();
}
