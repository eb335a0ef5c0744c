/*
 * Runs a lightning strike as a short chain of states. The local activation methods request the
 * warning state after a delay, and the warning's state change requests the strike, whose own state
 * change does the damage and the effects. Damage and removal happen where no client scope is
 * active, the visuals and sound where no server scope is active. Both halves read the same
 * boltPath, so a path has to be in place before the warning state begins.
 */
#include "enemies/Thunder.h"

#include <cmath>

#include "audio/Sound.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ElectroBeam.h"
#include "fx/FlashEffect.h"
#include "fx/WarningBeam.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"
#include "rpc/ThunderRPCTable.h"

QEL_REGISTER_CLASS(Thunder, Enemy, QEL_FACTORY(Thunder));

namespace ThunderFile {

constexpr float kFlashSize = 8.0f;
constexpr double kFlashDuration = 0.75;
constexpr UColor kFlashColour = 0xFF00FFFFu;
constexpr float kShakeAmplitude = 0.1f;
constexpr float kShakeDuration = 1.0f;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace ThunderFile

namespace TF = ThunderFile;

Thunder::Thunder() {
  bCountsAsEnemy = false;
  bCountsForWave = true;
}

Thunder::~Thunder() = default;

void Thunder::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // Reading goes through local copies, so a packet that fails up to this point leaves the three
  // state fields as they were. The time in the state travels as a 16-bit float and arrives
  // rounded.
  int32_t phase = state, phaseGoto = stateGoto;
  float inPhase = float(timeInState);
  packet.doVarInt(&phase);
  packet.doVarInt(&phaseGoto);
  packet.doFloat16(&inPhase);
  if (!packet.isWriting() && !packet.hasError()) {
    state = phase;
    stateGoto = phaseGoto;
    timeInState = double(inPhase);
  }
  boltPath.netSerializeState(packet);
}

void Thunder::local_onStateChange() {
  GameWorld* GC = currentGameController();
  if (state == STATE_WARNING) {
    // The beams are laid along the path: a path without segments has none.
    if (!TF::onServer() && GC && GC->effectLayer && boltPath.getSegmentCount() > 0)
      GC->effectLayer->addChild(new WarningBeam(boltPath));
    // Requested whether or not a beam was made, so the strike also follows on the server and for
    // an empty path.
    gotoState(STATE_STRIKE, kWarningTime);
    return;
  }
  if (state != STATE_STRIKE) return;
  {
    // The change runs on every side: on the server the scope sends the hits
    // to the clients.
    ClientScope client;
    if (!client.bActive) {
      strikeSpheres();
      // Set even when strikeSpheres returned early, so a thunder without a usable path still ends.
      bDead = true;
    }
  }
  if (TF::onServer() || !GC) return;
  if (GC->effectLayer) addStrikeEffects(*GC->effectLayer, GC->cameraDistance);
  GC->local_shakeScreen(TF::kShakeAmplitude, TF::kShakeDuration);
  ObstacleRules::playUnpanned(u"thunder2");
}

void Thunder::addStrikeEffects(QelBase& layer, float zoom) const {
  // Without segments the flash falls back to the thunder's own position.
  V3 end = position;
  if (boltPath.getSegmentCount() > 0) {
    layer.addChild(new ElectroBeam(boltPath));
    boltPath.evaluate(&end, nullptr, boltPath.length, false, false);
  }
  layer.addChild(new FlashEffect(EffectRules::findSkin(u"flareSmall:0"), end, TF::kFlashColour, TF::kFlashSize * zoom,
                                 1.0 / TF::kFlashDuration));
}

void Thunder::strikeSpheres() {
  GameWorld* GC = currentGameController();
  const float length = boltPath.length;
  // The negated comparison also turns away a NaN length.
  if (!GC || !(length > 0.0f) || boltPath.getSegmentCount() == 0) return;
  for (ChildIterator entry(&GC->playerHitSphereList); !entry.bAtEnd; entry.step()) {
    auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
    auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
    if (!sphere || !sphere->bEnabled || !sphere->bOnScreen) continue;
    const GameObject* owner = sphere->getOwner();
    if (owner && owner->bHarmless) continue;
    const float reach = sphere->radius + kReach;
    for (int32_t i = 0; i < kMaxSamples; ++i) {
      // Samples start at 0 and stay below the length: a length of 100 gives 0, 36 and 72. The cap
      // of 4096 samples covers 147456 units.
      const float s = float(i) * kSampleStep;
      if (!(s < length)) break;
      V3 p;
      boltPath.evaluate(&p, nullptr, s, false, false);
      const V3 d = p - sphere->center;
      if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < reach)) continue;
      const V3 c = sphere->center;
      sphere->damageOwner(this, 1, 0u, false, c.x, c.y, c.z);
      // The first sample within reach ends the search, so a sphere is hit at most once per strike.
      break;
    }
  }
}

void Thunder::local_activate(int32_t) { gotoState(STATE_WARNING, kActivationDelay); }

void Thunder::local_activateAlongPath(V3 start, V3 startHandle, V3 end, V3 endHandle) {
  boltPath.addSegment(start, startHandle);
  boltPath.addSegment(end, endHandle);
  gotoState(STATE_WARNING, kActivationDelay);
}

void Thunder::activate(int32_t unused) { RPC_Thunder_activate::call(this, unused); }

void Thunder::activateAlongPath(V3 start, V3 startHandle, V3 end, V3 endHandle) {
  RPC_Thunder_activateAlongPath::call(this, start, startHandle, end, endHandle);
}
