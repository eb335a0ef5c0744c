/*
 * Darkens Earth a little each tick while the dialogue plays, then turns the ship and sends it off.
 * Earth's colour depends on the clock alone; the other steps are single events through due(). The
 * constructor keeps the pointers to Earth and the ship because the script goes on changing both.
 */
#include "cutscenes/CutsceneIntro5.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "gfx/BlendCamera.h"
#include "gfx/Renderable.h"
#include "world/PictureItem.h"

CutsceneIntro5::CutsceneIntro5() {
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  CutsceneIntroPieces::addSun(*sceneLayer, 1.5f, 2.0f);
  darkCorona = CutsceneIntroPieces::addDarkCorona(*sceneLayer, 2.0f, 0xff000000u);
  earth = CutsceneIntroPieces::addEarth(*sceneLayer, blendCamera()->eye.z);
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(float(screenW() / 2) - 75.0f, 50.0f, 0.0f));
  speaker->thrust.set(0.25f);
}

void CutsceneIntro5::script(double t, double) {
  const double p = std::clamp((t - 1.0) / 34.0, 0.0, 1.0);
  // Grey is 127 at 18 s and about 30 at the close, so Earth never turns fully black.
  const auto grey = uint32_t(std::floor(255.0 - 255.0 * p));
  earth->color = 0xff000000u | (grey << 16) | (grey << 8) | grey;
  if (due(2.0)) showCaption(text(u"CUTSCENEINTRO5X1"), 4.0);
  if (due(7.0)) say(true, text(u"CUTSCENEINTRO5X2"), 4.0);
  if (due(12.0)) showCaption(text(u"CUTSCENEINTRO5X3"), 4.0);
  if (due(17.0)) {
    say(true, text(u"CUTSCENEINTRO5X4"), 2.0);
    startMove(speaker->rotation, 0.98f * std::numbers::pi_v<float>, 6, 1.0f);
  }
  if (due(21.0)) showCaption(text(u"CUTSCENEINTRO5X5"), 4.0);
  if (due(26.0)) {
    say(true, text(u"CUTSCENEINTRO5X6"), 4.0);
    startMove(speaker->thrust, 1.0f, 3, 1.0f);
    speaker->moveTo(V3(0.0f, 100.0f, 0.0f), 0.25f, 2);
    // Halving the scale during the move makes the ship seem to fly away from the viewer.
    startMove(speaker->scale, 0.5f, 2, 0.25f);
  }
  if (due(29.0)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(31.0)) close();
}
