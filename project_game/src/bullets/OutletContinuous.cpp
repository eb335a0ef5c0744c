/*
 * Runs a continuous beam mounted on a player's ship. On the side that decides hits, server_onFire
 * searches the sector, picks one sphere, applies the impact and sends setTarget when the choice
 * changes. The other sides keep target and bFiring from the calls, and tickLook turns them into
 * beam, flares and sound. setup has to come first, since it brings the owner and the mount.
 * position is the mount in the ship's coordinates, so the muzzle is worked out again from the ship
 * at each use.
 */
#include "bullets/OutletContinuous.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/Format.h"
#include "bullets/BeamVisual.h"
// The call table of the outlets names the three beam classes too.
#include "bullets/OutletBeam.h"
#include "bullets/OutletLightning.h"
#include "bullets/OutletPlasma.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "gfx/QelGraphics.h"
#include "gfx/VertexBuffer.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "plat/Gfx.h"
#include "rpc/OutletsRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

QEL_REGISTER_CLASS(OutletContinuous, BulletOutlet, QEL_FACTORY(OutletContinuous));

namespace {

constexpr float kNoCandidate = 99999.0f;
constexpr double kSoundFade = 0.25;
constexpr int32_t kLinearEasing = 1;
constexpr float kWobbleRate = 20.0f;
// The engine's debug bit that shows the beams' sectors.
constexpr int32_t kDebugSectors = 0x100;
constexpr float kSectorReach = 400.0f;
constexpr UColor kSectorApex = 0x2000FFFFu;
constexpr UColor kSectorEdge = 0x40FFFFFFu;

// Gives null when there is no resource manager or the resource is no Sound; playSound accepts that
// and does nothing.
Sound* soundNamed(const char16_t* name) {
  if (!qelCore || !qelCore->pResourceManager) return nullptr;
  return dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name));
}

V3 along(float angle) { return V3(std::cos(angle), std::sin(angle), 0.0f); }

// Inside the visible play field: left and top included, right and bottom not.
bool onPlayfield(const GameWorld::Rect& r, const V3& p) {
  return r.left <= p.x && p.x < r.right && r.bottom < p.y && p.y <= r.top;
}

// Of the nearest target A and the nearest obstacle B, the one the beam from
// the muzzle meets: B when it lies across the line to A, ahead of the muzzle
// and not beyond A (or holds the muzzle).
HitSphere* choose(HitSphere* a, HitSphere* b, const V3& muzzle) {
  if (!b) return a;
  if (!a) return b;
  const V3 toA = a->center - muzzle;
  const float lengthA = toA.length();
  const V3 u = toA / lengthA;
  const float angle = std::atan2(toA.y, toA.x);
  const V3 e = b->center - muzzle;
  const float r = b->radius;
  // t is how far along the line to A the centre of B lies. With A 100 away and a radius of 10 for
  // B, a t below -10 or above 110 leaves A as the choice.
  const float t = dot(e, u);
  if (t < -r || t > r + lengthA) return a;
  // Here the muzzle is inside B, so B is met first whatever the direction.
  if (t < r && lengthSquared(e) < r * r) return b;
  if (t < 0.0f) return a;
  // The distance of B's centre from the line, measured along its perpendicular; B blocks the beam
  // when this is less than its radius.
  const float p = std::fabs(dot(e, along(angle + std::numbers::pi_v<float> / 2.0f)));
  return p < r ? b : a;
}

bool isFinite(float v) { return std::isfinite(v); }

} // namespace

OutletContinuous::OutletContinuous() : wobble(kWobbleRate, kLinearEasing, false), target(this) {}

OutletContinuous::~OutletContinuous() {
  soundSlot.stop(kSoundFade);
  target.set(nullptr);
}

// The side that decides hits shows nothing, so the trace in server_onFire and the look in tickLook
// do not run on the same side.
bool OutletContinuous::isShownHere() { return !decidesHits(); }

HitSphere* OutletContinuous::targetSphere() const { return dynamic_cast<HitSphere*>(target.get()); }

// Takes ownership of visual: it becomes a child where the game is shown and is deleted elsewhere.
// Damage flags and sounds are set on both sides, before that split.
void OutletContinuous::makeLook(uint32_t damageBits, const char16_t* miss, const char16_t* hit, BeamVisual* visual,
                                const char16_t* flareSkin, UColor flareColour) {
  damageFlags = damageBits;
  missSound = soundNamed(miss);
  hitSound = soundNamed(hit);
  if (!isShownHere()) {
    delete visual;
    return;
  }
  beamVisual = visual;
  addChild(beamVisual);
  Renderable** flares[] = {&startFlare, &endFlare};
  for (Renderable** flare : flares) {
    *flare = new Renderable();
    (*flare)->setSkin(EffectRules::findSkin(flareSkin));
    (*flare)->color = flareColour;
    addChild(*flare);
  }
}

void OutletContinuous::impactWithGlints(HitSphere* sphere, V3 at, UColor glintColour) {
  Bullet::local_impact(sphere, at);
  if (!isShownHere() || EffectHooks::detail() < 1) return;
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::glints, 2, at, 50.0f, 75.0f, 0.0f,
                                                      EffectRules::kTwoPi, glintColour, 2.0));
}

void OutletContinuous::tick(double time, double delta) {
  // Between lives the owner has no ship: the outlet only ticks its children.
  if (PlayerShip* ship = ownerShip()) {
    // The heading follows the ship in each tick, so the outlet turns with it without any call
    // being sent.
    heading = angleOffset + ship->heading;
    headingDir = along(heading);
    if (isShownHere()) tickLook(*ship, time, delta);
  }
  QelBase::tick(time, delta);
}

void OutletContinuous::tickLook(PlayerShip& ship, double time, double delta) {
  wobble.tick(time, delta);
  // The flares flicker between a quarter and the whole of their size: strength 1 and flareScale 2
  // give 1.5 to 6.
  const float w = intensity * 3.0f * flareScale * (0.25f + 0.75f * EffectRules::random());
  if (beamVisual) beamVisual->bNoRender = !bFiring;
  if (startFlare) startFlare->bNoRender = !bFiring;
  // The end flare starts each tick hidden and is shown again further down only if there is a
  // target, so it cannot stay behind at an old contact point.
  if (endFlare) endFlare->bNoRender = true;
  const V3 muzzle = ship.local2world(position);
  if (startFlare) {
    startFlare->position = muzzle;
    startFlare->setScale(w, w, 1.0f);
    startFlare->updateXform();
  }
  const float width = widthFollowsIntensity != 0.0f ? intensity : 1.0f;
  const HitSphere* sphere = targetSphere();
  float length = 0.0f;
  float angle = heading;
  if (sphere) {
    const V3 d = sphere->center - muzzle;
    // The beam ends on the sphere's surface, not at its centre.
    length = d.length() - sphere->radius;
    angle = std::atan2(d.y, d.x);
    // A new jitter value is drawn only once the last one has been reached, which keeps the arch
    // moving smoothly between draws.
    if (wobble.t >= 1.0f) {
      // A mount off the centre line jitters to its own side only.
      float q = 2.0f * EffectRules::random() - 1.0f;
      if (position.y > 0.0f) q = EffectRules::random() - 1.0f;
      else if (position.y < 0.0f) q = EffectRules::random();
      wobble.setTarget(q, 0.0f);
    }
    if (beamVisual) beamVisual->setBeam(length, wobble.value, true);
  } else if (const GameWorld* controller = currentGameController()) {
    // Without a target the beam runs from the muzzle along the heading to the edge of the wide
    // visible rectangle.
    length = (controller->visibleRectWide.edgePointFrom(muzzle, heading) - muzzle).length();
    if (beamVisual) beamVisual->setBeam(length, 0.0f, false);
  } else if (beamVisual) {
    beamVisual->setBeam(0.0f, 0.0f, false);
  }
  if (beamVisual) {
    beamVisual->position = muzzle;
    beamVisual->rotation = V3(0.0f, 0.0f, angle);
    // The length is already in the visual's shape, so x keeps scale 1 and just the width is
    // scaled.
    beamVisual->setScale(1.0f, width, 1.0f);
    beamVisual->updateXform();
  }
  if (sphere) {
    if (endFlare) {
      endFlare->bNoRender = false;
      endFlare->position = muzzle + along(angle) * length;
      endFlare->setScale(w, w, 1.0f);
      endFlare->updateXform();
    }
    soundSlot.updatePan(sphere->center);
    return;
  }
  soundSlot.updatePan(ship.position);
  // A lost target switches the sound back to the miss sound.
  if (soundSlot.pChannel && hitSound && playingSound == hitSound) playSound(missSound);
}

void OutletContinuous::render() {
  GameObject::render();
  if (!qelCore || !(qelCore->debugLevel & kDebugSectors) || !isShownHere() || !beamVisual) return;
  const PlayerShip* ship = ownerShip();
  if (!ship) return;
  const float turn = angleOffset + ship->heading;
  const V3 at = beamVisual->position;
  const float half = sectorAngle / 2.0f;
  // A triangle around the x axis with its apex at the muzzle; the loop turns it by the outlet's
  // heading and moves it to the beam's position.
  const V3 corners[3] = {V3(), along(half) * kSectorReach, along(-half) * kSectorReach};
  const float c = std::cos(turn), s = std::sin(turn);
  VertexBuffer strip(3);
  for (int i = 0; i < 3; ++i) {
    const V3& p = corners[i];
    strip.pVertices[i] = Vertex{at.x + p.x * c - p.y * s, at.y + p.x * s + p.y * c, at.z,
                                i == 0 ? kSectorApex : kSectorEdge, 0.0f, 0.0f};
  }
  strip.upload();
  // The corners are already in world coordinates, so a world matrix left by an earlier draw would
  // move them a second time.
  if (qelCore->pQelGraphics && qelCore->pQelGraphics->dxDevice)
    qelCore->pQelGraphics->dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  strip.draw(nullptr, PRIMITIVE_TRIANGLESTRIP, 0, -1);
}

void OutletContinuous::netSerializeState(Packet& packet) {
  // The fields are read back in the order they are written, so a change of order or width here has
  // to be made on every side at once. The target is not among the fields of this class.
  GameObject::netSerializeState(packet);
  packet.doFloat16(&angleOffset);
  packet.doFloat16(&sectorAngle);
  packet.doBoolean(&bFiring);
  packet.doVarInt(&damage);
  packet.doFloat16(&intensity);
}

bool OutletContinuous::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* set = dynamic_cast<const RPC_OutletContinuous_setup*>(&call)) {
    const auto& [owner, mount, offset, sector, amount, strength] = set->args;
    // A null owner fails this cast too and is refused.
    if (!dynamic_cast<PlayerInfo*>(owner)) {
      why = u"an outlet's owner that is no player record";
      return false;
    }
    // The sector test is written as a negated range so that NaN, for which both comparisons are
    // false, is refused as well.
    if (!isFinite(mount.x) || !isFinite(mount.y) || !isFinite(offset) || !isFinite(strength) ||
        !(sector >= 0.0f && sector <= 2.0f * std::numbers::pi_v<float>) || amount < 0) {
      why = formatString(u"an outlet's set-up out of range (sector %f, damage %d)", double(sector), amount);
      return false;
    }
  }
  // Calls other than setup, and a setup that passed, still go through the base's own check.
  return BulletOutlet::acceptsCall(call, why);
}

void OutletContinuous::server_onFire(bool bDamage) {
  // The trace is the server's; between lives there is no muzzle to trace from.
  if (!decidesHits()) return;
  PlayerShip* ship = ownerShip();
  GameWorld* controller = currentGameController();
  if (!ship || !controller) return;
  const V3 muzzle = ship->local2world(position);
  const float h = angleOffset + ship->heading;
  HitSphere* nearestTarget = nullptr;
  HitSphere* nearestObstacle = nullptr;
  float targetDistance = kNoCandidate, obstacleDistance = kNoCandidate;
  for (ChildIterator entry(&controller->enemyHitSphereList); !entry.bAtEnd; entry.step()) {
    HitSphere* sphere = liveTarget(entry.get<QelBase>());
    if (!sphere) continue;
    const GameObject* owner = sphere->getOwner();
    // Spheres of dead owners are skipped, which lets the second search after a kill find the next
    // target.
    if (!owner || owner->bDead || !sphere->isInSector(muzzle, h, sectorAngle, false)) continue;
    // Distance to the surface decides: a sphere 100 away with radius 30 counts as 70 and beats one
    // 80 away with radius 5, which counts as 75.
    const float d = (sphere->center - muzzle).length() - sphere->radius;
    // Obstacles are kept apart because the nearest one matters only if it stands in the way of the
    // nearest target, which choose settles.
    if (!sphere->bObstacle) {
      if (d < targetDistance) nearestTarget = sphere, targetDistance = d;
    } else if (d < obstacleDistance) {
      nearestObstacle = sphere, obstacleDistance = d;
    }
  }
  HitSphere* result = choose(nearestTarget, nearestObstacle, muzzle);
  if (result) {
    const V3 toCentre = result->center - muzzle;
    // The contact point is where the line from the muzzle to the centre enters the sphere. If it
    // lies outside the visible field there is no hit and no target, even when the centre is
    // inside.
    const V3 contact = muzzle + along(std::atan2(toCentre.y, toCentre.x)) * (toCentre.length() - result->radius);
    if (!onPlayfield(controller->visibleRect, contact)) result = nullptr;
    else if (bDamage) impact(result, contact);
  }
  // The call is sent only on a change, so a beam that stays on one sphere costs no further calls.
  if (result != target.get()) setTarget(result);
  if (!bDamage) return;
  ++controller->waveStats.shotsFired;
  // A kill moves the beam on to the next target in the same frame.
  const GameObject* owner = result ? result->getOwner() : nullptr;
  // The repeat passes false, so it deals no damage, counts no second shot and returns before this
  // line; the recursion is one level deep.
  if (owner && owner->bDead) server_onFire(false);
}

void OutletContinuous::local_setup(QelBase* owner, V3 mount, float newAngleOffset, float newSectorAngle,
                                   int32_t newDamage, float newIntensity) {
  // The owner is set before the rest because the mount only has a meaning relative to the owner's
  // ship.
  Bullet::local_construct(owner);
  position = mount;
  updateXform();
  angleOffset = newAngleOffset;
  sectorAngle = newSectorAngle;
  damage = newDamage;
  intensity = newIntensity;
}

void OutletContinuous::setup(PlayerInfo* owner, V3 mount, float newAngleOffset, float newSectorAngle,
                             int32_t newDamage, float newIntensity) {
  RPC_OutletContinuous_setup::call(this, owner, mount, newAngleOffset, newSectorAngle, newDamage, newIntensity);
}

void OutletContinuous::setFiring(bool on) { RPC_OutletContinuous_setFiring::call(this, on); }
void OutletContinuous::setTarget(HitSphere* sphere) { RPC_OutletContinuous_setTarget::call(this, sphere); }

void OutletContinuous::local_setTarget(QelBase* object) {
  auto* sphere = dynamic_cast<HitSphere*>(object);
  // Null is allowed and means that the beam hits nothing. An object of another class is rejected
  // before any state changes.
  if (object && !sphere) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"an outlet's target that is no hit sphere");
    return;
  }
  target.set(sphere);
  // A target call also switches firing on, even with a null target, so one that arrives after
  // setFiring(false) starts the beam again.
  bFiring = true;
  if (isShownHere()) playSound(sphere ? hitSound : missSound);
}

void OutletContinuous::local_setFiring(bool on) {
  bFiring = on;
  // With the target cleared, the next trace that finds a sphere sees a change and sends it anew,
  // even if it is the same sphere as before.
  if (!on) target.set(nullptr);
  if (!isShownHere()) return;
  if (bFiring) playSound(missSound);
  else soundSlot.stop(kSoundFade);
}

void OutletContinuous::playSound(Sound* sound) {
  // Null leaves the current sound and playingSound as they are.
  if (!sound) return;
  const PlayerShip* ship = ownerShip();
  // Without a ship the sound is placed at the mount position. The last argument rises with the
  // strength, from 0.85 at 0 to 1.15 at 1.
  soundSlot.play(sound, ship ? ship->position : position, 1.0f, 0.0, 0.85f + 0.29999995f * intensity);
  // Remembered so that tickLook can tell that the hit sound is still on after the target is gone.
  playingSound = sound;
}
