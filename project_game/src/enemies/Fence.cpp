/*
 * Lays an electric beam between two linked enemies and drives its rhythm, hits, warning and sound.
 * The tick calls placeBeam first, because the angle, length and start found there feed the arc,
 * the end sprites and the crossing test. The rhythm is a loop of state changes:
 * local_onStateChange schedules the opposite phase, and local_construct gives the first push. The
 * look depends on not being the server and the damage on not being a client, so a side that is
 * neither does both.
 */
#include "enemies/Fence.h"

#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundSlot.h"
#include "enemies/ObstacleRules.h"
#include "enemies/PlayerPick.h"
#include "engine/ResourceManager.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/ElectricityArcSkin.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/QelObjectRef.h"
#include "rpc/FenceRPCTable.h"

QEL_REGISTER_CLASS(Fence, Enemy, QEL_FACTORY(Fence));

namespace FenceFile {

constexpr float kPi = EffectRules::kPi;
constexpr int kFineKnots = 16;
constexpr int kCoarseKnots = 8;
constexpr int kArcMode = 1;
constexpr float kTaper = 0.25f;
constexpr float kWarningScroll = -0.25f;
constexpr UColor kWarningColour = 0xFFFF00FFu;
// The origin at the left middle: the beam grows from the fence's position.
constexpr int kLeftMiddle = 4;
constexpr double kHumFadeIn = 0.25;
constexpr float kSparkPitch = 0.1f;

bool onServer() {
  ServerScope server;
  return server.bActive;
}
bool onClient() {
  ClientScope client;
  return client.bActive;
}

// The finite test comes first, so NaN and infinity are refused along with negative values; 0
// passes.
bool isDuration(double d) { return std::isfinite(d) && d >= 0.0; }

// The edges count as inside, and y grows upward: top is the larger value.
bool inside(const GameWorld::Rect& r, V3 p) { return p.x >= r.left && p.x <= r.right && p.y <= r.top && p.y >= r.bottom; }

}  // namespace FenceFile

namespace FF = FenceFile;

Fence::Fence() {
  bCountsAsEnemy = false;
  bCountsForWave = true;
  if (Quad* source = EffectRules::findQuad(u"electroBeam1:4")) {
    auto* arc = new ElectricityArcSkin(FF::kArcMode, EffectHooks::detail() != 0 ? FF::kFineKnots : FF::kCoarseKnots);
    arc->setSkin(source);
    arc->taperMix = FF::kTaper;
    setSkin(arc);
    // arcSkin() casts pSkin on the strength of this flag, so it is set only here, together with
    // the arc. Without the source quad the flag is not set here and the arc steps are skipped.
    bOwnsSkin = true;
  }
  for (Renderable* sprite : {&endpointSpriteA, &endpointSpriteB}) sprite->setSkin(EffectRules::findSkin(u"fenceEndpoint:0"));
  if (Skin* warning = EffectRules::findQuad(u"warningBeam:0")) {
    warningBeam = std::make_unique<ArcEffect>(warning, FF::kWarningScroll);
    warningBeam->color = FF::kWarningColour;
  }
}

Fence::~Fence() {
  soundSlot.reset();
  warningBeam.reset();
  endpointA.set(nullptr);
  endpointB.set(nullptr);
}

ElectricityArcSkin* Fence::arcSkin() const { return bOwnsSkin ? static_cast<ElectricityArcSkin*>(pSkin) : nullptr; }

V3 Fence::beamDirection() const { return V3(std::cos(beamAngle), std::sin(beamAngle), 0.0f); }

void Fence::tick(double time, double delta) {
  auto* a = static_cast<Enemy*>(endpointA.get());
  auto* b = static_cast<Enemy*>(endpointB.get());
  V3 start = position;
  if (a && b) {
    // The arc is shaped only where it will be drawn, which is off the server and in the on phase.
    start = placeBeam(*a, *b, !FF::onServer() && state == STATE_ON, time, delta);
    if (!FF::onServer()) placeLook(delta, start, a->position, b->position);
    if (GameWorld* world = currentGameController()) world->placeAfterLayersTick(this);
  }
  {
    // Hits and the kill need both ends or a missing end respectively, so one tick never does both.
    ClientScope client;
    if (!client.bActive) {
      if (a && b && state == STATE_ON) hitCrossingSpheres(start, a->position);
      if (!a || !b) {
        // An end is gone: the fence dies, credited to a random player's ship.
        PlayerInfo* player = PlayerPick::local();
        // With no player to pick, the kill still goes out, with a null killer.
        RPC_Fence_onKilled::call(this, player ? static_cast<QelBase*>(player->getShip()) : nullptr);
      }
    }
  }
  tickRules(time, delta);
}

V3 Fence::placeBeam(const Enemy& a, const Enemy& b, bool bShapeArc, double time, double delta) {
  const V3 d = b.position - a.position;
  beamAngle = std::atan2(d.y, d.x);
  // The distance runs between the centres, so one radius comes off at either end: ends 300 apart
  // with a radius of 20 leave a beam of 260 that starts 20 from the first end. This must be set
  // before shapeArc, which reads it.
  beamLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) - 2.0f * endpointRadius;
  if (bShapeArc) shapeArc(time, delta);
  const V3 start = a.position + beamDirection() * endpointRadius;
  position = start;
  rotation.z = beamAngle;
  updateXform();
  return start;
}

// Passing false and a delta of 0 repeats only the placing: the arc is not stepped twice in a
// frame, the warning timer stands still, and no second hit test is made.
void Fence::afterLayersTick(double, double) {
  auto* a = static_cast<Enemy*>(endpointA.get());
  auto* b = static_cast<Enemy*>(endpointB.get());
  if (!a || !b) return;
  // The ends as the whole frame left them; the warning's time was spent in
  // the tick (no step here).
  const V3 start = placeBeam(*a, *b, false, 0.0, 0.0);
  if (!FF::onServer()) placeLook(0.0, start, a->position, b->position);
}

void Fence::shapeArc(double time, double delta) {
  ElectricityArcSkin* arc = arcSkin();
  if (!arc) return;
  // The scroll repeats every half second: at time 0.75 the product 1.5 leaves 0.5, giving -0.5.
  // The remainder is taken in double before narrowing, so a long running time does not make the
  // scroll coarse.
  arc->uScroll = -float(std::fmod(2.0 * time, 1.0));
  // The fence's own scale is applied to the skin when drawn, so the length is divided by it first:
  // a beam of 260 at scale 2 is shaped as 130. A scale of 0 gives length 0 instead of a division
  // by zero.
  arc->shape(scale.x != 0.0f ? beamLength / scale.x : 0.0f, 1.0f, 0.0f);
  arc->tick(time, delta);
  arc->setAlignment(FF::kLeftMiddle);
}

void Fence::placeLook(double delta, V3 start, V3 a, V3 b) {
  if (state == STATE_OFF) {
    // A client learns of the off phase before its tick of the frame in
    // which the server entered it: that frame's step was spent while on.
    if (delta > 0.0) {
      // The flag is used up only by a tick with a positive delta, so the extra placing after the
      // layers cannot swallow it.
      if (bWarningStarts) bWarningStarts = false;
      else warningTimer -= delta;
    }
    if (warningTimer <= 0.0 && warningBeam) {
      ArcQuad* strip = warningBeam->arcQuad();
      strip->setLength(beamLength);
      strip->setAlignment(FF::kLeftMiddle);
      warningBeam->position = start;
      warningBeam->rotation = V3(0.0f, 0.0f, beamAngle);
      warningBeam->updateXform();
    }
  }
  const V3 ends[2] = {start, start + beamDirection() * beamLength};
  // The far sprite is turned by half a circle, so the two ends mirror each other along the beam.
  const float turns[2] = {beamAngle, beamAngle + FF::kPi};
  Renderable* sprites[2] = {&endpointSpriteA, &endpointSpriteB};
  for (int i = 0; i < 2; ++i) {
    sprites[i]->position = ends[i];
    sprites[i]->rotation = V3(0.0f, 0.0f, turns[i]);
    sprites[i]->scale = V3(scale.x, scale.y, 1.0f);
    sprites[i]->updateXform();
  }
  if (soundSlot) soundSlot->updatePan((a + b) * 0.5f);
}

// Runs on every tick of the on phase, so a sphere that stays in the beam is hit again each time.
// Entries whose reference no longer leads to a sphere are passed over, as are disabled, off-screen
// and obstacle spheres and those of a harmless owner; a sphere without an owner is still tested.
void Fence::hitCrossingSpheres(V3 start, V3 a) {
  GameWorld* GC = currentGameController();
  if (!GC) return;
  for (ChildIterator entry(&GC->playerHitSphereList); !entry.bAtEnd; entry.step()) {
    auto* ref = dynamic_cast<QelObjectRef*>(entry.get<QelBase>());
    auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
    if (!sphere || !sphere->bEnabled || !sphere->bOnScreen || sphere->bObstacle) continue;
    const GameObject* owner = sphere->getOwner();
    if (owner && owner->bHarmless) continue;
    float t = 0.0f;
    if (!sphere->intersectsBeam(start, beamAngle, beamLength, 0.0f, true, &t, nullptr)) continue;
    const V3 at = a + beamDirection() * t;
    sphere->damageOwner(this, kDamage, kDamageType, false, at.x, at.y, at.z);
  }
}

void Fence::render() {
  if (state == STATE_ON) Enemy::render();
  else if (state == STATE_OFF && warningTimer <= 0.0 && warningBeam) warningBeam->render();
  endpointSpriteA.render();
  endpointSpriteB.render();
}

// The order of the fields is the wire format, so writer and reader must change together. The
// phase, ends and durations go through locals and are stored only after the error and type checks,
// so a refused packet leaves them as they were.
void Fence::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  int32_t phase = state, phaseGoto = stateGoto;
  float inPhase = float(timeInState);
  packet.doVarInt(&phase);
  packet.doVarInt(&phaseGoto);
  packet.doFloat16(&inPhase);
  QelBase* a = endpointA.get();
  QelBase* b = endpointB.get();
  packet.doPointer2(&a);
  packet.doPointer2(&b);
  float on = float(onDuration), off = float(offDuration);
  packet.doFloat16(&endpointRadius);
  packet.doFloat16(&on);
  packet.doFloat16(&off);
  if (packet.isWriting() || packet.hasError()) return;
  if ((a && !dynamic_cast<Enemy*>(a)) || (b && !dynamic_cast<Enemy*>(b))) {
    packet.failRead(u"a fence's end that is no enemy");
    return;
  }
  state = phase;
  stateGoto = phaseGoto;
  timeInState = double(inPhase);
  endpointA.set(dynamic_cast<Enemy*>(a));
  endpointB.set(dynamic_cast<Enemy*>(b));
  onDuration = double(on);
  offDuration = double(off);
}

void Fence::local_onStateChange() {
  if (state == STATE_ON) {
    if (!FF::onServer()) {
      soundSlot = std::make_unique<SoundSlot>();
      ResourceManager* resources = qelCore ? qelCore->pResourceManager.get() : nullptr;
      if (auto* hum = dynamic_cast<Sound*>(resources ? resources->find(false, u"plasmaMiss") : nullptr))
        soundSlot->play(hum, position, 1.0f, FF::kHumFadeIn, 1.0f);
    }
    // Each phase books the other, which keeps the rhythm going without a timer of its own: on for
    // 2 s and off for 3 s repeats every 5 s.
    gotoState(STATE_OFF, onDuration);
  } else if (state == STATE_OFF) {
    soundSlot.reset();
    // With 3 s off and a lead of 1 s the timer starts at 2, so the warning shows for the last
    // second. An off phase shorter than the lead starts below 0 and shows the warning throughout.
    warningTimer = offDuration - warningLead;
    bWarningStarts = FF::onClient();
    gotoState(STATE_ON, offDuration);
  }
}

void Fence::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (FF::onServer() || state != STATE_ON) return;
  const GameWorld* GC = currentGameController();
  const V3 end = position + beamDirection() * beamLength;
  // Both ends of the beam must lie in the visible rectangle; one end outside is enough to keep the
  // kill silent.
  if (!GC || !FF::inside(GC->visibleRect, position) || !FF::inside(GC->visibleRect, end)) return;
  ObstacleRules::playAt(u"electricSpark1", (position + end) * 0.5f, -FF::kSparkPitch, FF::kSparkPitch);
}

bool Fence::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* c = dynamic_cast<const RPC_Fence_construct*>(&call)) {
    const auto& [a, b, radius, on, off, delay, newScale] = c->args;
    (void)radius;
    (void)newScale;
    if ((a && !dynamic_cast<const Enemy*>(a)) || (b && !dynamic_cast<const Enemy*>(b))) {
      why = u"a fence's end that is no enemy";
      return false;
    }
    // One duration may be 0, but with both 0 the two phases would book each other with no time
    // between them.
    if (!FF::isDuration(on) || !FF::isDuration(off) || !FF::isDuration(delay) || (on == 0.0f && off == 0.0f)) {
      why = u"a fence's duration that is negative or no number, or on and off both 0";
      return false;
    }
  }
  return Enemy::acceptsCall(call, why);
}

void Fence::local_construct(Enemy* a, Enemy* b, float newEndpointRadius, float newScale, double newOnDuration,
                            double newOffDuration, double initialDelay) {
  Enemy::local_construct();
  endpointA.set(a);
  endpointB.set(b);
  endpointRadius = newEndpointRadius;
  onDuration = newOnDuration;
  offDuration = newOffDuration;
  setScaleXY(newScale);
  gotoState(STATE_ON, initialDelay);
  // Set by hand because the first wait is not entered through the off branch of
  // local_onStateChange, which times the later warnings.
  warningTimer = initialDelay - warningLead;
}

void Fence::construct(Enemy* a, Enemy* b, float newEndpointRadius, float newScale, double newOnDuration,
                      double newOffDuration, double initialDelay) {
  // The call carries the scale last, while local_construct takes it right after the radius;
  // local_Fence_construct puts the order back. Times are narrowed to float for the call.
  RPC_Fence_construct::call(this, a, b, newEndpointRadius, float(newOnDuration), float(newOffDuration),
                            float(initialDelay), newScale);
}

void local_Fence_construct(Fence* fence, QelBase* a, QelBase* b, float newEndpointRadius, float onTime, float offTime,
                           float initialDelay, float newScale) {
  auto* endA = dynamic_cast<Enemy*>(a);
  auto* endB = dynamic_cast<Enemy*>(b);
  // Testing the original pointer beside the cast tells a missing end, which is allowed, from an
  // object of another type, which is rejected. A fence built with a missing end is killed by its
  // first tick off the clients.
  if ((a && !endA) || (b && !endB)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a fence's end that is no enemy");
    return;
  }
  fence->local_construct(endA, endB, newEndpointRadius, newScale, double(onTime), double(offTime),
                         double(initialDelay));
}
