/*
 * Runs the jellyfish boss's fight as a timed state machine on top of the bell. Entering a state
 * starts its movement, poses the tentacles and queues the next state, so local_onStateChange
 * carries the whole cycle. It runs on every side, and its synchronised draws must therefore happen
 * in the same number and order everywhere; the shots alone are left to the deciding side.
 * local_construct must have built the container, the tentacles and their links before the first
 * state is queued.
 */
#include "bosses/BossJellyfish2.h"

#include <numbers>

#include "audio/SoundChannel.h"
#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "bosses/JellyfishTentacle.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/Jellyfish1.h"
#include "nav/NavigationCalls.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "rpc/BossJellyfish2RPCTable.h"
#include "ship/Satellite.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossJellyfish2, BossJellyfish, QEL_FACTORY(BossJellyfish2));

namespace BossJellyfish2File {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kPitchSlide = 1.0;
constexpr V3 kUp{0.0f, 100.0f, 0.0f};

struct TentaclePlace {
  V3 at;
  float rootAngle;
};
// Places and angles by tentacle index, in the boss's frame. The heights 50, -50, 25 and -25 are
// not in vertical order, which is why the index list below exists. The outer two lean away from pi
// by pi/8 each, one up and one down.
constexpr TentaclePlace kPlaces[BossJellyfish2::kTentacles] = {
    {{-60.0f, 50.0f, 0.0f}, 7.0f * kPi / 8.0f},
    {{-60.0f, -50.0f, 0.0f}, 9.0f * kPi / 8.0f},
    {{-70.0f, 25.0f, 0.0f}, kPi},
    {{-70.0f, -25.0f, 0.0f}, kPi},
};
// Tentacles 1, 3, 4, 2.
constexpr int kTopToBottom[BossJellyfish2::kTentacles] = {0, 2, 3, 1};

// Without a controller the field is the logical screen centred on the origin: left -400, top 240,
// right 400, bottom -240 for 800 x 480.
GameWorld::Rect field() {
  GameWorld* controller = currentGameController();
  if (controller) return controller->getPlayfieldRect();
  const float hw = 0.5f * float(kLogicalScreenWidth), hh = 0.5f * float(kLogicalScreenHeight);
  return GameWorld::Rect{-hw, hh, hw, -hh};
}

}  // namespace BossJellyfish2File

namespace BJ2 = BossJellyfish2File;

BossJellyfish2::BossJellyfish2()
    : secondStation(float(kLogicalScreenWidth) / 8.0f, 0.0f, 0.0f),
      firstStation(float(kLogicalScreenWidth) / 4.0f, 0.2f * float(kLogicalScreenHeight), 0.0f) {
  // The links form an array and get their owner here, before any of them is set.
  for (TargetLink& link : tentacleLinks) link.pOwner = this;
}

// An index out of range, an empty link and a link to another class all give null, so callers can
// skip a missing tentacle with one test.
JellyfishTentacle* BossJellyfish2::tentacle(int i) const {
  return i >= 0 && i < kTentacles ? dynamic_cast<JellyfishTentacle*>(tentacleLinks[i].get()) : nullptr;
}

void BossJellyfish2::netSerializeState(Packet& packet) {
  BossJellyfish::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // The time travels as a 16-bit float and loses precision, so only a reading side takes it back;
  // the writer keeps its exact value.
  float age = float(timeInState);
  packet.doFloat16(&age);
  if (!packet.isWriting()) timeInState = age;
  for (TargetLink& link : tentacleLinks) {
    QelBase* linked = link.get();
    packet.doPointer2(&linked);
    // A skipped link moves on to the next one instead of returning, so the remaining links and the
    // volley count are still read from their proper places in the packet.
    if (packet.isWriting() || packet.hasError() || linked == link.get()) continue;
    if (!dynamic_cast<JellyfishTentacle*>(linked)) {
      QEL_LOG(u"Warning: a jellyfish boss's tentacle link that names no tentacle is skipped.");
      continue;
    }
    link.set(linked);
  }
  packet.doVarInt(&volleyCount);
}

template <class Each>
void BossJellyfish2::eachTopToBottom(Each&& each) {
  for (int i : BJ2::kTopToBottom)
    if (JellyfishTentacle* t = tentacle(i)) each(*t);
}

void BossJellyfish2::restPose() {
  eachTopToBottom([](JellyfishTentacle& t) { t.setSegment(V3(-t.w, 0.0f, 0.0f), BJ2::kPi, t.w / 3.0f, 0.5f); });
}

// Without a channel there is no hum to change. The factor is 2 while the boss attacks and 1 again
// when it rises out.
void BossJellyfish2::enginePitch(float factor) {
  if (soundSlot.pChannel) soundSlot.pChannel->setFrequencyScale(factor, BJ2::kPitchSlide);
}

void BossJellyfish2::volley(int32_t mode) {
  ClientScope client;
  if (client.bActive) return;
  eachTopToBottom([&](JellyfishTentacle& t) { t.fire(t.getEmissionPoint(), BJ2::kPi, mode); });
}

// A negative easing leaves the path's own curve untouched. The path begins at the given point and
// not at the boss's position, so a caller passes the station where the boss stands or a point
// outside the field.
void BossJellyfish2::startPath(V3 from, V3 fromTangent, V3 to, V3 toTangent, float speed, int32_t easing,
                               bool leave) {
  auto* path = BossSpawn::make<NavGotoBezier>([&](NavGotoBezier& p) {
    p.setSpeed(speed, true);
    if (easing >= 0) p.setCurve(easing);
  });
  path->setPath(from, fromTangent);
  path->setPath(to, toTangent);
  if (leave) path->setInfluence(6, 1.0f);
  if (navigator) navigator->startCommand(path);
}

// Started right after the path on both ways in; its 3 seconds end within the 4 seconds before the
// next state.
void BossJellyfish2::startSway() {
  BossSpawn::startOn<NavOscillate>(navigator, [](NavOscillate& o) {
    o.setup(50.0f, BJ2::kPi / 64.0f, 0.0f, 0.0f);
    o.setInfluence(1, 0.5f);
    o.setDuration(3.0);
  });
}

// The waits add up to one cycle: 4 + 2 + 4 for the straight volleys, 5 out, 5 for the school, 4 +
// 2 + 4.5 for the spray and 4 out make 34.5 seconds. The right and top edges serve as half sizes,
// which relies on a field centred on the origin.
void BossJellyfish2::local_onStateChange() {
  const GameWorld::Rect r = BJ2::field();
  const float hw = r.right, hh = r.top;
  switch (state) {
    case STATE_RISE_IN:
      startPath(V3(firstStation.x, -2.0f * hh, 0.0f), BJ2::kUp, firstStation, BJ2::kUp, 0.25f, 6, false);
      startSway();
      gotoState(STATE_REACH_UP, 4.0);
      break;
    case STATE_REACH_UP: {
      static constexpr float kShift[kTentacles] = {100.0f, -200.0f, 0.0f, -100.0f};
      for (int i : BJ2::kTopToBottom) {
        // The draw comes before the test for a missing tentacle, so the synchronised sequence
        // advances equally on every side. Shift plus draw gives each tentacle its own band 100
        // wide, from -200 to -100 for index 1 up to 100 to 200 for index 0.
        const float draw = BossSpawn::netF(100.0f);
        JellyfishTentacle* t = tentacle(i);
        if (!t) continue;
        t->setSegment(V3(kShift[i] + draw, 200.0f, 0.0f), BJ2::kPi / 2.0f, t->w / 3.0f, 0.5f);
      }
      enginePitch(2.0f);
      volleyCount = 0;
      gotoState(STATE_VOLLEY, 2.0);
      break;
    }
    case STATE_VOLLEY:
    case STATE_SPRAY: {
      // The state is copied before the gotoState calls, since the choice of fire mode after them
      // still needs it.
      const int32_t current = state;
      const int volleys = current == STATE_VOLLEY ? kStraightVolleys : kSprayVolleys;
      const double again = current == STATE_VOLLEY ? 1.0 : 0.5;
      ++volleyCount;
      if (volleyCount < volleys) {
        // The detour through STATE_REST, which has no entry step, makes the return to the same
        // state a change again. With four volleys, counts 1 to 3 come back here and count 4
        // leaves.
        gotoState(STATE_REST, 0.0);
        gotoState(current, again);
      } else {
        gotoState(current == STATE_VOLLEY ? STATE_RISE_OUT : STATE_RISE_OUT_2, 1.0);
      }
      volley(current == STATE_VOLLEY ? JellyfishTentacle::FIRE_STRAIGHT : JellyfishTentacle::FIRE_SPREAD);
      break;
    }
    case STATE_RISE_OUT:
    case STATE_RISE_OUT_2: {
      const V3 station = state == STATE_RISE_OUT ? firstStation : secondStation;
      restPose();
      startPath(station, BJ2::kUp, V3(station.x, 3.0f * hh, 0.0f), BJ2::kUp, 0.25f, 2, true);
      enginePitch(1.0f);
      gotoState(state == STATE_RISE_OUT ? STATE_SCHOOL : STATE_RISE_IN, state == STATE_RISE_OUT ? 5.0 : 4.0);
      break;
    }
    case STATE_SCHOOL: {
      auto* school = BossSpawn::make<EnemyGenerator>([](EnemyGenerator& g) { g.construct({0.0, 0.5, 0.5, 1, true}); });
      sendAddChild(school);
      for (int i = 0; i < kSchool; ++i) {
        auto* fish = BossSpawn::make<Jellyfish1>([](Jellyfish1& j) { j.construct(); });
        school->addMember(fish);
        // For a half height of 240 both ends lie between -216 and 216, and the fish crosses from
        // beyond the right edge to beyond the left one.
        const float y1 = -0.9f * hh + BossSpawn::netF(1.8f * hh);
        const float y2 = -0.9f * hh + BossSpawn::netF(1.8f * hh);
        auto* path = BossSpawn::make<NavGotoBezier>([](NavGotoBezier& p) { p.setSpeed(0.1f, true); });
        path->setPath(V3(1.2f * hw, y1, 0.0f), V3(-400.0f, 0.0f, 0.0f));
        path->setPath(V3(-1.2f * hw, y2, 0.0f), V3(-400.0f, 0.0f, 0.0f));
        if (fish->navigator) fish->navigator->startCommand(path);
        // Queued behind the path, so that a fish is removed after its crossing.
        BossSpawn::startOn<NavKill>(fish->navigator, [](NavKill&) {});
      }
      const float bend = BossSpawn::netF(1200.0f) - 600.0f;
      startPath(V3(1.5f * hw, 0.0f, 0.0f), V3(-600.0f, bend, 0.0f), V3(-2.2f * hw, 0.0f, 0.0f),
                V3(-600.0f, 0.0f, 0.0f), 0.2f, -1, false);
      gotoState(STATE_SWIM_IN, 5.0);
      break;
    }
    case STATE_SWIM_IN:
      // The sweep ended beyond the left edge and this path begins beyond the right one, so the
      // jump between them happens outside the field.
      startPath(V3(1.5f * hw, 0.0f, 0.0f), V3(-100.0f, 0.0f, 0.0f), V3(secondStation.x, 0.0f, 0.0f),
                V3(-100.0f, 0.0f, 0.0f), 0.25f, 6, false);
      startSway();
      gotoState(STATE_SPREAD, 4.0);
      break;
    case STATE_SPREAD: {
      static constexpr V3 kTips[kTentacles] = {
          {0.0f, 200.0f, 0.0f}, {0.0f, -200.0f, 0.0f}, {0.0f, 100.0f, 0.0f}, {0.0f, -100.0f, 0.0f}};
      // 0 and 2 pi are the same direction, but written this way the upper and lower tentacles
      // mirror each other about pi: from 7 pi/8 to 0 and from 9 pi/8 to 2 pi are both turns of 7
      // pi/8.
      static constexpr float kAngles[kTentacles] = {0.0f, 2.0f * BJ2::kPi, 0.0f, 2.0f * BJ2::kPi};
      for (int i : BJ2::kTopToBottom)
        if (JellyfishTentacle* t = tentacle(i)) t->setSegment(kTips[i], kAngles[i], t->w / 3.0f, 0.5f);
      enginePitch(2.0f);
      volleyCount = 0;
      gotoState(STATE_SPRAY, 2.0);
      break;
    }
    default: break;
  }
}

void BossJellyfish2::local_construct() {
  // Must come first, because addTentacles puts its tentacles into the container made there.
  BossJellyfish::local_construct();
  local_setHealth(kHealth, -1);
  addTentacles();
  const GameWorld::Rect r = BJ2::field();
  // Drawn from the synchronised generator, so every side that runs this step gets the same type.
  const int32_t type = int32_t(BossSpawn::netI(4));
  if (Satellite* satellite = Satellite::createByType(type)) {
    if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
    satellite->spawn(V3(r.right, 0.0f, 0.0f));
    satellite->sendNetPostReplicate();
    satellite->sendNetPostReplicateLate();
    if (GameWorld* controller = currentGameController(); controller && controller->satelliteLayer)
      controller->satelliteLayer->sendAddChild(satellite);
  }
  gotoState(STATE_RISE_IN, 0.0);
}

void BossJellyfish2::addTentacles() {
  QelBase* container = tentacles();
  for (int i = 0; i < kTentacles; ++i) {
    auto* t = BossSpawn::make<JellyfishTentacle>(
        [&](JellyfishTentacle& e) { e.setup(BJ2::kPlaces[i].at, BJ2::kPlaces[i].rootAngle); });
    if (container) container->sendAddChild(t);
    tentacleLinks[i].set(t);
  }
}

void BossJellyfish2::construct() { RPC_BossJellyfish2_construct::call(this); }
