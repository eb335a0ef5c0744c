/*
 * Builds scenery for the cutscenes: each function creates an object, sets it up and appends it to
 * the given layer, so the order of calls is the order of the children. Those that return a pointer
 * do so for callers that animate the object later. The pointer bubble also plays its sound at
 * once, so it belongs in a script step and not in a constructor.
 */
#include "cutscenes/CutsceneIntroPieces.h"

#include "bullets/Sun.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "ingame/StarfieldBackground.h"
#include "overlays/SpeechBubble.h"
#include "world/PictureItem.h"

namespace {
Skin* corona() { return cutsceneFrame(cutsceneSheet(u"godcorona2"), 0); }
constexpr float DARK_CORONA_SPIN = 0.1f;
constexpr float EARTH_DEPTH = -100.0f;
constexpr float EARTH_DROP = 4.0f;
} // namespace

void CutsceneIntroPieces::addStarfield(QelBase& layer) {
  auto* stars = new StarfieldBackground(false);
  stars->setStyle(0);
  layer.addChild(stars);
}

void CutsceneIntroPieces::addSun(QelBase& layer, float sunScale, float coronaScale) {
  // Sun takes the corona scale before the sun scale, the reverse of the parameters here, and both
  // are floats, so a swap would compile.
  layer.addChild(new Sun(V3(0.0f, 0.0f, 0.0f), 0xffffffffu, corona(), coronaScale, 0x80ff8000u, sunScale));
}

void CutsceneIntroPieces::addSunAt(QelBase& layer, V3 p, uint32_t colour, float sunScale, float coronaScale,
                                   uint32_t coronaColour) {
  layer.addChild(new Sun(p, colour, corona(), coronaScale, coronaColour, sunScale));
}

PictureItem* CutsceneIntroPieces::addDarkCorona(QelBase& layer, float scale, uint32_t colour) {
  auto* dark = new PictureItem(corona(), DARK_CORONA_SPIN, 1.0);
  dark->scale = V3(scale, scale, 1.0f);
  dark->color = colour;
  dark->updateXform();
  layer.addChild(dark);
  return dark;
}

Renderable* CutsceneIntroPieces::addEarth(QelBase& layer, float cameraZ) {
  auto* earth = new Renderable();
  earth->setSkin(cutsceneFrame(cutsceneSheet(u"earth"), 0));
  // Widens the half-height for the greater distance: cameraZ = 500 gives 1.2, and a 600-high
  // screen puts y at -364. cameraZ must not be zero.
  const float f = (cameraZ - EARTH_DEPTH) / cameraZ;
  earth->setPosition(0.0f, -float(Cutscene::screenH() / 2) * f - EARTH_DROP, EARTH_DEPTH);
  earth->updateXform();
  layer.addChild(earth);
  return earth;
}

CutsceneSpaceship* CutsceneIntroPieces::addShip(QelBase& layer) {
  auto* ship = new CutsceneSpaceship();
  layer.addChild(ship);
  return ship;
}

void CutsceneIntroPieces::addPointerBubble(QelBase& layer, V3 p, const UString& text, double seconds) {
  auto* bubble = new SpeechBubble(1, false);
  bubble->setPosition(p.x, p.y, p.z);
  bubble->setText(text, 0.0f, seconds);
  layer.addChild(bubble);
  Cutscene::playNamedSound(u"pop", 1.0f);
}
