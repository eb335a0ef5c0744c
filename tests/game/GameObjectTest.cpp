// The game object base: the points multiplier, the state that travels to the
// clients, hit spheres that follow the object, the crash test, and the sounds
// heard through the null output on the sides that may make them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "file/FileManager.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/RPC.h"
#include "object/RPCCall.h"
#include "plat/Audio.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ToneSound.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "support/TempFolder.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"

namespace GameObjectTest {

namespace {

TEST(GameObjectPoints, TheDifficultyMultipliesByOneThreeOrNine) {
  // Each step of difficulty triples the points: 100 becomes 300 at 1 and 900 at 2.
  const struct {
    int32_t difficulty, expected;
  } cases[] = {{0, 100}, {1, 300}, {2, 900}};
  for (const auto& c : cases) EXPECT_EQ(GameObject::calcFinalPoints(100, c.difficulty), c.expected) << c.difficulty;
  // The death test runs the call in a child process and looks for the failed condition's text in
  // its error output, so this process goes on.
  EXPECT_DEATH(GameObject::calcFinalPoints(100, 3), "GC->difficulty<=2");
}

class GameObjectState : public ::testing::Test {
 protected:
  // The lookup hook is static and shared by all packets; resetting it keeps one test's lookup from
  // reaching the next.
  void TearDown() override { Packet::findObjectByUID = nullptr; }
  GfxCore core;
};

TEST_F(GameObjectState, AReadKeepsThePlaneAndTheHeadingTravelsAsA16BitFloat) {
  GameObject sent;
  sent.position = V3{12.5f, -40.25f, 7.0f};
  sent.rotation = V3{0.5f, 0.25f, 1.5f};
  sent.scale = V3{2.0f, 3.0f, 4.0f};
  sent.heading = 1.1f;
  sent.bHarmless = true;
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);

  // The reader starts with wrong values in the fields that should end at 0 or 1. Those results can
  // then only come from the read resetting them, not from fresh defaults.
  GameObject read;
  read.position.z = 99.0f;
  read.rotation = V3{9.0f, 9.0f, 9.0f};
  read.scale.z = 9.0f;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(read.position.x, 12.5f);
  EXPECT_EQ(read.position.y, -40.25f);
  // The sender had 7, the reader 99; neither survives, because objects are kept in the plane. In
  // the same way rotation keeps only z, and scale.z becomes 1 although 4 was set.
  EXPECT_EQ(read.position.z, 0.0f);
  EXPECT_EQ(read.rotation.x, 0.0f);
  EXPECT_EQ(read.rotation.y, 0.0f);
  EXPECT_EQ(read.rotation.z, 1.5f);
  EXPECT_EQ(read.scale.x, 2.0f);
  EXPECT_EQ(read.scale.y, 3.0f);
  EXPECT_EQ(read.scale.z, 1.0f);
  EXPECT_TRUE(read.bHarmless);
  // What 1.1 becomes after the 16-bit format. The check that it differs from 1.1f makes sure the
  // test would notice a heading sent in full precision.
  const float heading = Wire::float16Value(1.1f);
  EXPECT_NE(heading, 1.1f);
  EXPECT_EQ(read.heading, heading);
  // The direction is computed from the rounded heading that was read, so it matches exactly; using
  // 1.1f here would not.
  EXPECT_EQ(read.headingDir.x, std::cos(heading));
  EXPECT_EQ(read.headingDir.y, std::sin(heading));
  EXPECT_EQ(read.headingDir.z, 0.0f);
  // The transform was rebuilt from what was read: the origin lands on the position.
  EXPECT_EQ(read.local2world(V3{}).x, 12.5f);
  EXPECT_EQ(read.xformFrame, core.frameNumber);
}

TEST_F(GameObjectState, AnOwnerThatIsNoPlayerRecordMakesThePacketMalformed) {
  // Static, so that the lookup lambda below can reach it without a capture.
  static QelBase plain;
  plain.objectUID = 7;
  Packet::findObjectByUID = [](int32_t uid) { return uid == 7 ? &plain : nullptr; };
  Packet w(PACKET_NETWORK, 256);
  // Only the beginning of a state is written by hand: the boolean, then an owner reference. UID 7
  // does resolve to an object, so it is the object's type that has to be refused.
  bool noChildren = false;
  w.doBoolean(&noChildren);
  QelBase* owner = &plain;
  w.doPointer2(&owner);
  GameObject read;
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(read.playerOwner.get(), nullptr);
}

// An object with two spheres, 10 units right and 10 left of its origin, and a
// third that is hidden.
struct GameObjectSpheres : ::testing::Test {
  GameObjectSpheres() {
    // The spheres are made in this order, so spheres[0] is the right one, spheres[1] the left one
    // and spheres[2] the one in the middle.
    for (float dx : {10.0f, -10.0f, 0.0f}) {
      auto* s = new HitSphere();
      object.hitSpheres.addChild(s);
      s->attach(&object, V3{dx, 0.0f, 0.0f}, 5.0f);
      spheres.push_back(s);
    }
    spheres[2]->bHidden = true;
  }
  GfxCore core;
  GameObject object;
  std::vector<HitSphere*> spheres;
};

TEST_F(GameObjectSpheres, EveryMoveTakesTheShownSpheresAlong) {
  object.setPosition(100.0f, 50.0f, 0.0f);
  // Center is position plus offset: 100 + 10 = 110 on the right and 100 - 10 = 90 on the left. The
  // hidden sphere would be at 100 if it followed.
  EXPECT_EQ(spheres[0]->center.x, 110.0f);
  EXPECT_EQ(spheres[1]->center.x, 90.0f);
  EXPECT_EQ(spheres[0]->center.y, 50.0f);
  EXPECT_EQ(spheres[0]->radius, 5.0f);
  EXPECT_EQ(spheres[2]->center.x, 0.0f) << "a hidden sphere stays";
  // A mirrored owner still gives a positive radius.
  object.setScale(-2.0f, 2.0f, 1.0f);
  // The offset is scaled with its sign, 100 + 10 * -2 = 80, but the radius by the absolute value,
  // 5 * 2 = 10.
  EXPECT_EQ(spheres[0]->center.x, 80.0f);
  EXPECT_EQ(spheres[0]->radius, 10.0f);

  // getChildRefs fills the list with references to the spheres rather than the spheres themselves,
  // in their order and without the hidden one.
  QelBase list;
  object.getChildRefs(list);
  std::vector<QelBase*> refs;
  for (ChildIterator it(&list); !it.bAtEnd; it.step()) refs.push_back(it.get<QelObjectRef>()->get());
  EXPECT_EQ(refs, (std::vector<QelBase*>{spheres[0], spheres[1]}));
}

// A server that records the calls it would send.
class RecordingServer : public ReplicationRole {
 public:
  // Puts itself in place as the current role and remembers the one before, which the destructor
  // restores. Such servers must therefore end in the reverse order of their creation.
  RecordingServer() { previous = current, current = this; }
  ~RecordingServer() override { current = previous; }
  bool isServer() const override { return true; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  // Keeps the name of the call's class and sends nothing, so a test can compare which calls were
  // made and in which order.
  void sendRPC(RPC& call) override { sent.push_back(toUtf8(call.getClass()->name)); }
  void rejectCall(const UString&) override { ADD_FAILURE() << "a call was rejected"; }
  std::vector<std::string> sent;
  ReplicationRole* previous;
};

// The overrides only take notes and do not call the base, so a crash or a state change has no
// further effect on the object under test.
class CrashRecorder : public GameObject {
 public:
  void local_onCrash(HitSphere* own, HitSphere* other) override { crashes.push_back({own, other}); }
  void local_onStateChange() override { ++stateChanges; }
  std::vector<std::pair<HitSphere*, HitSphere*>> crashes;
  int stateChanges = 0;
};

// An attached sphere that counts as on screen (no game controller decides here).
HitSphere* addSphere(GameObject& o, V3 offset, float radius) {
  auto* s = new HitSphere();
  o.hitSpheres.addChild(s);
  s->attach(&o, offset, radius);
  s->bOnScreen = true;
  return s;
}

TEST(GameObjectCrash, EachOwnSphereCrashesIntoTheFirstHarmfulSphereItMeets) {
  GfxCore core;
  RecordingServer server;
  CrashRecorder ship;
  HitSphere* nose = addSphere(ship, V3{10.0f, 0.0f, 0.0f}, 5.0f);
  HitSphere* tail = addSphere(ship, V3{-10.0f, 0.0f, 0.0f}, 5.0f);
  HitSphere* off = addSphere(ship, V3{0.0f, 0.0f, 0.0f}, 5.0f);
  // Lies at the ship's origin, 10 from the first enemy's center and within 5 + 8 = 13. It would
  // add a third crash if disabled spheres took part.
  off->bEnabled = false;
  // The spheres were attached after the ship was built, so the transform is rebuilt to bring their
  // centers into place before the test.
  ship.updateXform();

  // All five enemy spheres overlap the nose; only the last two overlap the tail.
  GameObject harmless, hidden, first, second;
  // This sphere and the off-screen one reach both nose and tail and come first in the list, so
  // either would be reported if it were not passed over.
  harmless.bHarmless = true;
  HitSphere* harmlessSphere = addSphere(harmless, V3{10.0f, 0.0f, 0.0f}, 30.0f);
  HitSphere* offScreen = addSphere(hidden, V3{10.0f, 0.0f, 0.0f}, 30.0f);
  offScreen->bOnScreen = false;
  // Overlaps the nose but not the tail: the centers are 20 apart and the radii add up to only 13.
  HitSphere* firstSphere = addSphere(first, V3{10.0f, 0.0f, 0.0f}, 8.0f);
  // Overlaps both: it is 20 from the nose with radii adding up to 35. The nose still reports the
  // sphere before it, which shows that its search ends at the first hit.
  HitSphere* secondSphere = addSphere(second, V3{-10.0f, 0.0f, 0.0f}, 30.0f);
  for (GameObject* o : {&harmless, &hidden, &first, &second}) o->updateXform();
  QelBase list;
  // The order of this list decides which sphere counts as the first one met.
  for (GameObject* o : {&harmless, &hidden, &first, &second}) o->getChildRefs(list);

  // Drops whatever was recorded while the objects were set up, so that only the crash test's own
  // calls are compared.
  server.sent.clear();
  ship.checkCrashCollisions(list);
  using Crash = std::pair<HitSphere*, HitSphere*>;
  EXPECT_EQ(ship.crashes, (std::vector<Crash>{{nose, firstSphere}, {tail, secondSphere}}));
  // Calls travel by their registered names.
  EXPECT_EQ(server.sent, (std::vector<std::string>{"_3f1ccb1c", "_3f1ccb1c"}));
  (void)harmlessSphere;

  // A change made by the server's state machine reaches every copy: the state
  // (RPC_QelBase_setState) first, then the object's own step
  // (RPC_GameObject_onStateChange).
  server.sent.clear();
  ship.state = 3;
  // Not 0 beforehand, so the check below proves that the state change restarts the time.
  ship.timeInState = 2.0;
  ship.onStateChange();
  EXPECT_EQ(ship.timeInState, 0.0);
  EXPECT_EQ(ship.stateChanges, 1);
  EXPECT_EQ(server.sent, (std::vector<std::string>{"_21ae2a05", "_ce39ae78"}));
}

TEST(GameObjectDeath, TheCrashTestOutsideTheServerAndAMissingOwnerAreFatal) {
  GameObject object;
  QelBase list;
  // The expected text is a regular expression, so the parentheses have to be escaped. No server
  // role is set up in this test, which is what makes the call fatal.
  EXPECT_DEATH(object.checkCrashCollisions(list), "THEROLE->isServer\\(\\)");
  EXPECT_DEATH(object.getPlayerOwner(), "playerOwner!=NULL");
}

// The stereo levels of the next tenth of a second of the null output.
struct Levels {
  double left = 0.0, right = 0.0;
};
Levels mixLevels() {
  // Left and right samples alternate, so 2205 stereo frames need twice as many floats. Every call
  // takes the next piece of the output, so two calls never measure the same sound.
  std::vector<float> mix(2 * 2205);
  EXPECT_TRUE(plat::audioNullMix(mix.data(), 2205));
  Levels l;
  for (size_t i = 0; i < mix.size(); i += 2) {
    l.left = std::max(l.left, double(std::fabs(mix[i])));
    l.right = std::max(l.right, double(std::fabs(mix[i + 1])));
  }
  return l;
}

// Two players on one machine: the server, the first client and the muted second one.
class GameObjectSession : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.start();
    sound = makeToneSound(folder.path());
    sound->minRepeatInterval = 0.5;
    // A second ago is longer than the repeat interval of 0.5, so the first play of a test is not
    // dropped.
    sound->lastPlayTime = qel->getTime() - 1.0;
  }
  // Runs before the members are destroyed, so the sound goes while the session is still up.
  // Deleting null is harmless if SetUp did not get that far.
  void TearDown() override { delete sound; }
  // A sound that is not loaded counts as having no channels, so its sample is not asked.
  int32_t channels() const { return sound->isLoaded() ? plat::audioSampleGetChannels(sound->pSample) : 0; }

  GameSessionHarness harness{{.gameType = 1}};
  TempFolder folder;
  Sound* sound = nullptr;
};

TEST_F(GameObjectSession, TheControllersDifficultyGivesThePointsOnEverySide) {
  GameObject object;
  for (int32_t difficulty : {0, 2}) {
    // Set by hand on the server's and the client's controller, because no frame runs here that
    // could carry the value across.
    for (NetRole* role : {&harness.serverRole(), &harness.clientRole(0)})
      static_cast<MyRootObject*>(role->root)->getGameController()->difficulty = difficulty;
    // This form takes no difficulty; it finds it through the controller of the side on which it
    // runs.
    harness.asServer([&] { EXPECT_EQ(object.calcFinalPoints(100), difficulty == 0 ? 100 : 900); });
    harness.asClient(0, [&] { EXPECT_EQ(object.calcFinalPoints(100), difficulty == 0 ? 100 : 900); });
  }
}

TEST_F(GameObjectSession, APlayInsideTheRepeatIntervalIsDroppedAndThePlayingOneGoesOn) {
  harness.asClient(0, [&] { GameObject::playSound(sound, 1.0f); });
  EXPECT_EQ(channels(), 1);
  const double started = sound->lastPlayTime;
  // Taken after the first play, so only the two dropped plays can change it.
  const uint32_t seedBefore = gameRandomSeed;
  harness.asClient(0, [&] {
    GameObject::playSound(sound, 1.0f);
    GameObject::playSoundAt(sound, V3{}, -0.1f, 0.1f);
  });
  EXPECT_EQ(channels(), 1) << "the playing channel was kept";
  EXPECT_EQ(sound->lastPlayTime, started);
  // The draw comes before the interval check, so the random sequence does not depend on whether a
  // play was dropped.
  EXPECT_NE(gameRandomSeed, seedBefore) << "the pitch is drawn even for a dropped play";
  const Levels l = mixLevels();
  EXPECT_GT(l.left, 0.1);
  EXPECT_GT(l.right, 0.1);
}

TEST_F(GameObjectSession, TheServerAndTheMutedRolePlayNothing) {
  // The test means something only if the second client really is the muted one.
  ASSERT_TRUE(harness.clientRole(1).bSecondLocalClient);
  harness.asServer([&] { GameObject::playSound(sound, 1.0f); });
  harness.as(harness.clientRole(1), [&] {
    GameObject::playSound(sound, 1.0f);
    GameObject::playSoundAt(sound, V3{}, 0.0f, 0.0f);
  });
  EXPECT_EQ(channels(), 0);
  const Levels l = mixLevels();
  EXPECT_EQ(l.left, 0.0);
  EXPECT_EQ(l.right, 0.0);
}

TEST_F(GameObjectSession, ThePanFollowsXOverTheScreen) {
  const struct {
    // The pan is x divided by 400 and held between -1 and 1: 200 gives 0.5, while 1000 would give
    // 2.5 and stays at 1.
    float x, pan;
  } cases[] = {{0.0f, 0.0f}, {400.0f, 1.0f}, {-400.0f, -1.0f}, {200.0f, 0.5f}, {1000.0f, 1.0f}, {-1000.0f, -1.0f}};
  for (const auto& c : cases) EXPECT_EQ(GameObject::panAt(c.x), c.pan) << c.x;
  // Far right: the left side of the mix is silent.
  harness.asClient(0, [&] { GameObject::playSoundAt(sound, V3{400.0f, 0.0f, 0.0f}, 0.0f, 0.0f); });
  const Levels l = mixLevels();
  EXPECT_GT(l.right, 0.1);
  EXPECT_LT(l.left, 0.001);
}

TEST_F(GameObjectSession, AGameControllerGoingSilencesEveryChannelAndTheOutputRunsOn) {
  harness.asClient(0, [&] { GameObject::playSound(sound, 1.0f); });
  // The sound has to be audible first, or the silence after the controller's end would prove
  // nothing.
  ASSERT_GT(mixLevels().left, 0.1);
  { GameController gone; }
  EXPECT_EQ(channels(), 0);
  EXPECT_EQ(mixLevels().left, 0.0);
  EXPECT_EQ(qel->pQelAudio->pCurrentMusic, nullptr);
  // Moves the last play out of the repeat interval again; otherwise the next play would be dropped
  // and the output would seem dead.
  sound->lastPlayTime = qel->getTime() - 1.0;
  harness.asClient(0, [&] { GameObject::playSound(sound, 1.0f); });
  EXPECT_GT(mixLevels().left, 0.1);
}

} // namespace

}  // namespace GameObjectTest
