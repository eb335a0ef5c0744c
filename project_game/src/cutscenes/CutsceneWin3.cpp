/*
 * Tells the scene through positions counted in half screen widths, so that ship, stand and camera
 * keep their spacing at any screen width. The constructor puts the camera to the left of the ship;
 * script then moves both towards the stand and later sends the camera on alone. The times depend
 * on each other: a camera move has to end before the cue that counts on its final view.
 */
#include "cutscenes/CutsceneWin3.h"

#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/SpaceBurgerActor.h"
#include "gfx/BlendCamera.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"
#include "overlays/SpeechBubble.h"

namespace {
// CUTSCENEWIN3X5 is not in this table because script shows it in its own bubble. Captions may
// overlap speech, as at 32.1.
constexpr Cutscene::ScriptLine WIN3_LINES[] = {
    {21.1, u"CUTSCENEWIN3X1", 3.0, Cutscene::LINE_SAY},     {25.1, u"CUTSCENEINTRO2X3", 4.0, Cutscene::LINE_SAY},
    {29.1, u"CUTSCENEINTRO2X4", 3.0, Cutscene::LINE_SAY},   {32.1, u"CUTSCENEWIN3X2", 4.0, Cutscene::LINE_CAPTION},
    {32.1, u"CUTSCENEINTRO2X5", 3.0, Cutscene::LINE_SAY},   {35.1, u"CUTSCENEINTRO2X6", 3.0, Cutscene::LINE_SAY},
    {36.1, u"CUTSCENEWIN3X3", 4.0, Cutscene::LINE_CAPTION}, {39.1, u"CUTSCENEINTRO2X7", 3.0, Cutscene::LINE_SAY},
    {40.1, u"CUTSCENEWIN3X4", 4.0, Cutscene::LINE_CAPTION}, {50.1, u"CUTSCENEWIN3X6", 4.0, Cutscene::LINE_CAPTION},
};
} // namespace

CutsceneWin3::CutsceneWin3() {
  const double halfW = double(screenW() / 2);
  sceneLayer->addChild(new StarfieldBackground(false));
  auto* stand = new SpaceBurgerActor();
  stand->setPosition(float(2.25 * halfW), 0.0f, 0.0f);
  stand->updateXform();
  sceneLayer->addChild(stand);
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(float(0.75 * halfW), 0.0f, 0.0f));
  speaker->thrust.set(1.0f);
  BlendCamera* cam = blendCamera();
  cam->setPosition(V3(-float(screenW() / 2), 0.0f, cam->eye.z));
}

void CutsceneWin3::script(double, double) {
  const float halfW = float(screenW() / 2);
  if (due(0.1)) {
    speaker->moveTo(V3(2.0f * halfW - 75.0f, -50.0f, 0.0f), 0.05f, 4);
    addCamera(V3(2.0f * halfW, 0.0f, 0.0f), 3, 20.0);
  }
  if (due(16.1)) startMove(speaker->thrust, 0.25f, 3, 0.25f);
  // Ends at 36.1 + 10.0 = 46.1, just when the bubble appears.
  if (due(36.1)) addCamera(V3(4.0f * halfW, 0.0f, 0.0f), 6, 10.0);
  playLines(WIN3_LINES);
  if (due(46.1)) {
    auto* bubble = new SpeechBubble(0, false);
    // With a half width of 400 the camera rests at 1600, so the view's left edge is 1200 and the
    // bubble stands at 1205.
    bubble->setPosition(3.0f * halfW + 5.0f, speaker->getPosition().y + 20.0f, 0.0f);
    bubble->setText(text(u"CUTSCENEWIN3X5"), 0.0f, 4.0);
    sceneLayer->addChild(bubble);
    playNamedSound(u"speechBeep", 1.0f);
  }
  if (due(54.1)) fadeOutMusic();
  if (due(58.1)) close();
}
