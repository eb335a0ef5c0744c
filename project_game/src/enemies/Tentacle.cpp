/*
 * Drives an arm that slides out along a path, using one number, the extension, for its look and
 * its place. A state machine in tick moves the extension; the deciding side alone asks for the
 * next state, and local_onStateChange then sets the extension's start and target for it. A hit
 * only raises a flag, which the next tick turns into a flinch. Construction must fill the path
 * before the spheres and the first state, because both depend on its length. Without its level
 * item the arm does nothing but run tickRules.
 */
#include "enemies/Tentacle.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "nav/TentacleItem.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "world/AcceleratedTravel.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"
#include "rpc/TentacleRPCTable.h"

QEL_REGISTER_CLASS(Tentacle, Enemy, QEL_FACTORY(Tentacle));

namespace TentacleFile {

constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr float kPi = EffectRules::kPi;
constexpr float kLayoutLimit = 1000000.0f;
constexpr float kShakeAmplitude = 0.05f;
constexpr float kShakeDuration = 2.0f;
// Ends the loop of the death's bursts after 4096 x 75 = 307200 units of arm, however long the path
// is.
constexpr int32_t kMaxBursts = 4096;

SceneryLevel* level() {
  GameWorld* GC = currentGameController();
  return GC ? GC->level.get() : nullptr;
}

// The server's decisions (also without a role).
bool onServer() {
  ClientScope client;
  return !client.bActive;
}

// Where the role is not the server: the looks and sounds.
bool offServer() {
  ServerScope server;
  return !server.bActive;
}

TentacleItem* itemOf(QelBase* object) { return dynamic_cast<TentacleItem*>(object); }

// Rejects NaN and infinity as well as zero and negative values, so a division by a tested value is
// defined.
bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace TentacleFile

namespace TnF = TentacleFile;

Tentacle::Tentacle() {
  points = kPoints;
  bOwnsSkin = true;
}

Tentacle::~Tentacle() = default;

TentacleItem* Tentacle::getItem() const { return TnF::itemOf(editorTentacle.get()); }

// Null unless the skin is owned and is a MeshSkin; layoutSkin then leaves the strip alone.
MeshSkin* Tentacle::getMeshSkin() const { return bOwnsSkin ? dynamic_cast<MeshSkin*>(pSkin) : nullptr; }

// Walks from the +w/2 end to the -w/2 end. Offsets are in picture units and radii in path units; k
// converts from path to picture. Each step is the old radius plus the new one, so neighbouring
// spheres touch along the path.
std::vector<Tentacle::SpherePlace> Tentacle::placeSpheres(float w, float length, float scale, const char16_t** refused) {
  std::vector<SpherePlace> places;
  const char16_t* why = nullptr;
  if (!TnF::positiveFinite(scale)) why = u"its scaling is not positive";
  else if (!TnF::positiveFinite(w)) why = u"its picture has no width";
  else if (!TnF::positiveFinite(length)) why = u"its path has no length";
  const float k = why ? 0.0f : w / length;
  // The walk starts 20 path units in from the end. With w = 100, length 1000 and scale 1, k is 0.1
  // and u starts at 48; the first sphere then gets a radius of about 9.65 and an offset of about
  // 46.5.
  float u = 0.5f * w - 20.0f * k, r = 5.0f;
  for (bool last = false; !why && !last;) {
    const float before = u;
    u -= k * r;
    // The limit grows by 4 x scale over the previous radius and stops at 30 x scale, so the arm
    // thickens gradually from its end.
    const float rmax = std::min(4.0f * scale + r, 30.0f * scale);
    const float f = std::clamp((u + 0.5f * w) / w, 0.0f, 1.0f);
    // The factor is 1 at the +w/2 end, 1.875 in the middle and 0.75 at the other end.
    r = rmax * (std::sin(TnF::kPi * f) + 0.25f * f + 0.75f);
    u -= k * r;
    // The last sphere is pulled back onto the strip's end. Its step may be short, so the minimum
    // step is not asked of it.
    if (u < -0.5f * w) {
      u = -0.5f * w;
      last = true;
    }
    // The step along the path (picture units over k).
    if (!last && !((before - u) / k >= kMinSphereStep)) why = u"its spheres would lie less than a unit apart";
    else if (int32_t(places.size()) >= kMaxSpheres) why = u"it would need more than 64 spheres";
    else places.push_back({u, r});
  }
  // A refusal part of the way drops the spheres already placed: the caller gets the whole strip
  // covered or nothing. A 64th sphere is still accepted; needing a 65th refuses.
  if (why) places.clear();
  if (refused) *refused = why;
  return places;
}

// With a retraction of 50 and a minimum of 100, an arm at 800 goes to 750 after 4000 damage, but
// to 300 after 4001. An arm at 300 hit as heavily stops at 100. An arm still shorter than the
// minimum is sent out to it.
float Tentacle::flinchTarget(float current, int32_t damageSinceFlinch, float painRetraction, float minimumExtension) {
  const float retraction = damageSinceFlinch > kHeavyDamage ? 10.0f * painRetraction : painRetraction;
  return std::max(current - retraction, minimumExtension);
}

void Tentacle::addSpheres() {
  const TentacleItem* item = getItem();
  // A missing item or picture gives a width of 0, which placeSpheres refuses with a reason for the
  // log.
  const float w = item && item->pRefQuad ? item->pRefQuad->width : 0.0f;
  const char16_t* refused = nullptr;
  const auto places = placeSpheres(w, path.length, item ? item->overallScaling : 0.0f, &refused);
  if (refused) QEL_LOG(u"Warning: tentacle %d has no hit spheres: %s.", objectUID, refused);
  for (const SpherePlace& place : places) ObstacleRules::addHitSphere(*this, V3(place.offset, 0.0f, 0.0f), place.radius);
}

void Tentacle::local_construct(int32_t editorObjectUID) {
  Enemy::local_construct();
  const SceneryLevel* level = TnF::level();
  QelBase* item = level ? level->findItemByUID(editorObjectUID) : nullptr;
  if (!TnF::itemOf(item)) item = nullptr;
  editorTentacle.set(item);
  if (!item) {
    QEL_LOG(u"Warning: tentacle %d names editor UID %d, which is no tentacle item of this level.", objectUID,
            editorObjectUID);
    if (TnF::onServer()) bDead = true;
    return;
  }
  // The path comes first: addSpheres needs its length, and local_setExtension clamps to it, so an
  // empty path would hold the arm at 0.
  getItem()->fillTentaclePath(path);
  // Damage since the last flinch is counted from here, so the first flinch counts from full
  // health.
  painHealth = kHealth;
  local_setHealth(kHealth, -1);
  addSpheres();
  local_gotoState(STATE_WAITING, 0.0);
}

void Tentacle::construct(int32_t editorObjectUID) { RPC_Tentacle_construct::call(this, editorObjectUID); }

void Tentacle::local_setExtension(float from, float to) {
  // A length that is negative or no number becomes 0, which keeps the clamp's bounds in order.
  // With length 800, a from of 900 becomes 800 and a NaN becomes 0.
  const float length = std::isfinite(path.length) ? std::max(path.length, 0.0f) : 0.0f;
  const auto safe = [length](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, length); };
  extension.set(safe(from));
  extension.setTarget(safe(to), 0.0f);
}

void Tentacle::setExtension(float from, float to) { RPC_Tentacle_setExtension::call(this, from, to); }

void Tentacle::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  // Copies are read and taken over only when the packet has no error, so a broken packet does not
  // change the state. The order of the fields is the wire format and must be the same for writing
  // and reading.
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
  SceneryLevel* level = TnF::level();
  QelBase* item = editorTentacle.get();
  if ((packet.isWriting() && !item) || !level) {
    // An item that was never found travels as no UID.
    int32_t none = -1;
    packet.doVarInt(&none);
  } else {
    level->zk3SerializeEditorObject2(packet, item);
    if (!packet.isWriting() && !packet.hasError()) editorTentacle.set(TnF::itemOf(item) ? item : nullptr);
  }
  path.netSerializeState(packet);
  extension.netSerializeState(packet);
  float value = extension.value;
  packet.doFloat16(&value);
  // The value goes straight into the path's evaluation, so one that is no finite number is
  // replaced by 0.
  if (!packet.isWriting() && !packet.hasError()) extension.value = std::isfinite(value) ? value : 0.0f;
}

void Tentacle::netPostReplicate() {
  Enemy::netPostReplicate();
  TentacleItem* item = getItem();
  if (!item || path.getSegmentCount() == 0) return;
  auto* skin = new MeshSkin();
  TentacleItem::buildTentacleSkin(*skin, item->pRefQuad, item->bTexFlipHorizontal, item->bTexFlipVertical,
                                  item->bTexRotate90, path.length, item->overallScaling);
  // The strip is first laid over the whole path; layoutSkin below then slides it to the replicated
  // extension, so a side that receives an arm already moving shows it in place.
  skin->layoutAlongPath(path, 0.0f, path.length, -TnF::kLayoutLimit, TnF::kLayoutLimit);
  Skin* old = pSkin;
  pSkin = skin;
  bOwnsSkin = true;
  // Released only after pSkin points to the new skin, so the member does not refer to a released
  // one.
  if (old && old != skin) old->release();
  updateXform();
  layoutSkin();
  placeOnArm();
}

void Tentacle::layoutSkin() {
  MeshSkin* skin = getMeshSkin();
  if (!skin || path.getSegmentCount() == 0) return;
  // The strip keeps its full length and slides: with length 800 and extension 200 it covers -600
  // to 200, so 600 units lie before the path's start.
  skin->layoutAlongPath(path, extension.value - path.length, extension.value, -TnF::kLayoutLimit, TnF::kLayoutLimit);
  skin->updateVertices();
  updateXform();
}

void Tentacle::placeOnArm() {
  const TentacleItem* item = getItem();
  const SceneryLevel* level = TnF::level();
  if (!item || path.getSegmentCount() == 0) return;
  const V3 camera = level ? level->getCameraPosition() : V3();
  // The item's place relative to the camera, plus the shift of the strip's base from the path's
  // start. The shift is 0 when the arm is fully out; at extension 0 the base lies a whole length
  // before the start.
  position = item->getItemPosition() - camera + (path.evaluate(extension.value - path.length, nullptr) -
                                                 path.evaluate(0.0f, nullptr));
  updateXform();
}

void Tentacle::tick(double time, double delta) {
  TentacleItem* item = getItem();
  GameWorld* GC = currentGameController();
  // A hit's flinch starts here, outside the hit's call, so that the change
  // reaches every peer before its own step of the frame.
  if (item && bFlinchPending && TnF::onServer()) {
    // Cleared even if the state no longer allows a flinch, so an old hit cannot start one later.
    bFlinchPending = false;
    if (isFlinchable()) gotoState(STATE_FLINCHING, 0.0);
  }
  if (item) {
    const float length = path.length;
    const double t = timeInState;
    bool bArrived = false;
    switch (state) {
      case STATE_WAITING:
        if (TnF::onServer() && GC && GC->railDistance > item->getAppearRail()) gotoState(STATE_SHOOTING, 0.0);
        break;
      case STATE_SHOOTING:
        // The extension is worked out from the time in the state, not added up from deltas, so
        // uneven frames do not build up an error.
        extension.value = calcAcceleratedTravel(t, length, item->movementSpeed, item->movementAcceleration, &bArrived);
        if (TnF::onServer() && bArrived) gotoState(STATE_OUT, 0.0);
        break;
      case STATE_FLINCHING:
        extension.tick(time, delta);
        if (TnF::onServer() && extension.t >= 1.0f) gotoState(STATE_PAUSING, 0.0);
        break;
      case STATE_PAUSING:
        // The pause's end is the server's, decided in its tick as the other
        // changes are, so that every peer starts the recovery in the same step.
        if (TnF::onServer() && t >= item->painPause) gotoState(STATE_RECOVERING, 0.0);
        break;
      case STATE_RECOVERING: {
        const float f = item->recoverSpeedFraction;
        // Only the missing part is travelled: from 300 to 800 it is 500 units. The fraction slows
        // both speed and acceleration.
        extension.value = extension.from + calcAcceleratedTravel(t, extension.to - extension.from,
                                                                 item->movementSpeed * f,
                                                                 item->movementAcceleration * f, &bArrived);
        if (TnF::onServer() && bArrived) gotoState(STATE_OUT, 0.0);
        break;
      }
      default: break;
    }
    // A waiting or fully out arm does not slide, so its strip is left as it is; its position still
    // has to follow the camera.
    if (state != STATE_WAITING && state != STATE_OUT) layoutSkin();
    placeOnArm();
    if (TnF::onServer() && (state == STATE_OUT || state == STATE_RECOVERING) && !bDead) {
      const int32_t frame = qelCore ? qelCore->frameNumber : 0;
      // Visibility is refreshed here only if it was not yet done for this frame number.
      if (visibilityFrame != frame) {
        updateVisibility();
        visibilityFrame = frame;
      }
      // A disappear span of 0 or less sets no limit by travel. Setting bDead directly bypasses
      // local_onKilled here, so the arm goes without bursts or roar.
      if (!bVisible || (GC && item->getDisappearRail() > 0.0f && GC->railDistance > item->getDisappearRail()))
        bDead = true;
    }
  }
  tickRules(time, delta);
}


// A change runs on every peer from the same replicated state (its call
// sends nothing further), so each entry's extension change runs on every
// peer.
void Tentacle::local_onStateChange() {
  TentacleItem* item = getItem();
  if (!item) return;
  GameWorld* GC = currentGameController();
  switch (state) {
    case STATE_SHOOTING:
      setExtension(0.0f, path.length);
      if (TnF::offServer()) {
        ObstacleRules::playAt(u"tentacleRoar", position, 0.0f, 0.0f);
        if (GC) GC->local_shakeScreen(TnF::kShakeAmplitude, TnF::kShakeDuration);
      }
      break;
    case STATE_OUT:
      // Start and target are the same, which pins the arm at the end of the shot or recovery.
      setExtension(extension.to, extension.to);
      break;
    case STATE_FLINCHING:
      {
        // A painHealth of 50000 and a health of 45500 make 4500 damage, which is above 4000 and
        // pulls back ten times as far.
        const float target = flinchTarget(extension.value, painHealth - health, item->painRetraction,
                                          item->minimumExtension);
        setExtension(extension.value, target);
        // Moved up only after the target is computed; doing it earlier would make the damage 0.
        painHealth = health;
      }
      ObstacleRules::playAt(u"tentaclePain", position, 0.0f, 0.0f);
      break;
    case STATE_PAUSING:
      setExtension(extension.to, extension.to);
      break;
    case STATE_RECOVERING:
      // The start stored here is the extension.from that tick adds its travel to.
      setExtension(extension.value, path.length);
      break;
    default: break;
  }
}

// A hit during a flinch does not restart it, but as painHealth stays, its damage counts toward the
// next one.
bool Tentacle::isFlinchable() const {
  return state == STATE_SHOOTING || state == STATE_OUT || state == STATE_PAUSING || state == STATE_RECOVERING;
}

void Tentacle::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  Enemy::local_onDamaged(attacker, hitPosition, killed);
  // A flag and not a count: several hits before the next tick make one flinch.
  if (!killed && TnF::onServer() && isFlinchable()) bFlinchPending = true;
}

void Tentacle::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (!TnF::offServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && path.getSegmentCount() > 0) {
    const float length = path.length;
    const V3 base = path.evaluate(extension.value - length, nullptr);
    int32_t bursts = 0;
    // Goes from the tip back toward the path's start: an extension of 200 gives bursts at 200, 125
    // and 50. An arm not yet out gives none.
    for (float d = extension.value; d > 0.0f && bursts < TnF::kMaxBursts; d -= kBurstSpacing, ++bursts) {
      // Position marks the strip's base, so each point is placed by its offset from that base
      // along the path.
      const V3 p = position + (path.evaluate(d, nullptr) - base);
      if (GC->underlayLayer)
        GC->underlayLayer->addChild(new SmokeBurst(5, p, 25.0f, 100.0f, 0.0f, TnF::kTwoPi, 1.0f, 2.0f, 0xFF000000u,
                                                   0xFF242046u, 0xFFFF0000u, nullptr, nullptr, nullptr, 1.0, 4.0));
      if (GC->effectLayer)
        GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::bubbles, 5, p, 10.0f, 100.0f, 0.0f, TnF::kTwoPi,
                                                    4.0f, 6.0f, 0xFFFFFFFFu, 0.5, 2.0));
    }
  }
  ObstacleRules::playAt(u"tentaclePain", position, -0.5f, -0.5f);
  ObstacleRules::playAt(u"tentacleRoar", position, -0.5f, -0.5f);
  if (GC) GC->local_shakeScreen(TnF::kShakeAmplitude, TnF::kShakeDuration);
}
