/*
 * Flies the missile along a straight course that local_construct fixes once, adding to its speed
 * on every moving tick. After the move the server tests for the centre and sends explode, while
 * the other sides advance the animation and the trail.
 */
#include "weapons/SuperMissile.h"

#include <cmath>

#include "weapons/SuperExplosion.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "rpc/SuperMissileRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(SuperMissile, GameObject, QEL_FACTORY(SuperMissile));

SuperMissile::SuperMissile() : sheet(EffectRules::findSheet(u"superMissile")) {
  exhaust.width = 16.0f;
  exhaust.speed = 0.0f;
  if (Skin* first = EffectRules::frameByAge(*sheet, 0.0f)) setSkin(first);
}

bool SuperMissile::hasReachedCentre() const {
  // Squares are compared, which needs no root: at (48, 30) the sum 2304 + 900 = 3204 is below
  // 4096, so the centre counts as reached.
  if (position.x * position.x + position.y * position.y + position.z * position.z < kBlastRadius * kBlastRadius)
    return true;
  // The sign tells whether the centre still lies ahead: flying along (-1, 0) gives 100 at (100,
  // 0), but -80 at (-80, 0), which is past it.
  return headingDir.x * -position.x + headingDir.y * -position.y <= 0.0f;
}

void SuperMissile::tick(double time, double delta) {
  // Returning here also holds back the children, the trail and the explosion test for this frame.
  if (launchFrame >= 0 && qelCore && qelCore->frameNumber == launchFrame) return;
  // Speed grows before the move, so the step uses the new value: from 25 with delta 0.1 it becomes
  // 40 and the missile moves 4 units.
  speed += acceleration * float(delta);
  position += headingDir * (speed * float(delta));
  updateXform();
  {
    ClientScope client;
    if (!client.bActive && !bDead && hasReachedCentre()) {
      explode();
      bDead = true;
    }
  }
  {
    ServerScope server;
    if (!server.bActive) animate(time, delta);
  }
  QelBase::tick(time, delta);
}

void SuperMissile::animate(double time, double delta) {
  animPhase = EffectRules::wrapPhase(float(double(animPhase) + double(kAnimationRate) * delta));
  if (Skin* frame = EffectRules::frameByAge(*sheet, animPhase)) setSkin(frame);
  exhaust.nozzle = local2world(V3(-kTrailOffset, 0.0f, 0.0f));
  // Half a turn from the heading, so the exhaust streams backwards.
  exhaust.direction = heading + EffectRules::kPi;
  exhaust.speed = speed;
  exhaust.tick(time, delta);
}

void SuperMissile::render() {
  exhaust.render();
  GameObject::render();
}

void SuperMissile::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
  // A speed that is no number (a peer's) starts the flight again.
  if (!packet.isWriting() && !std::isfinite(speed)) speed = kStartSpeed;
}

void SuperMissile::local_construct(QelBase* owner, V3 at) {
  if (!SuperExplosion::place(*this, owner, at)) return;
  // From (0, 200) this gives -pi/2 and the course (0, -1). At the centre itself the angle is 0,
  // and the first moving tick on the server finds the blast radius reached.
  const float a = std::atan2(0.0f - position.y, 0.0f - position.x);
  heading = a;
  headingDir = V3(std::cos(a), std::sin(a), 0.0f);
  rotation.z = a;
  updateXform();
  exhaust.nozzle = position;
}

void SuperMissile::local_explode() { SuperExplosion::explode(*this, true); }

void SuperMissile::construct(PlayerInfo* owner, V3 at) { RPC_SuperMissile_construct::call(this, owner, at); }
void SuperMissile::explode() { RPC_SuperMissile_explode::call(this); }
