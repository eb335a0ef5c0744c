/*
 * Plays the arrival at Earth from one clock, with the constructor setting up a scene whose view
 * and ship both start far to the left. The script then brings ship and camera in over the same ten
 * seconds and runs the dialogue. In the swarm window it spawns puppets in pairs into puppetGroup
 * and steers the whole group itself, so a puppet's place and size come from its progress and the
 * ship's current position.
 */
#include "cutscenes/CutscenePlanetEarthArrive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundGroup.h"
#include "audio/SoundSlot.h"
#include "base/Easing.h"
#include "base/GameRandom.h"
#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneMorbletPuppet.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/BlendCamera.h"
#include "gfx/Renderable.h"
#include "ingame/StarfieldBackground.h"
#include "object/ChildIterator.h"
#include "world/PictureItem.h"

namespace {
constexpr float EARTH_ARRIVE_PI = std::numbers::pi_v<float>;
// An entry holds its start second, text key, length in seconds and kind. 13.1 + 5.0 = 18.1, so the
// captions follow one another without a gap.
constexpr Cutscene::ScriptLine EARTH_ARRIVE_LINES[] = {
    {9.1, u"CUTSCENEPLANETEARTHARRIVE1", 3.0, Cutscene::LINE_SAY},
    {13.1, u"CUTSCENEPLANETEARTHARRIVE2", 5.0, Cutscene::LINE_CAPTION},
    {18.1, u"CUTSCENEPLANETEARTHARRIVE3", 4.0, Cutscene::LINE_CAPTION},
    {22.1, u"CUTSCENEPLANETEARTHARRIVE4", 6.0, Cutscene::LINE_CAPTION},
    {29.1, u"CUTSCENEPLANETEARTHARRIVE5", 6.0, Cutscene::LINE_SAY},
};
// Earth's centre: (w/2/2, h/2/4).
V3 earthArriveCentre() { return V3(float(Cutscene::screenW() / 2 / 2), float(Cutscene::screenH() / 2 / 4), 0.0f); }
} // namespace

CutscenePlanetEarthArrive::CutscenePlanetEarthArrive() {
  const float halfW = float(screenW() / 2);
  // Without hyperspace the starfield keeps its initial style, 4.
  sceneLayer->addChild(new StarfieldBackground(false));
  darkCorona = CutsceneEarthPieces::addDarkenedSun(*sceneLayer);
  auto* earth = new Renderable();
  earth->setSkin(cutsceneFrame(cutsceneSheet(u"planets"), 3));
  const V3 earthAt = earthArriveCentre();
  earth->setPosition(earthAt.x, earthAt.y, earthAt.z);
  earth->updateXform();
  sceneLayer->addChild(earth);
  puppetGroup = sceneLayer->addChild(new QelBase());
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  // The ship starts at -3 half-widths and the camera at -2, so the ship enters from the left of
  // the view.
  speaker->setPositionNow(V3(-3.0f * halfW, 50.0f, 0.0f));
  speaker->thrust.set(1.0f);
  blendCamera()->setPosition(V3(-2.0f * halfW, 0.0f, blendCamera()->eye.z));
}

void CutscenePlanetEarthArrive::spawnPuppet(float volume) {
  const float a = 2.0f * EARTH_ARRIVE_PI * gameRandomFloat();
  const float d = 80.0f * gameRandomFloat();
  auto* puppet = new CutsceneMorbletPuppet(earthArriveCentre() + V3(d * std::cos(a), d * std::sin(a), 0.0f));
  // The rate lies between 0.75 / 15 = 0.05 and 1 / 15, so the full way takes 15 to 20 seconds.
  puppet->rate = (0.75 + 0.25 * double(gameRandomFloat())) / 15.0;
  puppet->rotation.z = 0.25f * EARTH_ARRIVE_PI * gameRandomFloat() - EARTH_ARRIVE_PI / 8.0f;
  puppetGroup->addChild(puppet);
  // These two values are drawn before the early return below, so they are used up even when there
  // is no pluck to play.
  const float frequency = 0.5f + 0.3f * gameRandomFloat();
  const float x = float(screenW() / 2) * gameRandomFloat();
  auto* plucks = dynamic_cast<SoundGroup*>(qel->pResourceManager->find(true, u"morbletPlucks"));
  if (!plucks || plucks->sounds.getChildCount() == 0) return;
  // The pluck plays out on its own, unfaded.
  SoundSlot slot;
  slot.play(plucks->pick(), V3(x, 0.0f, 0.0f), volume, 0.0, frequency);
  slot.letGo();
}

void CutscenePlanetEarthArrive::script(double t, double dt) {
  const float quarterH = float(screenH() / 2 / 4);
  if (due(0.1)) {
    speaker->moveTo(V3(0.0f, -quarterH, 0.0f), 0.1f, 3);
    addCamera(V3(float(screenW() / 2 / 4), 0.0f, 0.0f), 3, 10.0);
  }
  if (due(9.1)) startMove(speaker->thrust, 0.25f, 3, 1.0f);
  playLines(EARTH_ARRIVE_LINES);
  if (t >= SWARM_START && t < SWARM_END) {
    // Rises from 0 to 1 across the window and serves as the plucks' volume: at 29.6 s it is 7.5 /
    // 15 = 0.5.
    const float f = float((t - SWARM_START) / 15.0);
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
      // Resetting to zero drops the overshoot: with steps of 0.04 s a pair comes every 0.12 s, not
      // every 0.1 s.
      spawnTimer = 0.0;
      spawnPuppet(f);
      spawnPuppet(f);
    }
    const V3 target = speaker->getPosition();
    // Runs after the spawning, so new puppets are placed and scaled in the tick they appear. The
    // pointers are used unchecked, so the group must hold nothing but puppets.
    for (ChildIterator it(puppetGroup, 0); !it.bAtEnd; it.step()) {
      auto* puppet = it.get<CutsceneMorbletPuppet>();
      puppet->progress = std::min(1.0f, puppet->progress + float(puppet->rate * dt));
      const float p = puppet->progress;
      // Squaring keeps the puppets small for long: halfway along they have a quarter of their
      // size.
      puppet->scale = V3(p * p, p * p, 1.0f);
      puppet->basePosition = ease(puppet->homePosition, target, 2, p);
    }
  }
  if (due(36.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(38.1)) close();
}
