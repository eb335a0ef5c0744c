/*
 * Shows a single sprite on its way to the sun, with its flight and growth set up in the
 * constructor and carried on by the sprite's tick. The script only adds the caption and the
 * ending.
 */
#include "cutscenes/CutscenePlanetEarthDone4.h"

#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneSprite.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"

CutscenePlanetEarthDone4::CutscenePlanetEarthDone4() {
  musicStream = findMusic(u"musicVillain");
  sceneLayer->addChild(new StarfieldBackground(false));
  CutsceneEarthPieces::addSun(*sceneLayer, V3(), 3.0f, 4.0f);
  villain = new CutsceneSprite();
  villain->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), 0));
  villain->baseScale.x = -1.0f;
  // Must come before moveTo, which starts from the mover's current value. On a 1280 by 720 screen
  // this is (-384, 108).
  villain->setPositionNow(V3(float(-0.6 * double(screenW() / 2)), float(0.3 * double(screenH() / 2)), 0.0f));
  villain->moveTo(V3(), 1.0f / 12.0f, 3);
  villain->scaleFactor.set(0.75f);
  startMove(villain->scaleFactor, 1.0f, 1, 0.1f);
  villain->updateXform();
  sceneLayer->addChild(villain);
}

void CutscenePlanetEarthDone4::script(double, double) {
  if (due(5.1)) showCaption(text(u"CUTSCENEPLANETEARTHDONE4X1"), 5.0);
  if (due(11.1)) setFadeTarget(1.0f);
  if (due(12.1)) close();
}
