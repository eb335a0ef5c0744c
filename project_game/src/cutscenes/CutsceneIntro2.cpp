/*
 * Lays out a wide stage once and then moves the ship and the camera across it. The sun and its
 * dark cover sit at the origin, the burger stand lies to the right, and the camera starts to the
 * left. Single events in the script go through due(), while the dark corona's size is recomputed
 * from the clock in each tick of two time windows.
 */
#include "cutscenes/CutsceneIntro2.h"

#include <algorithm>
#include <numbers>

#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/SpaceBurgerActor.h"
#include "gfx/BlendCamera.h"
#include "world/PictureItem.h"

namespace {
// 1 - (1 - p)^2 with p = (t - from) / seconds clamped to [0, 1].
double easedOut(double t, double from, double seconds) {
  // One second into a 4 s ease p is 0.25 and the result 1 - 0.75 * 0.75 = 0.4375.
  const double p = std::clamp((t - from) / seconds, 0.0, 1.0);
  return 1.0 - (1.0 - p) * (1.0 - p);
}
} // namespace

CutsceneIntro2::CutsceneIntro2() {
  const float half = float(screenW() / 2);
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  CutsceneIntroPieces::addSun(*sceneLayer, 1.5f, 2.0f);
  // Scale 0 keeps the corona from showing until the script grows it at 49.1 s.
  darkCorona = CutsceneIntroPieces::addDarkCorona(*sceneLayer, 0.0f, 0xff000000u);
  CutsceneIntroPieces::addEarth(*sceneLayer, blendCamera()->eye.z);
  auto* burger = new SpaceBurgerActor();
  burger->setPosition(2.25f * half, 0.0f, 0.0f);
  burger->updateXform();
  sceneLayer->addChild(burger);
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(half, 0.0f, 0.0f));
  blendCamera()->setPosition(V3(-half, 0.0f, blendCamera()->eye.z));
}

void CutsceneIntro2::script(double t, double) {
  const float half = float(screenW() / 2);
  auto setCoronaScale = [this](double s) {
    darkCorona->scale = V3(float(s), float(s), 1.0f);
    darkCorona->updateXform();
  };
  if (due(0.1)) {
    // With a half-width of 400 the ship stops at x = 725 and the camera at 800, with the stand at
    // 900.
    speaker->moveTo(V3(2.0f * half - 75.0f, -50.0f, 0.0f), 0.04f, 4);
    addCamera(V3(2.0f * half, 0.0f, 0.0f), 6, 25.0);
  }
  if (due(5.1)) showCaption(text(u"CUTSCENEINTRO2X1"), 3.0);
  if (due(14.1)) showCaption(text(u"CUTSCENEINTRO2X2"), 5.0);
  if (due(22.1)) startMove(speaker->thrust, 0.25f, 3, 0.25f);
  if (due(26.1)) say(true, text(u"CUTSCENEINTRO2X3"), 4.0);
  if (due(30.1)) say(true, text(u"CUTSCENEINTRO2X4"), 3.0);
  if (due(33.1)) say(true, text(u"CUTSCENEINTRO2X5"), 3.0);
  if (due(36.1)) say(true, text(u"CUTSCENEINTRO2X6"), 3.0);
  if (due(39.1)) say(true, text(u"CUTSCENEINTRO2X7"), 4.0);
  if (due(45.1)) showCaption(text(u"CUTSCENEINTRO2X8"), 3.0);
  // Needs a window and not due(), since the scale changes every tick. It is 6 at 51.1 s and ends
  // just under 8.
  if (t >= 49.1 && t < 53.1) setCoronaScale(8.0 * easedOut(t, 49.1, 4.0));
  if (due(53.1)) showCaption(text(u"CUTSCENEINTRO2X9"), 3.0);
  if (due(57.1)) say(true, text(u"CUTSCENEINTRO2X10"), 2.0);
  if (due(60.1)) showCaption(text(u"CUTSCENEINTRO2X11"), 4.0);
  if (due(64.1)) showCaption(text(u"CUTSCENEINTRO2X12"), 4.0);
  if (due(68.1)) say(true, text(u"CUTSCENEINTRO2X13"), 2.0);
  if (due(70.1)) showCaption(text(u"CUTSCENEINTRO2X14"), 2.0);
  if (due(72.1)) {
    say(true, text(u"CUTSCENEINTRO2X15"), 2.0);
    startMove(speaker->rotation, std::numbers::pi_v<float>, 6, 0.5f);
  }
  // Must start from the 8 reached above or the corona would jump; at 77.1 s it is 3.5, and it
  // settles near 2.
  if (t >= 75.1 && t < 79.1) setCoronaScale(8.0 - 6.0 * easedOut(t, 75.1, 4.0));
  if (due(75.1)) {
    startMove(speaker->thrust, 1.0f, 3, 0.25f);
    // CutsceneIntro5 starts with its ship at this point and its corona at scale 2, so a change
    // here breaks that match.
    speaker->moveTo(V3(half - 75.0f, 50.0f, 0.0f), 0.1f, 6);
    addCamera(V3(0.0f, 0.0f, 0.0f), 6, 10.0);
  }
  if (due(80.1)) showCaption(text(u"CUTSCENEINTRO2X16"), 3.0);
  if (due(83.1)) showCaption(text(u"CUTSCENEINTRO2X17"), 3.0);
  if (due(86.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(87.1)) close();
}
