// Satellites in a solo game, the client compared with the server: the
// spawn's drift, the turn at the field's edges, the free time and the expiry,
// the glide onto a dock and the recoil; the gun's firing cycle on the server
// and its calls; the four kinds' values, counts and expiry, the microgun's
// bullets; the bonus of a satellite of no kind; a safebox's satellite caught
// and fired out with the satellite-fire key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "bullets/BulletFlamethrower.h"
#include "bullets/BulletFluGlop.h"
#include "bullets/BulletMicrogun.h"
#include "bullets/BulletRocket.h"
#include "enemies/Safebox.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/FlashEffect.h"
#include "fx/ParticleGroup.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "fx/MeshRenderable.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "plat/Audio.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "ship/Satellite.h"
#include "ship/SatelliteFlamethrower.h"
#include "ship/SatelliteFlugun.h"
#include "ship/SatelliteGun.h"
#include "ship/SatelliteMicrogun.h"
#include "ship/SatelliteRocket.h"
#include "rpc/SatelliteGunRPCTable.h"
#include "rpc/SatelliteRPCTable.h"
#include "support/TempFolder.h"
#include "support/object/PacketTestUtil.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "support/game/ToneSound.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace SatelliteTest {

namespace {

constexpr float kPi = 3.1415927f;
// A step that sums exactly, so that the cycle's times are exact.
constexpr double kStep = 1.0 / 64;

// The calls made on a role (for one target, when set) with the time of the
// tick that made them, and its synchronised draws.
class CallLog : public RoleRecorder {
 public:
  // A recorded call keeps the class pointer and the log's clock, not the call itself, so the log
  // can be read after the call object is gone.
  struct Call {
    const ClassInfo* cls;
    double time;
  };
  struct Draw {
    bool bFloat;
    double argument, result;
    // The draws are compared field by field and exactly, so a vector of them is equal only if both
    // sides drew in the same order with the same arguments and results, to the last bit.
    bool operator==(const Draw&) const = default;
  };

  void onRegister(const QelBase&) override {}
  // With no target set, each call on the role is taken. Tests that count calls set the target
  // first, so that calls for other objects do not disturb the count.
  void onCall(RPC& call) override {
    if (!target || call.target == target) calls.push_back({call.getClass(), now});
  }
  // Draws are not filtered by the target: any synchronised draw on the role while the log is
  // attached ends up here.
  void onDraw(bool bFloat, double argument, double result) override { draws.push_back({bFloat, argument, result}); }
  void onSent(const ClassInfo&) override {}

  int count(const ClassInfo* cls) const {
    int n = 0;
    for (const Call& c : calls) n += c.cls == cls ? 1 : 0;
    return n;
  }
  std::vector<double> timesOf(const ClassInfo* cls) const {
    std::vector<double> times;
    for (const Call& c : calls)
      if (c.cls == cls) times.push_back(c.time);
    return times;
  }
  // Pass the size of the calls taken before a step to get just the classes that the step added, in
  // the order they were made.
  std::vector<const ClassInfo*> classes(size_t from = 0) const {
    std::vector<const ClassInfo*> out;
    for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].cls);
    return out;
  }

  std::vector<Call> calls;
  std::vector<Draw> draws;
  // Only compared with a call's target and never followed, so it may outlive the object it points
  // to.
  const QelBase* target = nullptr;
  // The log has no clock of its own. tickGun sets this before each tick; a log attached around
  // whole frames keeps 0 here, so only its counts and order mean something.
  double now = 0.0;
};

// The log attached to the role for the recording's life.
class Recording {
 public:
  // The role keeps a bare pointer to the log, so the log must be declared before the recording and
  // outlive it.
  Recording(NetRole& role, CallLog& log) : role(role) { role.traceRecorder = &log; }
  // The role is left with no recorder, not with the one it had before. Two recordings nested on
  // one role would therefore detach the outer one early; recordings on different roles do not
  // affect each other.
  ~Recording() { role.traceRecorder = nullptr; }

 private:
  NetRole& role;
};

// Calls are told apart by comparing these class pointers, so an order of calls can be checked as a
// plain vector of them.
const ClassInfo* const kStartFiring = RPC_SatelliteGun_startFiring::staticClass();
const ClassInfo* const kStopSpinUp = RPC_SatelliteGun_stopSpinUp::staticClass();
const ClassInfo* const kStartFireLoop = RPC_SatelliteGun_startFireLoop::staticClass();
const ClassInfo* const kStopFireLoop = RPC_SatelliteGun_stopFireLoop::staticClass();
const ClassInfo* const kFire = RPC_SatelliteGun_fire::staticClass();
const ClassInfo* const kExpire = RPC_Satellite_expire::staticClass();
const ClassInfo* const kSetMotion = RPC_Satellite_setMotion::staticClass();

template <class T>
int childrenOf(QelBase* layer) {
  // The cast also accepts derived classes, so a count for a base class includes all the classes
  // below it. Hidden children are counted too.
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<T*>(it.get<QelBase>()) ? 1 : 0;
  return n;
}

// Effects of the class in the layer at the point.
template <class T>
int effectsAt(QelBase* layer, V3 at) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = dynamic_cast<T*>(it.get<QelBase>());
    // Only x and y are compared, each to within half a unit; a difference in z does not matter. An
    // effect that has moved further than that is not counted.
    n += o && std::abs(o->position.x - at.x) < 0.5f && std::abs(o->position.y - at.y) < 0.5f ? 1 : 0;
  }
  return n;
}

class SatelliteGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts a fresh session with one server and one client, and continues only when the
    // ships are in play, because docks and owners are taken from the ship found here.
    h.start();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    ASSERT_TRUE(server && client && player);
    ship = PlayerObject::of(player);
    ASSERT_NE(ship, nullptr);
    // Far from the ship, inside the field.
    away = V3(ship->position.x > 0.0f ? -200.0f : 200.0f, ship->position.y > 0.0f ? -150.0f : 150.0f, 0.0f);
    // After the free satellites' ticks and before the ship's, as the docking
    // aid catches and releases.
    h.asServer([&] { server->satelliteLayer->addChild(inTick = new InTick()); });
  }

  // The step runs on the server inside the next frame's world tick, where
  // the game's own ticks make their calls.
  void inServerTick(std::function<void()> step) {
    // Last in the layer, after every free satellite's tick.
    h.asServer([&] {
      server->satelliteLayer->removeChild(inTick);
      server->satelliteLayer->addChild(inTick);
    });
    // The step has run by the time this returns, so a step may capture the caller's locals by
    // reference. It costs one frame, which also carries the calls it made towards the client.
    inTick->step = std::move(step);
    run(1);
  }

  // A new free satellite of the class on the server, at the point with the
  // drift, in the satellite layer.
  template <class T = Satellite>
  T* make(V3 at, V3 velocity = V3()) {
    // The pointer returned is the server's own object. Once the satellite has expired and frames
    // have run, it must not be used any more; tests that look for it after that save its objectUID
    // first.
    T* s = nullptr;
    h.asServer([&] {
      s = new T();
      // The order matters to the client's copy: the object is registered before calls are sent for
      // it, gets its position and drift next, and joins the layer last, so it appears there
      // already in place.
      h.serverRole().registerObject(s);
      s->sendNetPostReplicate();
      s->sendNetPostReplicateLate();
      s->setMotion(at, velocity);
      server->satelliteLayer->sendAddChild(s);
    });
    return s;
  }
  // The ship's first dock that takes the satellite.
  Dock* freeDockFor(const Satellite* s) {
    // Docks are tried in the order of the ship's dock list, and the satellite itself decides
    // through isFreeFor which of them fits. Null means that no dock takes it.
    for (ChildIterator it(ship->docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* d = dynamic_cast<Dock*>(it.get<QelBase>()); d && d->isFreeFor(s)) return d;
    return nullptr;
  }
  // The satellite caught into a free dock on the server, as the docking aid
  // catches it.
  Dock* dockIt(Satellite* s) {
    Dock* d = freeDockFor(s);
    // This check does not stop the test, and null is returned when no dock was free. A caller that
    // goes on to use the dock has to assert it first.
    EXPECT_NE(d, nullptr);
    if (d) inServerTick([&] { d->setSatellite(s); });
    return d;
  }
  // A gun of the timings docked and caught up with its dock. The test ticks
  // it on the server beyond the frames, so its state is its own there.
  SatelliteGun* dockedGun(double spinUp, double loop, double refire, int32_t ammunition) {
    // Set before the gun exists, so that no frame compares the state of a gun whose timings and
    // ticks are about to differ from the client's.
    h.comparer.ignoredOfClass[SatelliteGun::staticClass()] = {"(state bytes)"};
    auto* g = make<SatelliteGun>(away);
    // The timings are written straight to the server's gun after it was created and before it is
    // docked, so no press can reach it with the values of its constructor.
    g->spinUpTime = spinUp;
    g->loopInterval = loop;
    g->refireDelay = refire;
    g->ammunition = ammunition;
    gunDock = dockIt(g);
    run(3);
    return g;
  }
  // The gun ticked n times on the server from the time t on (t moves on),
  // the owner's satellite fire held or not, the calls made for it logged.
  void tickGun(SatelliteGun* g, CallLog& log, double& t, int n, bool bHeld) {
    // The caller's log is pointed at this gun on each call, so one log can serve two guns in turn.
    log.target = g;
    Recording r(h.serverRole(), log);
    h.asServer([&] {
      // The loop ends at the gun's death, so a caller may ask for more ticks than the ammunition
      // lasts; t then stops one step after the tick of the last shot.
      for (int i = 0; i < n && !g->bDead; ++i) {
        // The key is written again before each tick, as the gun reads it from its owner. Going
        // from held to not held between two calls of tickGun is a release, while two held calls in
        // a row are one long press.
        player->bSatelliteFireDown = bHeld;
        // The log's clock is the very time handed to the tick, so logged times can be compared
        // with t exactly. This clock is the test's own and has nothing to do with the world's
        // time.
        log.now = t;
        g->tick(t, kStep);
        t += kStep;
      }
    });
  }
  template <class T>
  T* copyOf(const T* o) {
    // The copy is found by the UID read from the server's object, so that object must still exist.
    // The result is null when the client has no such object.
    return h.onClient<T>(0, o->objectUID);
  }
  // Each run also compares the client with the server and reports the first difference. The
  // assertion leaves only this function: the test is marked as failed but carries on with its next
  // line.
  void run(int frames) { ASSERT_FALSE(h.runFrames(frames)) << h.firstDifference.describe(); }

  // Waves without enemies, so that nothing meets the ship.
  StubWaves stubs{1000.0};
  // Declared after the stub waves, so those are in place before the session is built and are taken
  // away only after it has gone. At 1/60 s a frame, run(30) is half a second.
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
  Dock* gunDock = nullptr;
  InTick* inTick = nullptr;
  V3 away;
};

TEST_F(SatelliteGame, ASpawnDrawsOneDriftAlikeOnEverySideIntoOneOfTheFourQuadrants) {
  std::set<int> quadrants;
  // Twelve spawns take each of the four types three times.
  for (int i = 0; i < 12; ++i) {
    CallLog onServer, onClient;
    Satellite* s = nullptr;
    {
      // Both roles are recorded over the same two frames, the server's for the draws made at the
      // spawn and the client's for those it makes when the spawn reaches it.
      Recording a(h.serverRole(), onServer);
      Recording b(h.clientRole(0), onClient);
      h.asServer([&] {
        s = Satellite::createSpawned(i % 4, away);
        s->sendNetPostReplicate();
        s->sendNetPostReplicateLate();
        server->satelliteLayer->sendAddChild(s);
      });
      run(2);
    }
    // The logs take all synchronised draws on their role, so another one made within these two
    // frames would also change this count.
    ASSERT_EQ(onServer.draws.size(), 3u);
    EXPECT_EQ(onClient.draws, onServer.draws);
    Satellite* copy = copyOf(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->drift, s->drift);
    // The copy is of the kind's class: no packet carries the type.
    EXPECT_EQ(copy->getClass(), s->getClass());
    EXPECT_EQ(copy->satelliteType, i % 4);
    EXPECT_EQ(copy->dockKind, Satellite::kGunDockKind);

    float angle = std::atan2(s->drift.y, s->drift.x);
    // atan2 gives angles from -pi to pi. Moved to the range from 0 to 2 pi, the division by a
    // quarter turn gives the quadrants 0 to 3.
    if (angle < 0.0f) angle += 2.0f * kPi;
    const int quadrant = int(angle / (kPi / 2.0f));
    // The angle past the start of its quadrant must lie between 11.25 and 33.75 degrees, so a
    // spawn never drifts straight along an axis. A drift at 200 degrees, for example, is in
    // quadrant 2 and 20 degrees into it.
    const float into = angle - float(quadrant) * (kPi / 2.0f);
    EXPECT_GE(into, kPi / 16.0f - 1e-5f);
    EXPECT_LT(into, 3.0f * kPi / 16.0f + 1e-5f);
    const float speed = std::hypot(s->drift.x, s->drift.y);
    EXPECT_GE(speed, 100.0f - 1e-3f);
    EXPECT_LT(speed, 200.0f + 1e-3f);
    quadrants.insert(quadrant);
  }
  // Two different quadrants are enough to show that the quadrant is drawn. With even draws about
  // one series of twelve in eight would miss a quadrant, so asking for all four would be fragile.
  EXPECT_GE(quadrants.size(), 2u);
}

TEST_F(SatelliteGame, OutsideTheFieldOnlyOneMovingOutTurnsOnceThroughItsMotionCall) {
  // The rectangle's top has the larger y, so top + 10 and bottom - 10 are both outside it. Only
  // the part of the drift that leads out is turned: the bottom case keeps its 20 along x.
  const GameWorld::Rect r = server->visibleRect;
  const struct {
    const char* what;
    V3 at, velocity, after;
    int turns;
  } cases[] = {
      {"right, moving out", V3(r.right + 10.0f, 0.0f, 0.0f), V3(50.0f, 0.0f, 0.0f), V3(-50.0f, 0.0f, 0.0f), 1},
      {"right, moving in", V3(r.right + 10.0f, 0.0f, 0.0f), V3(-50.0f, 0.0f, 0.0f), V3(-50.0f, 0.0f, 0.0f), 0},
      {"top, moving out", V3(0.0f, r.top + 10.0f, 0.0f), V3(0.0f, 50.0f, 0.0f), V3(0.0f, -50.0f, 0.0f), 1},
      {"bottom, moving out", V3(0.0f, r.bottom - 10.0f, 0.0f), V3(20.0f, -50.0f, 0.0f), V3(20.0f, 50.0f, 0.0f), 1},
  };
  for (const auto& c : cases) {
    // Set still, then given its drift on both sides at once.
    Satellite* s = make(c.at);
    run(2);
    // Written directly instead of through setMotion, which would itself be one of the calls
    // counted below.
    s->drift = copyOf(s)->drift = c.velocity;
    CallLog log;
    log.target = s;
    {
      Recording rec(h.serverRole(), log);
      // Ten frames are a sixth of a second, about 8 units at a speed of 50. A satellite 10 units
      // outside is thus still outside at the end, and the count of one shows that it is not turned
      // again while on its way back.
      run(10);
    }
    EXPECT_EQ(log.count(kSetMotion), c.turns) << c.what;
    EXPECT_EQ(s->drift, c.after) << c.what;
    EXPECT_EQ(copyOf(s)->drift, c.after) << c.what;
  }
}

TEST_F(SatelliteGame, FifteenSecondsFreeItExpiresAtTheNextServerTickWithItsEffectsOnTheClientOnly) {
  TempFolder folder;
  Sound* beep = makeToneSound(folder.path());
  // The tone may repeat at once, and its last play time starts at a value the game would not set,
  // so any change of that time means that it was played.
  beep->minRepeatInterval = 0.0;
  beep->lastPlayTime = -100.0;
  qel->pResourceManager->addResource(beep, u"negativeBeep");

  Satellite* s = make(away);
  run(2);
  // The satellite is gone by the end of the test, so its UID and place are kept for finding its
  // effects and for showing that both sides have dropped it.
  const int32_t uid = s->objectUID;
  const V3 at = s->position;
  CallLog log;
  log.target = s;
  {
    Recording rec(h.serverRole(), log);
    h.asServer([&] {
      // The two frames above have already used some of the life, so it is filled up again before
      // counting.
      s->lifeLeft = Satellite::kLifeWhenFree;
      // Sixty steps of 0.25 s are 15 s, and quarters sum without rounding, so the life comes to
      // exactly zero. Zero is still alive; it takes the sixty-first tick to expire.
      for (int i = 0; i < 60; ++i) s->tick(0.0, 0.25);
      EXPECT_FALSE(s->bDead) << "exactly 15 s";
      EXPECT_EQ(log.count(kExpire), 0);
      s->tick(0.0, 0.25);
      EXPECT_TRUE(s->bDead);
      EXPECT_EQ(log.count(kExpire), 1);
    });
  }
  // Looked at before the next frame, while the client has not yet handled the expiry. The server's
  // side has already run it and must have left no effect and played no sound.
  EXPECT_EQ(effectsAt<MeshRenderable>(server->effectLayer, at), 0);
  EXPECT_EQ(effectsAt<FlashEffect>(server->effectLayer, at), 0);
  const double beepBefore = beep->lastPlayTime;
  EXPECT_EQ(beepBefore, -100.0) << "the server's copy is silent";
  run(2);
  // The same call, handled on the client, makes one mesh and one flash at the place where the
  // satellite was.
  EXPECT_EQ(effectsAt<MeshRenderable>(client->effectLayer, at), 1);
  EXPECT_EQ(effectsAt<FlashEffect>(client->effectLayer, at), 1);
  EXPECT_NE(beep->lastPlayTime, beepBefore);
  EXPECT_EQ(effectsAt<MeshRenderable>(server->effectLayer, at), 0);
  run(3);
  EXPECT_EQ(h.onServer<Satellite>(uid), nullptr);
  EXPECT_EQ(h.onClient<Satellite>(0, uid), nullptr);
  delete beep;
}

TEST_F(SatelliteGame, AReleaseGivesTheFullFreeTimeAgain) {
  Satellite* s = make<SatelliteGun>(away);
  run(30);
  // Half a second has gone by; asking for only 0.4 s leaves room for frames at the start that may
  // not count.
  EXPECT_LT(s->lifeLeft, Satellite::kLifeWhenFree - 0.4);
  Dock* d = dockIt(s);
  ASSERT_NE(d, nullptr);
  // Another half second in the dock. Whatever the life does meanwhile, the release has to set it
  // back to the full time.
  run(30);
  inServerTick([&] {
    d->setSatellite(nullptr);
    EXPECT_EQ(s->lifeLeft, Satellite::kLifeWhenFree);
  });
  EXPECT_EQ(s->getDock(), nullptr);
  EXPECT_EQ(copyOf(s)->getDock(), nullptr);
  run(30);
  // Exactly thirty frames have been used. The frame of the release does not count, since its step
  // runs after the free satellites have ticked.
  EXPECT_NEAR(s->lifeLeft, Satellite::kLifeWhenFree - 0.5, 1e-9);
}

TEST_F(SatelliteGame, ACaughtSatelliteGlidesOntoItsDockInASecondAndKicksBackAlongTheShipsHeading) {
  h.comparer.ignoredOfClass[SatelliteGun::staticClass()] = {"(state bytes)"};
  Satellite* s = make<SatelliteGun>(away);
  run(2);
  Dock* d = dockIt(s);
  ASSERT_NE(d, nullptr);
  // The recoil is measured along this direction, so it must have length 1 for an offset of -8 to
  // mean 8 units back from the dock.
  const V3 hd = ship->headingDir;
  ASSERT_NEAR(hd.length(), 1.0f, 1e-5f);
  auto offsetFromDock = [&] { return s->position - d->position; };
  h.asServer([&] {
    const float start = offsetFromDock().length();
    ASSERT_GT(start, 10.0f);
    // dockIt has already spent one frame on the glide, so these two half seconds reach a little
    // beyond its end. The satellite must then rest on the dock and not overshoot it.
    s->tick(0.0, 0.5);
    const float half = offsetFromDock().length();
    EXPECT_GT(half, 0.01f);
    EXPECT_LT(half, start);
    s->tick(0.0, 0.5);
    EXPECT_LT(offsetFromDock().length(), 1e-3f) << "on the dock after a second";

    // The first value is the offset along the heading, the second the rate of the return: progress
    // grows by 4 a second, so 0.25 s brings the satellite home whatever the offset. The tick of
    // zero length only applies the new offset.
    s->setAim(-8.0f, 4.0f);
    s->tick(0.0, 0.0);
    const V3 kick = offsetFromDock();
    EXPECT_NEAR(kick.x, -8.0f * hd.x, 1e-3f);
    EXPECT_NEAR(kick.y, -8.0f * hd.y, 1e-3f);
    s->tick(0.0, 0.25);
    EXPECT_LT(offsetFromDock().length(), 1e-3f) << "back after a quarter second";

    // A second recoil restarts from its own offset, not from the eased one.
    s->setAim(-8.0f, 4.0f);
    // At a rate of 4, an eighth of a second is half of the return, so part of the first kick is
    // still left when the second one comes.
    s->tick(0.0, 0.125);
    s->setAim(-2.0f, 4.0f);
    s->tick(0.0, 0.0);
    EXPECT_NEAR(offsetFromDock().x, -2.0f * hd.x, 1e-3f);
    EXPECT_NEAR(offsetFromDock().y, -2.0f * hd.y, 1e-3f);
  });
  run(2);
  // The client holds the values of the last setAim, which shows that each recoil is sent and a
  // newer one replaces the older.
  EXPECT_EQ(copyOf(s)->recoil.from, -2.0f) << "the recoil reached the client";
  EXPECT_EQ(copyOf(s)->recoil.to, 0.0f);
}

TEST_F(SatelliteGame, APressStartsFiringTheFirstShotComesWithTheLoopAfterTheSpinUpThenOnePerInterval) {
  SatelliteGun* g = dockedGun(0.75, 0.095, 0.1, 5);
  // The wave's counts go on through the session, so the test looks at differences.
  const int32_t shotsBefore = server->waveStats.satelliteShotsFired;
  const int32_t clientShotsBefore = client->waveStats.satelliteShotsFired;
  CallLog log;
  // Steps of 1/64 added to 100 have no rounding error, so the times below can be compared for
  // equality.
  const double t0 = 100.0;
  double t = t0;
  // The press tick makes one call only. The fire loop must not start before the spin-up is over.
  tickGun(g, log, t, 1, true);
  EXPECT_EQ(log.classes(), std::vector<const ClassInfo*>{kStartFiring});
  // 400 steps are 6.25 s, far more than five shots need; the loop in tickGun ends when the gun has
  // used itself up.
  tickGun(g, log, t, 400, true);
  EXPECT_EQ(log.classes(), (std::vector<const ClassInfo*>{kStartFiring, kStartFireLoop, kFire, kFire, kFire, kFire,
                                                           kFire, kExpire}));
  // Equal gaps show that the surplus of a step is not carried over to the next shot. Six steps are
  // 0.09375 s, just short of 0.095, and seven are 0.109375. With a carry most gaps would be six
  // steps.
  const std::vector<double> fires = log.timesOf(kFire);
  ASSERT_EQ(fires.size(), 5u);
  // Held for 0.75 s, the press frame's step included.
  EXPECT_EQ(fires[0] - t0 + kStep, 0.75);
  EXPECT_EQ(log.timesOf(kStartFireLoop), std::vector<double>{fires[0]});
  // The first whole number of steps that reaches 0.095 s: seven.
  for (size_t i = 1; i < fires.size(); ++i) EXPECT_EQ(fires[i] - fires[i - 1], 7 * kStep) << i;
  EXPECT_EQ(log.timesOf(kExpire), std::vector<double>{fires[4]}) << "the fifth shot uses it up";
  EXPECT_TRUE(g->bDead);
  // Read before the next frame runs, while the dead gun can still be looked at.
  EXPECT_EQ(g->shotsFired, 5);
  EXPECT_EQ(server->waveStats.satelliteShotsFired - shotsBefore, 5);

  // One frame takes the used-up gun out of its dock on the server and carries the shots and the
  // expiry to the client.
  run(1);
  EXPECT_EQ(gunDock->getSatellite(), nullptr);
  EXPECT_EQ(copyOf(gunDock)->getSatellite(), nullptr);
  EXPECT_EQ(client->waveStats.satelliteShotsFired - clientShotsBefore, 5) << "every side counts the shots";
}

TEST_F(SatelliteGame, AReleaseStopsTheSpinUpAndThenTheLoopInTheSameFrame) {
  const struct {
    const char* what;
    // The spin-up of 0.75 s takes 48 ticks: 10 stay well inside it, and 60 are past the first
    // shot.
    int heldTicks;
    std::vector<const ClassInfo*> onRelease;
  } cases[] = {{"in the spin-up", 10, {kStopSpinUp}}, {"while looping", 60, {kStopSpinUp, kStopFireLoop}}};
  for (const auto& c : cases) {
    // The gun of the first case is neither used up nor released, so the second case takes another
    // of the ship's docks.
    SatelliteGun* g = dockedGun(0.75, 0.095, 0.1, 100);
    CallLog log;
    double t = 100.0;
    tickGun(g, log, t, c.heldTicks, true);
    // Confirms that the case is in the phase it is named after, before the release is tried.
    EXPECT_EQ(log.count(kFire) > 0, c.heldTicks == 60) << c.what;
    const size_t before = log.calls.size();
    tickGun(g, log, t, 1, false);
    EXPECT_EQ(log.classes(before), c.onRelease) << c.what;
    const size_t after = log.calls.size();
    tickGun(g, log, t, 30, false);
    EXPECT_EQ(log.calls.size(), after) << c.what << ": a release fires nothing";
  }
}

TEST_F(SatelliteGame, ANoSpinUpGunFiresAtThePressAndANewPressWaitsForTheRefireDelay) {
  // The loop interval of 999 s keeps the loop from firing a second time, so each shot seen here
  // belongs to a press.
  SatelliteGun* g = dockedGun(0.0, 999.0, 3.0, 5);
  CallLog log;
  const double t0 = 100.0;
  double t = t0;
  // Without a spin-up the press, the start of the loop and the shot all fall into the same tick.
  tickGun(g, log, t, 1, true);
  EXPECT_EQ(log.classes(), (std::vector<const ClassInfo*>{kStartFiring, kStartFireLoop, kFire}));
  // One held tick and 63 released ones make exactly one second, which ends the first press and
  // leaves two seconds of the refire delay.
  tickGun(g, log, t, 63, false);
  ASSERT_EQ(t, t0 + 1.0);
  const size_t before = log.calls.size();
  // Held from t0 + 1 up to t0 + 4. The press is called at once, but the loop and the shot wait
  // until t0 + 3. The delay of 3 s therefore runs from the last shot; counted from the new press
  // it would end only at t0 + 4.
  tickGun(g, log, t, 64 * 3, true);
  EXPECT_EQ(log.classes(before), (std::vector<const ClassInfo*>{kStartFiring, kStartFireLoop, kFire}))
      << "one shot per press, however long it is held";
  EXPECT_EQ(log.timesOf(kStartFiring).back(), t0 + 1.0);
  EXPECT_EQ(log.timesOf(kStartFireLoop).back(), t0 + 3.0);
  EXPECT_EQ(log.timesOf(kFire).back(), t0 + 3.0);
}

TEST_F(SatelliteGame, AFreeGunOrOneWhoseShipIsNotInPlayNeverFires) {
  SatelliteGun* g = dockedGun(0.0, 0.095, 0.1, 5);
  CallLog log;
  double t = 100.0;
  // The state is changed and put back between two frames, so no comparison sees it and no frame
  // runs with a destroyed ship.
  h.asServer([&] { ship->state = PlayerShip::STATE_DESTROYED; });
  tickGun(g, log, t, 30, true);
  h.asServer([&] { ship->state = PlayerShip::STATE_IN_PLAY; });
  EXPECT_TRUE(log.calls.empty()) << "the ship out of play";

  SatelliteGun* loose = make<SatelliteGun>(away);
  run(2);
  // The loose gun gets the player as its owner, so the held key can reach it. What keeps it from
  // firing is then only that it is in no dock.
  h.asServer([&] { loose->local_setPlayerOwner(player); });
  tickGun(loose, log, t, 30, true);
  EXPECT_TRUE(log.calls.empty()) << "a free satellite";
  EXPECT_EQ(loose->shotsFired, 0);
}

TEST_F(SatelliteGame, TheFourKindsCarryTheirValuesAndAreUsedUpByTheirLastShot) {
  // The rows are in the order of the types, since the loop uses the type as the index. The
  // rocket's row has no frames because it has neither a body sheet nor an ammunition sheet.
  const struct {
    const ClassInfo* cls;
    const char16_t* name;
    int32_t ammunition;
    double spinUp, loop, refire;
    size_t bodyFrames, gaugeFrames;
  } kinds[] = {{SatelliteMicrogun::staticClass(), u"_cad4662b", 125, 0.75, 0.095, 0.1, 4, 8},
               {SatelliteFlamethrower::staticClass(), u"_c8e3bb17", 100, 0.25, 0.095, 0.1, 4, 8},
               {SatelliteFlugun::staticClass(), u"_80e9e278", 15, 0.0, 1.0, 0.35, 4, 8},
               {SatelliteRocket::staticClass(), u"_9d14cbcf", 3, 0.0, 999.0, 3.0, 0, 0}};
  for (int32_t type = 0; type < Satellite::kTypes; ++type) {
    const auto& k = kinds[type];
    SatelliteGun* g = nullptr;
    h.asServer([&] {
      // The cast gives null if the type is not a gun at all.
      g = dynamic_cast<SatelliteGun*>(Satellite::createSpawned(type, away));
      ASSERT_NE(g, nullptr);
      g->sendNetPostReplicate();
      g->sendNetPostReplicateLate();
      server->satelliteLayer->sendAddChild(g);
    });
    // The assertion inside the lambda leaves only the lambda, so the test has to check the gun
    // again here.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getClass(), k.cls) << type;
    EXPECT_EQ(k.cls->name, k.name) << type;
    EXPECT_EQ(g->satelliteType, type);
    EXPECT_EQ(g->bodySheet ? g->bodySheet->skins.size() : 0u, k.bodyFrames) << type;
    EXPECT_EQ(g->ammoSheet ? g->ammoSheet->skins.size() : 0u, k.gaugeFrames) << type;
    if (g->bodySheet) {
      EXPECT_EQ(g->pSkin, g->bodySheet->skins[0]) << type;
      EXPECT_EQ(g->ammoGauge.pSkin, g->ammoSheet->skins[0]) << type;
    } else {
      EXPECT_EQ(g->pSkin, nullptr) << "the rocket satellite is seen through its rack";
    }
    EXPECT_EQ(g->dockKind, Satellite::kGunDockKind);
    EXPECT_EQ(g->ammunition, k.ammunition) << type;
    EXPECT_EQ(g->spinUpTime, k.spinUp) << type;
    EXPECT_EQ(g->loopInterval, k.loop) << type;
    EXPECT_EQ(g->refireDelay, k.refire) << type;
    run(2);
    dockIt(g);
    run(2);
    const int32_t uid = g->objectUID;
    inServerTick([&] {
      // fire() is called directly, past the key and the timings, so all the ammunition goes in one
      // tick. One shot short of the count the gun must still live, and the next shot ends it.
      for (int32_t i = 1; i < k.ammunition; ++i) g->fire();
      EXPECT_FALSE(g->bDead) << type;
      g->fire();
      EXPECT_TRUE(g->bDead) << type;
    });
    run(2);
    EXPECT_EQ(h.onServer<Satellite>(uid), nullptr);
    EXPECT_EQ(h.onClient<Satellite>(0, uid), nullptr);
  }
}

TEST_F(SatelliteGame, AMicrogunShotIsAMicrogunBulletAt3000FromThePointAlongTheAngleOnEverySide) {
  auto* g = make<SatelliteMicrogun>(away);
  run(2);
  dockIt(g);
  run(2);
  const int serverBefore = childrenOf<BulletMicrogun>(server->playerBulletLayer);
  const int clientBefore = childrenOf<BulletMicrogun>(client->playerBulletLayer);
  inServerTick([&] {
    // The point and the angle are given outright, so the expected places do not depend on where
    // the ship is or where it points.
    g->sendFire(V3(12.0f, -34.0f, 5.0f), 0.5f);
    // The server has its bullet as soon as the call returns; the client's is there after the
    // frame.
    EXPECT_EQ(childrenOf<BulletMicrogun>(server->playerBulletLayer), serverBefore + 1);
  });
  EXPECT_EQ(childrenOf<BulletMicrogun>(client->playerBulletLayer), clientBefore + 1);
  for (QelBase* layer : {server->playerBulletLayer, client->playerBulletLayer}) {
    // Bullets are added at the end of the layer, so the last child is the one just fired.
    auto* b = dynamic_cast<BulletMicrogun*>(layer->pLastChild);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->speed, 3000.0f);
    EXPECT_EQ(b->heading, 0.5f);
    EXPECT_EQ(b->playerOwner.get() != nullptr, true);
    // Launched from (12, -34) along 0.5, by its first barrel: 10 ahead, 4 across to the right.
    const V3 along = b->position - V3(12.0f, -34.0f, 0.0f);
    // For a heading a, ahead is (cos a, sin a) and to the right is (sin a, -cos a). The two sums
    // are the bullet's offset measured along these directions.
    EXPECT_NEAR(along.x * std::sin(0.5f) - along.y * std::cos(0.5f), 4.0f, 1e-3f);
    EXPECT_NEAR(along.x * std::cos(0.5f) + along.y * std::sin(0.5f), 10.0f, 1e-3f);
  }
}

TEST_F(SatelliteGame, TheOtherKindsFireAPuffAGlopAt256AndARocketAt100OnEverySide) {
  struct Kind {
    std::function<Satellite*()> make;
    const ClassInfo* shot;
    float speed;  // none for the puff
  };
  const Kind kinds[] = {{[&] { return make<SatelliteFlamethrower>(away); }, BulletFlamethrower::staticClass(), 0.0f},
                        {[&] { return make<SatelliteFlugun>(away); }, BulletFluGlop::staticClass(), 256.0f},
                        {[&] { return make<SatelliteRocket>(away); }, BulletRocket::staticClass(), 100.0f}};
  int kind = 0;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(kind++);
    // All three kinds derive from the gun, and the table gives them back as plain satellites,
    // hence the cast down.
    auto* gun = static_cast<SatelliteGun*>(k.make());
    run(2);
    Dock* dock = dockIt(gun);
    ASSERT_NE(dock, nullptr);
    run(2);
    inServerTick([&] { gun->sendFire(V3(12.0f, -34.0f, 0.0f), 0.5f); });
    for (QelBase* layer : {server->playerBulletLayer, client->playerBulletLayer}) {
      auto* b = dynamic_cast<Bullet*>(layer->pLastChild);
      ASSERT_NE(b, nullptr);
      // The exact class is compared, so a bullet of a derived class would fail here. The casts
      // below then only choose which speed to check.
      EXPECT_EQ(b->getClass(), k.shot);
      EXPECT_NE(b->playerOwner.get(), nullptr);
      if (auto* glop = dynamic_cast<BulletFluGlop*>(b)) {
        EXPECT_EQ(glop->speed, k.speed);
      }
      if (auto* rocket = dynamic_cast<BulletRocket*>(b)) {
        EXPECT_EQ(rocket->speed, k.speed);
      }
    }
    // Its dock is free for the next kind.
    inServerTick([&] { dock->setSatellite(nullptr); });
    run(2);
  }
}

// The plain SatelliteGun stands for a satellite that can be docked but belongs to none of the four
// types.
TEST_F(SatelliteGame, OnlyASatelliteOfAKindIsNamedByTheBonusAndCounted) {
  const struct {
    bool bKind;
    int32_t bonuses, tally;
  } cases[] = {{false, 0, 0}, {true, 1, 1}};
  for (const auto& c : cases) {
    Satellite* s = c.bKind ? static_cast<Satellite*>(make<SatelliteMicrogun>(away)) : make<SatelliteGun>(away);
    run(2);
    const int32_t bonusesBefore = server->progress.bonuses[PlayerInfo::BONUS_SATELLITE];
    // All four counters are summed, so a satellite of no kind would be noticed in whichever of
    // them it was counted.
    int32_t tallyBefore = 0;
    for (int32_t type = 0; type < Satellite::kTypes; ++type) tallyBefore += server->progress.satellites[type];
    Dock* d = dockIt(s);
    run(3);
    EXPECT_EQ(server->progress.bonuses[PlayerInfo::BONUS_SATELLITE] - bonusesBefore, c.bonuses) << c.bKind;
    int32_t tally = 0;
    for (int32_t type = 0; type < Satellite::kTypes; ++type) tally += server->progress.satellites[type];
    EXPECT_EQ(tally - tallyBefore, c.tally) << c.bKind;
    inServerTick([&] { d->setSatellite(nullptr); });
  }
}

TEST_F(SatelliteGame, AStateWithADockOfAnotherClassOrCutShortIsCorruptAndTheDockStays) {
  h.asServer([&] {
    SatelliteGun sent;
    // The reference leads to a real object, the ship, but not to a dock. The receiver must flag
    // the packet as bad and keep its own dock reference, which is null here.
    sent.dock.set(ship);
    sent.shotsFired = 7;
    Packet out(PACKET_NETWORK, 256);
    sent.netSerializeState(out);
    const Bytes bytes = bytesOf(out);
    SatelliteGun got;
    auto in = readerOf(bytes);
    got.netSerializeState(*in);
    EXPECT_TRUE(in->hasError());
    EXPECT_EQ(got.getDock(), nullptr);

    // Every shorter cut of a sound state fails without reading past its end.
    sent.dock.set(nullptr);
    Packet whole(PACKET_NETWORK, 256);
    sent.netSerializeState(whole);
    const Bytes full = bytesOf(whole);
    // n runs from the empty packet up to one byte less than the whole, so the complete state is
    // not among the cuts.
    for (size_t n = 0; n < full.size(); ++n) {
      SatelliteGun cut;
      auto part = readerOf(Bytes(full.begin(), full.begin() + std::ptrdiff_t(n)));
      cut.netSerializeState(*part);
      EXPECT_TRUE(part->hasError()) << n;
    }
  });
}

// The satellites that a safebox leaves are microguns.
class MicrogunsOnly : public ServicesOverride {
 public:
  // The requested type is ignored and type 0 returned, so the ammunition and the bullets that the
  // test expects do not depend on what the box would have left.
  QelBase* createSatellite(int32_t, V3 point) override { return Satellite::createSpawned(0, point); }
};

TEST_F(SatelliteGame, ASafeboxsSatelliteIsCaughtAndFiredOutWithTheKeyAlikeOnEverySide) {
  // In force for the whole test, because the box asks for its satellite only when it breaks.
  MicrogunsOnly microguns;
  Safebox* box = nullptr;
  h.asServer([&] {
    box = new Safebox();
    h.serverRole().registerObject(box);
    box->construct();
    box->sendNetPostReplicate();
    box->sendNetPostReplicateLate();
    server->enemyLayer->sendAddChild(box);
    // Puts the box far from the ship, so that the ship neither meets it nor catches the satellite
    // before the test does.
    if (box->navigator) box->navigator->setPosition(away, 0.0f, nullptr);
  });
  run(2);
  const int before = childrenOf<SatelliteMicrogun>(server->satelliteLayer);
  // The box's place is kept from before the damage, as the box may be gone once it is broken.
  const V3 broken = box->position;
  h.asServer([&] {
    ChildIterator(&box->hitSpheres).get<HitSphere>()->damageOwner(nullptr, 1000000, 0, false, box->position.x,
                                                                    box->position.y, 0.0f);
  });
  run(30);
  ASSERT_EQ(childrenOf<SatelliteMicrogun>(server->satelliteLayer), before + 1);
  // The last child is the new satellite only because no inServerTick has run yet in this test:
  // that call moves the step runner to the end of the layer.
  auto* gun = dynamic_cast<SatelliteMicrogun*>(server->satelliteLayer->pLastChild);
  ASSERT_NE(gun, nullptr);
  EXPECT_NE(gun->position, broken) << "it drifts";
  Dock* d = dockIt(gun);
  ASSERT_NE(d, nullptr);
  run(2);
  EXPECT_EQ(copyOf(d)->getSatellite(), copyOf(gun));

  const int32_t shotsBefore = server->waveStats.satelliteShotsFired;
  const int32_t clientShotsBefore = client->waveStats.satelliteShotsFired;
  const int bulletsBefore = childrenOf<BulletMicrogun>(client->playerBulletLayer);
  // The first player's satellite-fire key.
  const int key = GameServices::get().inputSettings().keys[GameServices::InputSettings::SATELLITE_FIRE][0];
  // The key goes down on the next frame and is not let up again, so a single press has to empty
  // the gun.
  h.script(0).at(h.frames + 1).keyDown(key);
  bool bFlying = false;
  // At 1/60 s a step, 0.095 s takes six frames, so the 125 shots need 0.75 s and 124 times 0.1 s,
  // a little over 13 s. The limit of 20 s leaves room for the calls' way.
  ASSERT_TRUE(h.runUntil(
      [&] {
        // Remembered once seen, since the bullets may have left the field by the time the dock is
        // empty.
        bFlying = bFlying || childrenOf<BulletMicrogun>(client->playerBulletLayer) > bulletsBefore;
        return d->getSatellite() == nullptr;
      },
      60 * 20))
      << h.firstDifference.describe();
  run(5);
  EXPECT_TRUE(bFlying);
  EXPECT_EQ(server->waveStats.satelliteShotsFired - shotsBefore, 125);
  EXPECT_EQ(client->waveStats.satelliteShotsFired - clientShotsBefore, 125);
  EXPECT_EQ(copyOf(d)->getSatellite(), nullptr);
  // Nothing was left out of the comparison in this test, as the gun was only ticked by the frames,
  // so the two sides must agree in full at the end.
  ASSERT_FALSE(h.compare()) << h.compare().describe();
}


// A tone under the name that may play at any time; the caller deletes it.
Sound* toneAs(const TempFolder& folder, const char16_t* name) {
  Sound* tone = makeToneSound(folder.path());
  tone->minRepeatInterval = 0.0;
  qel->pResourceManager->addResource(tone, name);
  return tone;
}

int particleGroupsIn(QelBase* layer) { return childrenOf<ParticleGroup>(layer); }

// The detail setting at 0 for the scope.
class LowDetail {
 public:
  // The former function is saved before it is replaced. Objects that read the detail while being
  // constructed must be made inside the scope to notice it.
  LowDetail() : saved(EffectHooks::detailSetting) { EffectHooks::detailSetting = [] { return 0; }; }
  ~LowDetail() { EffectHooks::detailSetting = saved; }

 private:
  EffectHooks::DetailFunction saved;
};

TEST_F(SatelliteGame, AMicrogunFires125ShotsFromTheSpinUpOnAndIsGoneFromItsDockOnBothSides) {
  auto* g = make<SatelliteMicrogun>(away);
  run(2);
  gunDock = dockIt(g);
  run(3);
  // From here on the gun is ticked on the server alone, so its state runs ahead of the client's
  // copy.
  h.comparer.ignoredOfClass[SatelliteMicrogun::staticClass()] = {"(state bytes)"};
  // Shots fired beyond the frames start at the server's unrounded point and
  // at the call's 16-bit point on the client.
  h.comparer.ignoredOfClass[BulletMicrogun::staticClass()] = {"position.x", "position.y", "(state bytes)"};
  CallLog log;
  const double t0 = 100.0;
  double t = t0;
  // 48 ticks reach the end of the spin-up with the first shot, 124 gaps of seven ticks bring the
  // others, and 20 ticks are to spare: any shot after the 125th would show up in the count.
  tickGun(g, log, t, 48 + 7 * 124 + 20, true);
  const std::vector<double> fires = log.timesOf(kFire);
  ASSERT_EQ(fires.size(), 125u);
  EXPECT_EQ(fires[0] - t0 + kStep, 0.75);
  // The first whole number of steps that reaches 0.095 s: seven.
  for (size_t i = 1; i < fires.size(); ++i) ASSERT_EQ(fires[i] - fires[i - 1], 7 * kStep) << i;
  EXPECT_EQ(log.timesOf(kExpire), std::vector<double>{fires.back()});
  run(2);
  EXPECT_EQ(gunDock->getSatellite(), nullptr);
  EXPECT_EQ(copyOf(gunDock)->getSatellite(), nullptr);
}

TEST_F(SatelliteGame, AMicrogunsPressSpinsItUpOnTheClientAndItsFirstBulletComesThreeQuartersOfASecondLater) {
  TempFolder folder;
  // The tone has to be there under this name before the press, as the test recognises the press on
  // the client by the sound getting a channel.
  Sound* spin = toneAs(folder, u"satelliteMicrogunSpinUp");
  auto* g = make<SatelliteMicrogun>(away);
  run(2);
  Dock* d = dockIt(g);
  ASSERT_NE(d, nullptr);
  run(3);
  SatelliteMicrogun* copy = copyOf(g);
  ASSERT_NE(copy, nullptr);
  const int key = GameServices::get().inputSettings().keys[GameServices::InputSettings::SATELLITE_FIRE][0];
  h.script(0).at(h.frames + 1).keyDown(key);
  ASSERT_TRUE(h.runUntil([&] { return copy->spinSound.pChannel != nullptr; }, 30)) << h.firstDifference.describe();
  // Counting starts when the client hears of the press, not when the key goes down, so the way to
  // the server and back is left out.
  const int pressed = h.frames;
  EXPECT_EQ(copy->barrelState, SatelliteMicrogun::BARREL_SPINNING_UP);
  EXPECT_EQ(copy->shotsFired, 0);
  EXPECT_EQ(g->spinSound.pChannel, nullptr) << "the server is silent";
  ASSERT_TRUE(h.runUntil([&] { return copy->shotsFired > 0; }, 120)) << h.firstDifference.describe();
  // 0.75 s are 45 frames. The tolerance of one and a half frames accepts 44 to 46.
  EXPECT_NEAR(double(h.frames - pressed) / 60.0, 0.75, 1.5 / 60.0);
  EXPECT_EQ(copy->barrelState, SatelliteMicrogun::BARREL_FIRING);
  h.script(0).at(h.frames + 1).keyUp(key);
  // Half a second after the release the barrels are still slowing down; a further second later
  // they must have stopped.
  run(30);
  EXPECT_EQ(copy->barrelState, SatelliteMicrogun::BARREL_SPINNING_DOWN) << "a release while firing spins it down";
  run(60);
  EXPECT_EQ(copy->barrelState, SatelliteMicrogun::BARREL_STOPPED);
  delete spin;
}

TEST_F(SatelliteGame, AMicrogunsBarrelsTakeTurnsAcrossItsHeadingAndItsGaugeShowsWhatIsUsed) {
  auto* g = make<SatelliteMicrogun>(away);
  run(2);
  dockIt(g);
  run(2);
  h.comparer.ignoredOfClass[SatelliteMicrogun::staticClass()] = {"(state bytes)"};
  const V3 at(12.0f, -34.0f, 0.0f);
  const float a = 0.5f;
  inServerTick([&] {
    // Five shots go once through the four steps of the pattern and begin it again, so the fifth
    // must leave where the first did.
    for (int i = 0; i < 5; ++i) g->sendFire(at, a);
  });
  // Offsets to the left of the heading: right, middle, left, middle, and then right again.
  const float across[] = {-4.0f, 0.0f, 4.0f, 0.0f, -4.0f};
  for (QelBase* layer : {server->playerBulletLayer, client->playerBulletLayer}) {
    std::vector<BulletMicrogun*> shots;
    for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* b = dynamic_cast<BulletMicrogun*>(it.get<QelBase>())) shots.push_back(b);
    ASSERT_GE(shots.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      // Only the last five bullets are looked at. The layer keeps the order of firing, so index i
      // is shot i.
      const V3 off = shots[shots.size() - 5 + i]->position - at;
      EXPECT_NEAR(off.x * std::cos(a) + off.y * std::sin(a), 10.0f, 1e-3f) << i;
      EXPECT_NEAR(-off.x * std::sin(a) + off.y * std::cos(a), across[i], 1e-3f) << i;
    }
  }
  EXPECT_EQ(g->barrelCounter, 5);
  EXPECT_EQ(copyOf(g)->barrelCounter, 5);
  EXPECT_EQ(SatelliteMicrogun::barrelOf(6), 1);

  // The gauge's frame by the shots used, the last one from the last shot on.
  const struct {
    // With eight frames for 125 shots the frame is shots x 8 / 125, rounded down. 15 gives 0.96
    // and so frame 0, 16 gives 1.024 and frame 1, 62 gives 3.968 and frame 3. 125 would give frame
    // 8, which does not exist, so it is held at 7.
    int32_t shots, frame;
  } gauge[] = {{0, 0}, {15, 0}, {16, 1}, {62, 3}, {124, 7}, {125, 7}, {300, 7}};
  h.asClient(0, [&] {
    SatelliteMicrogun m;
    for (const auto& c : gauge) {
      m.shotsFired = c.shots;
      m.updateAmmoGauge();
      EXPECT_EQ(m.ammoGauge.pSkin, m.ammoSheet->skins[size_t(c.frame)]) << c.shots;
    }
  });
  // A replicated count shows on the gauge; the barrel count follows it.
  h.asClient(0, [&] {
    SatelliteMicrogun sent;
    sent.shotsFired = 62;
    // The barrel count differs from the shots on purpose, so a receiver that derived one from the
    // other would be noticed.
    sent.barrelCounter = 9;
    Packet out(PACKET_NETWORK, 256);
    sent.netSerializeState(out);
    SatelliteMicrogun got;
    auto in = readerOf(bytesOf(out));
    got.netSerializeState(*in);
    ASSERT_FALSE(in->hasError());
    got.netPostReplicate();
    EXPECT_EQ(got.barrelCounter, 9);
    EXPECT_EQ(got.ammoGauge.pSkin, got.ammoSheet->skins[3]);
  });
}

TEST_F(SatelliteGame, AFlamethrowerSwingsItsPuffsPuffsFlameWhileOnAndFadesItsLoopOnRelease) {
  TempFolder folder;
  // The loop needs a real sound, or there would be no channel whose fading could be followed
  // below.
  Sound* loop = toneAs(folder, u"satelliteFlamethrowerFireLoop");
  auto* g = make<SatelliteFlamethrower>(away);
  run(2);
  dockIt(g);
  run(2);
  h.comparer.ignoredOfClass[SatelliteFlamethrower::staticClass()] = {"(state bytes)"};
  const float a = 0.5f;
  inServerTick([&] {
    for (int i = 0; i < 3; ++i) g->sendFire(V3(12.0f, -34.0f, 0.0f), a);
  });
  auto* copy = copyOf(g);
  std::vector<float> headings;
  for (ChildIterator it(client->playerBulletLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* b = dynamic_cast<BulletFlamethrower*>(it.get<QelBase>())) headings.push_back(b->heading);
  ASSERT_EQ(headings.size(), 3u);
  // The swing follows the cosine of the number of puffs fired before: 0.55 for the first, about
  // 0.527 for the second and 0.479 for the third.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(headings[size_t(i)], a + 0.05f * std::cos(float(i)), 1e-6f) << i;
  EXPECT_EQ(copy->wobbleCounter, 3);

  // The flame's pieces: one at once, then one each 0.025 s (0.05 s at detail 0).
  h.asClient(0, [&] {
    const int before = particleGroupsIn(client->underlayLayer);
    // Started directly on the client's copy, so the flame is driven by the ticks below and no
    // server call is involved.
    copy->local_startFireLoop();
    ASSERT_TRUE(copy->bFlameOn);
    double t = 0.0;
    copy->tick(t, kStep);
    EXPECT_EQ(particleGroupsIn(client->underlayLayer) - before, 1) << "the first piece with the flame";
    // With the tick above these are 60 ticks, 0.9375 s or 37.5 intervals, so k runs from 0 to 37.
    // Here the surplus does carry over: an interval is 1.6 steps, and without the carry there
    // would be a piece only on every second tick, about 30.
    for (int i = 1; i < 60; ++i) copy->tick(t += kStep, kStep);
    // Pieces at k x 0.025 within the 60/64 s.
    EXPECT_EQ(particleGroupsIn(client->underlayLayer) - before, 38);
    // The body's frame moved on once each 0.025 s: 37 times.
    EXPECT_EQ(copy->frameIndex, 37 % 4);
    EXPECT_EQ(copy->pSkin, copy->bodySheet->skins[1]);

    // The release fades the loop out over 0.5 s and lets it go; the channel then stops.
    ASSERT_NE(copy->loopSound.pChannel, nullptr);
    // The channel's number is taken before the release, because the satellite lets go of its
    // channel there while the sound goes on fading.
    const uint32_t channel = copy->loopSound.pChannel->pChannel;
    copy->local_stopFireLoop();
    EXPECT_FALSE(copy->bFlameOn);
    EXPECT_EQ(copy->loopSound.pChannel, nullptr);
    EXPECT_EQ(plat::audioChannelIsActive(channel), plat::AudioActive::Playing);
    // 400 ms are inside the fade of 500 ms; the 200 ms that follow go past its end.
    ASSERT_TRUE(plat::audioUpdate(400));
    EXPECT_EQ(plat::audioChannelIsActive(channel), plat::AudioActive::Playing) << "still fading";
    ASSERT_TRUE(plat::audioUpdate(200));
    EXPECT_EQ(plat::audioChannelIsActive(channel), plat::AudioActive::Stopped);
    const int after = particleGroupsIn(client->underlayLayer);
    copy->tick(t += kStep, kStep);
    EXPECT_EQ(particleGroupsIn(client->underlayLayer), after) << "no flame after the release";
  });

  // At detail 0 half as many pieces, and no microgun sparks.
  LowDetail low;
  h.asClient(0, [&] {
    // Constructed while the detail is 0, since the interval is already the longer one right after
    // construction.
    SatelliteFlamethrower f;
    EXPECT_EQ(f.puffInterval, SatelliteFlamethrower::kLowDetailPuffInterval);
    f.bFlameOn = true;
    const int before = particleGroupsIn(client->underlayLayer);
    double t = 0.0;
    // 0.9375 s hold 18.75 intervals of 0.05 s, so the pieces k = 0 to 18 make 19.
    for (int i = 0; i < 60; ++i) f.tick(t += kStep, kStep);
    EXPECT_EQ(particleGroupsIn(client->underlayLayer) - before, 19);
  });
  auto* m = make<SatelliteMicrogun>(away);
  run(2);
  dockIt(m);
  run(2);
  const int sparksBefore = particleGroupsIn(client->underlayLayer);
  inServerTick([&] {
    // With a spark on about one shot in ten, 60 shots without any would come up by chance only
    // about twice in a thousand tries, so an unchanged count means that they are switched off.
    for (int i = 0; i < 60; ++i) m->sendFire(V3(), 0.0f);
  });
  EXPECT_EQ(particleGroupsIn(client->underlayLayer), sparksBefore);
  // Shows that the shots did reach the client, so the missing sparks are not due to missing shots.
  EXPECT_EQ(copyOf(m)->shotsFired, 60);
  delete loop;
}

TEST_F(SatelliteGame, AMicrogunThrowsASparkOnSomeShotsAtDetailOne) {
  auto* m = make<SatelliteMicrogun>(away);
  run(2);
  dockIt(m);
  run(2);
  h.comparer.ignoredOfClass[SatelliteMicrogun::staticClass()] = {"(state bytes)"};
  const int before = particleGroupsIn(client->underlayLayer);
  inServerTick([&] {
    // So many shots make a series without a single spark practically impossible, while the upper
    // bound still rules out one on every shot.
    for (int i = 0; i < 100; ++i) m->sendFire(V3(), 0.0f);
  });
  const int sparks = particleGroupsIn(client->underlayLayer) - before;
  EXPECT_GT(sparks, 0);
  EXPECT_LT(sparks, 30) << "about one in ten";
  EXPECT_EQ(particleGroupsIn(server->underlayLayer), 0) << "none on the server";
  EXPECT_GT(copyOf(m)->muzzleFade.value, 0.0f);
}

TEST_F(SatelliteGame, AFlugunFiresAGlopASecondAheadOfItAndANewPressWaitsForTheRefireDelay) {
  auto* g = make<SatelliteFlugun>(away);
  run(2);
  gunDock = dockIt(g);
  run(3);
  h.comparer.ignoredOfClass[SatelliteFlugun::staticClass()] = {"(state bytes)"};
  // This shot is made before the log is attached. It is not among the logged times, but it uses up
  // one of the 15 glops.
  inServerTick([&] { g->sendFire(V3(12.0f, -34.0f, 0.0f), 0.5f); });
  for (QelBase* layer : {server->playerBulletLayer, client->playerBulletLayer}) {
    auto* glop = dynamic_cast<BulletFluGlop*>(layer->pLastChild);
    ASSERT_NE(glop, nullptr);
    // The glop starts 20 units ahead of the given point along the angle.
    EXPECT_NEAR(glop->position.x, 12.0f + 20.0f * std::cos(0.5f), 1e-3f);
    EXPECT_NEAR(glop->position.y, -34.0f + 20.0f * std::sin(0.5f), 1e-3f);
  }
  // Shots fired beyond the frames start at the server's unrounded point and
  // at the call's 16-bit point on the client.
  h.comparer.ignoredOfClass[BulletFluGlop::staticClass()] = {"position.x", "position.y", "(state bytes)"};
  CallLog log;
  const double t0 = 100.0;
  double t = t0;
  tickGun(g, log, t, 1, true);
  tickGun(g, log, t, 10, false);
  // The second press comes 11 steps, about 0.17 s, after the first shot, so it has to wait. 0.35 s
  // are 22.4 steps, and the shot falls on the 23rd, at about 0.359 s.
  tickGun(g, log, t, 30, true);
  std::vector<double> fires = log.timesOf(kFire);
  ASSERT_EQ(fires.size(), 2u);
  EXPECT_GE(fires[1] - fires[0], 0.35);
  EXPECT_LT(fires[1] - fires[0], 0.35 + kStep) << "the second press waited for the refire delay";
  // The key counts as held on from the call above, so this is no new press and the shots follow
  // the loop interval of 1 s. Twelve more come after the second, well within these 14 s.
  tickGun(g, log, t, 64 * 14, true);
  fires = log.timesOf(kFire);
  ASSERT_EQ(fires.size(), 14u) << "15 glops with the first";
  // Starts at 2, because the gap before the second shot is the refire delay and not the loop's
  // interval.
  for (size_t i = 2; i < fires.size(); ++i) EXPECT_EQ(fires[i] - fires[i - 1], 1.0) << i;
  EXPECT_EQ(log.count(kExpire), 1);
  run(2);
  EXPECT_EQ(copyOf(gunDock)->getSatellite(), nullptr);
}

TEST_F(SatelliteGame, ARocketsRackMovesUpInTheSecondHalfOfItsReloadAndEmpties) {
  auto* g = make<SatelliteRocket>(away);
  run(2);
  dockIt(g);
  run(2);
  h.comparer.ignoredOfClass[SatelliteRocket::staticClass()] = {"(state bytes)"};
  inServerTick([&] { g->sendFire(V3(), 0.0f); });
  SatelliteRocket* copy = copyOf(g);
  ASSERT_NE(copy, nullptr);
  h.asClient(0, [&] {
    Renderable& c = copy->rackSprites[2];
    double t = 0.0;
    // A tick of zero length places the sprites for the current progress without moving it on.
    copy->tick(t, 0.0);
    EXPECT_LT(copy->rackProgress.value, 0.5f);
    EXPECT_EQ(c.position, V3(-5.0f, -10.0f, 0.0f)) << "C waits where B was";
    EXPECT_EQ(c.scale.x, 0.75f);
    // 90 steps are about 1.4 s, which together with the frame already run is still under half of
    // the reload of 3 s.
    for (int i = 0; i < 90; ++i) copy->tick(t += kStep, kStep);
    EXPECT_EQ(c.position, V3(-5.0f, -10.0f, 0.0f)) << "nothing moves in the first half";
    // Another 3.1 s take the reload past its end, so the sprites must rest in their final places
    // and not go beyond them.
    for (int i = 0; i < 200; ++i) copy->tick(t += kStep, kStep);
    EXPECT_EQ(c.position, V3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(c.scale.x, 1.0f);
    EXPECT_EQ(c.color, 0xFFFFFFFFu);
    EXPECT_EQ(copy->rackSprites[0].color, 0xFF808080u);
    EXPECT_EQ(copy->rackSprites[0].scale.x, 0.5f);

    // The places that are hidden by the rockets left.
    const struct {
      // Each rocket fired hides one more sprite, beginning with the first, so the last one to be
      // seen is sprite 2, which has moved to the front.
      int32_t fired;
      bool a, b, c;
    } hidden[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto& r : hidden) {
      // The count is written to the client's copy only; no frame runs after this, so the server's
      // value does not come into it.
      copy->shotsFired = r.fired;
      copy->tick(t += kStep, kStep);
      EXPECT_EQ(copy->rackSprites[0].bNoRender, r.a) << r.fired;
      EXPECT_EQ(copy->rackSprites[1].bNoRender, r.b) << r.fired;
      EXPECT_EQ(copy->rackSprites[2].bNoRender, r.c) << r.fired;
    }
  });
}

TEST(GunSatelliteSheets, ABodyOrGaugeSheetWithoutFramesIsTheMissingResourceAtConstruction) {
  // In this style the test program is started anew for the child process instead of only being
  // forked, which suits a statement that builds a whole session.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char16_t* sheet;
    // The type has to be the one that uses the sheet. The flamethrower's row tries the gauge's
    // sheet, the other two the body's; the rocket has no sheets and so no row.
    int32_t type;
    const char* message;
  } cases[] = {{u"satelliteMicrogun", 0, "Could not find resource 'satelliteMicrogun'\\."},
               {u"satelliteFlamethrowerAmmo", 1, "Could not find resource 'satelliteFlamethrowerAmmo'\\."},
               {u"satelliteFlugun", 2, "Could not find resource 'satelliteFlugun'\\."}};
  // The statement runs in a child process that dies in it, so the emptied sheet does not reach the
  // next case. The frames are released before the list is cleared, as the list is what leads to
  // them.
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          GameSessionHarness h({.gameType = 0, .bCompare = false, .bProjectileSheets = false});
          h.start();
          auto* empty = new Texture(32, 16, 0);
          for (Skin* s : empty->skins) s->release();
          empty->skins.clear();
          qelCore->pResourceManager->addResource(empty, c.sheet);
          ProjectileSheets sheets;
          Satellite::createByType(c.type)->release();
        },
        c.message);
  }
}

} // namespace

TEST(SatelliteByType, AnotherTypeIsFatal) {
  // The types run from 0 to 3, so these are the nearest values outside the range on either side.
  EXPECT_DEATH(Satellite::createByType(4), "Unknown Satellite type.");
  EXPECT_DEATH(Satellite::createByType(-1), "Unknown Satellite type.");
}

}  // namespace SatelliteTest
