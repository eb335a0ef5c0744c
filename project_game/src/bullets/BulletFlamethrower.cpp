/*
 * Moves an invisible area along a straight path, widening and weakening it as it goes. The path
 * object holds the whole motion: local_launch sets its ends, tick advances it and copies its value
 * into position, and reach and damage are worked out from its progress whenever needed. The
 * machine that decides hits then handles the end, the timed damage and the clearing of enemy
 * shots, in that order.
 */
#include "bullets/BulletFlamethrower.h"

#include <algorithm>
#include <cmath>

#include "bullets/SatelliteShot.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "rpc/BulletFlamethrowerRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletFlamethrower, Bullet, QEL_FACTORY(BulletFlamethrower));

BulletFlamethrower::BulletFlamethrower() {
  damageFlags = 2;
  bCappedDamage = true;
}

// The clamp bounds reach and damage whatever t holds; halfway along, reach is 24 and damage 400.
float BulletFlamethrower::sweepProgress() const { return std::clamp(path.t, 0.0f, 1.0f); }
float BulletFlamethrower::reach() const { return kBaseReach * (1.0f + sweepProgress()); }
int32_t BulletFlamethrower::damageAtProgress() const { return int32_t(700.0f - 600.0f * sweepProgress()); }

void BulletFlamethrower::tick(double time, double delta) {
  if (waitsForNextFrame()) return;
  path.tick(time, delta);
  position = path.value;
  updateXform();
  if (qelCore && (qelCore->debugLevel & kDebugBit)) {
    setSkin(EffectRules::findSkin(u"debugCircle:0"));
    // The scale is the diameter over the skin's width: a reach of 24 on a skin 64 wide gives 0.75.
    const float s = 2.0f * reach() / pSkin->width;
    setScale(s, s, scale.z);
  }
  // Only a server's copy decides hits; a machine without a role runs none of
  // the rules.
  if (!decidesHits()) return;
  // Marking the puff dead does not leave the tick, so the last one can still deal damage and burn
  // shots.
  if (path.t >= 1.0f) bDead = true;
  damageTimer += delta;
  if (damageTimer >= damageInterval) {
    // The excess is dropped, not carried over, so a tick deals at most one step; ticks of 0.03
    // give a step every 0.06.
    damageTimer = 0.0;
    damageStep();
  }
  burnEnemyShots();
}

void BulletFlamethrower::damageStep() {
  GameWorld* controller = currentGameController();
  if (!controller) return;
  const int32_t amount = damageAtProgress();
  const float R = reach();
  for (ChildIterator entry(&controller->enemyHitSphereList); !entry.bAtEnd; entry.step()) {
    HitSphere* sphere = liveTarget(entry.get<QelBase>());
    if (!sphere || !SatelliteShot::reaches(*sphere, position, R)) continue;
    // hitTarget is given no amount, so the damage has to be set before it.
    setDamage(amount);
    hitTarget(sphere);
  }
}

void BulletFlamethrower::burnEnemyShots() {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->enemyBulletLayer) return;
  const float R = reach();
  for (ChildIterator it(controller->enemyBulletLayer, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) {
    QelBase* child = it.get<QelBase>();
    // The class check guards the cast below, as only a Renderable has the position that is read.
    if (!child->getClass()->isKindOf(Renderable::staticClass())) continue;
    // The distance runs to the shot's position; its size does not count.
    const V3 d = static_cast<Renderable*>(child)->position - position;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < R) child->bDead = true;
  }
}

void BulletFlamethrower::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  path.netSerializeState(packet);
}

void BulletFlamethrower::local_launch(QelBase* parent, float x, float y, float angle) {
  noteLaunchFrame();
  local_construct(parent);
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  const V3 start(x, y, 0.0f);
  path.value = start;
  path.from = start;
  path.to = V3(x + kSweep * std::cos(angle), y + kSweep * std::sin(angle), 0.0f);
  path.t = 0.0f;
}

void BulletFlamethrower::local_setDamage(int32_t newDamage) { damage = newDamage; }

void BulletFlamethrower::launch(PlayerInfo* parent, float x, float y, float, float angle) {
  RPC_BulletFlamethrower_launch::call(this, parent, x, y, angle);
}
void BulletFlamethrower::setDamage(int32_t newDamage) { RPC_BulletFlamethrower_setDamage::call(this, newDamage); }

void BulletFlamethrower::launchShot(PlayerInfo* owner, V3 start, float heading, float /*speed*/) {
  launch(owner, start.x, start.y, 0.0f, heading);
}
