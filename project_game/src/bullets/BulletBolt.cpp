/*
 * Moves straight enemy shots, tests them against ship spheres and plays their frames. A launch
 * only stores speed, boltScale and color; netPostReplicate later turns boltScale into the scale
 * that tick reads for its reach. Each tick moves first, then runs the enemy rules, and animates
 * only where hits are not decided.
 */
#include "bullets/BulletBolt.h"

#include "base/Logger.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "rpc/BulletBoltRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletBolt, Bullet, QEL_FACTORY(BulletBolt));

const BulletBolt::Variant BulletBolt::variants[6] = {
    {"BulletBolt", nullptr, nullptr},        {"BulletBolt", nullptr, nullptr},
    {"BulletBolt", nullptr, nullptr},        {"BulletBolt3", u"bulletBolt3", nullptr},
    {"BulletBolt4", u"bulletBolt4", nullptr}, {"BulletBolt5", u"bulletBolt5", nullptr},
};

template class BulletVariant<BulletBolt, 3>;
template class BulletVariant<BulletBolt, 4>;
template class BulletVariant<BulletBolt, 5>;

BulletBolt::BulletBolt() : framePhase(EffectRules::random()) { setSkin(EffectRules::findSkin(u"debugGroup:0")); }

void BulletBolt::applyVariant(const Variant& variant) {
  frameSheet = frameSheetNamed(variant.frameSheet);
  frameRate = kFrameRate;
}

Texture* BulletBolt::frameSheetNamed(const char16_t* name) {
  Texture* sheet = EffectRules::findSheet(name);
  if (sheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s'.", name);
  return sheet;
}

// With 4 skins and phase 0.6, 4 x 0.6 = 2.4 picks skin 2. The sheet must not be empty, or the
// index would be invalid.
Skin* BulletBolt::frameOf(const Texture& sheet, float phase) {
  const int32_t n = int32_t(sheet.skins.size());
  return sheet.skins[size_t(frameOfPhase(n, phase, n - 1))];
}

bool BulletBolt::hasFrames(const Texture* sheet) {
  if (sheet) return true;
  if (!bNoRender) {
    QEL_LOG(u"WARNING: bolt %d of class %s has no picture sheet; it draws nothing.", objectUID,
            getClass()->name);
    // The flag also marks the warning as given, so later ticks return false without logging again.
    bNoRender = true;
  }
  return false;
}

void BulletBolt::tick(double, double delta) {
  flyStraight(speed, delta);
  // The reach uses the scale after replication: a scale of 1.5 gives 12.
  const float reach = kReachPerScale * scale.x;
  if (runEnemyRules([&](const HitSphere& s) { return s.sweepContains(position, reach); })) return;
  if (!decidesHits()) animate(delta);
}

void BulletBolt::animate(double dt) {
  // At rate 4 a step of 0.05 s adds 0.2, so phase 0.9 becomes 1.1 and wraps to 0.1.
  framePhase = wrapPhase(float(double(framePhase) + double(frameRate) * dt));
  if (!hasFrames(frameSheet)) return;
  Skin* frame = frameOf(*frameSheet, framePhase);
  if (frame != pSkin) setSkin(frame);
}

void BulletBolt::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // Derived classes append their own fields after these, so the order here is part of their layout
  // too.
  packet.doFloat16(&speed);
  packet.doFloat16(&boltScale);
  packet.doU32(&color);
}

void BulletBolt::netPostReplicate() {
  GameObject::netPostReplicate();
  scale.x = boltScale;
  scale.y = boltScale;
  updateXform();
}

void BulletBolt::local_launch(V3 at, float angle, float newSpeed, float newScale, UColor colour) {
  launchStraight(at.x, at.y, angle);
  speed = newSpeed;
  boltScale = newScale;
  color = colour;
}

void BulletBolt::launch(V3 at, float angle, float newSpeed, float newScale, UColor colour) {
  RPC_BulletBolt_launch::call(this, at, angle, newSpeed, newScale, colour);
}
