/*
 * Reuses the Morblet's movement and look, changing its figures in the constructor and its attack
 * in local_attack. Both eggs share one angle and one speed, so they stay level and keep their
 * distance in flight.
 */
#include "enemies/MorbletEggLayer.h"

#include <cmath>

#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "net/NetRole.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "rpc/MorbletEggLayerRPCTable.h"
#include "world/CreateByClass.h"
#include "world/GameWorld.h"
#include "world/LaidEgg.h"

QEL_REGISTER_CLASS(MorbletEggLayer, Morblet, QEL_FACTORY(MorbletEggLayer));

namespace {

constexpr float kEggLayerRelease = 10.0f;

} // namespace

MorbletEggLayer::MorbletEggLayer() {
  // These assignments run after the Morblet constructor and replace its defaults before health and
  // points are computed from them.
  hitPitch = -0.2f;
  minFireSeparation = 5.0;
  maxFireSeparation = 50.0;
  healthBase = 125;
  healthPerPlanet = 125;
  pointsBase = 1500;
  pointsPerPlanet = 150;
}

MorbletEggLayer::~MorbletEggLayer() = default;

void MorbletEggLayer::local_attack(V3 at, int32_t) {
  GameWorld* controller = currentGameController();
  const float up = controller ? controller->backgroundDirection.value : InterpolatedValue::HALF_PI;
  const float a1 = up + InterpolatedValue::PI;
  // A quarter turn from the drop direction a1. With up = pi/2 and bodyScale 1, down is (0, -10)
  // and across is (-10, 0), so the eggs start at (10, -10) and (-10, -10) from the given point.
  const float a2 = up + InterpolatedValue::HALF_PI;
  const float p = controller ? controller->waveProgress : 0.0f;
  // Drawn once before the loop; a draw per egg would give the two different speeds.
  const float speed = 50.0f + (THEROLE ? THEROLE->netRandom.getF(50.0f + 150.0f * p) : 0.0f);
  const V3 down = V3(std::cos(a1), std::sin(a1), 0.0f) * (kEggLayerRelease * bodyScale);
  const V3 across = V3(std::cos(a2), std::sin(a2), 0.0f) * (kEggLayerRelease * bodyScale);
  for (float i : {-1.0f, 1.0f}) {
    auto* egg = createByClass<LaidEgg>(GameClass::Egg5);
    if (!egg) continue;
    auto* object = dynamic_cast<QelBase*>(egg);
    if (ReplicationRole::current) ReplicationRole::current->registerObject(object);
    egg->launch(at + down + across * i, a1, speed, 1.0f, true);
    object->sendNetPostReplicate();
    object->sendNetPostReplicateLate();
    if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendAddChild(object);
  }
  // Placed after the loop, so the pair makes one sound.
  if (auto* sound = dynamic_cast<Sound*>(qelCore && qelCore->pResourceManager
                                             ? qelCore->pResourceManager->find(false, u"eggDrop")
                                             : nullptr))
    playSoundAt(sound, at, 0.0f, 0.5f);
}
