// The game's session harness over the game's own roles: the set-ups of the
// game types, the comparison that names a damaged client field, a long run of
// two clients, and scripted input that reaches only its own client.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "net/NetConnection.h"
#include "plat/KeyCodes.h"
#include "session/ContextNetManager.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/game/GameSessionHarness.h"
#include "world/ProfileData.h"

namespace GameSessionHarnessTest {

namespace {

using Harness = GameSessionHarness;

// The registered name of the session root's class, as paths and class lists name it.
std::string rootClassName() { return toUtf8(MyRootObject::staticClass()->name); }

TEST(GameSessionHarness, EachGameTypeGetsItsRolesWithThePlayersJoined) {
  struct Case {
    int32_t gameType;
    int clients;
    int wantedClients;
    double netTick;
  };
  const Case cases[] = {{0, 1, 1, 0.001}, {1, 1, 2, 0.001}, {2, 3, 3, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE("game type " + std::to_string(c.gameType));
    Harness h({.gameType = c.gameType, .clients = c.clients, .timeStep = 1.0 / 60});
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    ASSERT_EQ(h.clientCount(), c.wantedClients);
    EXPECT_EQ(h.server().netTickInterval, c.netTick);
    EXPECT_TRUE(h.server().connection->isEmulated());
    ASSERT_NE(h.serverRoot(), nullptr);
    EXPECT_EQ(h.onServer<MyRootObject>(1), h.serverRoot());
    const std::map<int32_t, std::string> serverClasses = h.uidClasses(Harness::SERVER);
    EXPECT_EQ(serverClasses.at(1), rootClassName());
    for (int i = 0; i < h.clientCount(); ++i) {
      ASSERT_NE(h.clientRoot(i), nullptr);
      EXPECT_EQ(h.onClient<MyRootObject>(i, 1), h.clientRoot(i));
      EXPECT_EQ(h.uidClasses(i), serverClasses);
      EXPECT_EQ(h.client(i).bSecondLocalClient, c.gameType == 1 && i == 1);
    }
    EXPECT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
    EXPECT_EQ(h.frames, 120);
  }
}

TEST(GameSessionHarness, ADamagedClientFieldIsNamedByPathAndProperty) {
  Harness h({.gameType = 2, .clients = 2});
  h.start();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  h.clientRoot(1)->state += 5;
  const LockstepDifference d = h.runFrames(10);
  ASSERT_TRUE(d);
  EXPECT_EQ(d.client, 1);
  EXPECT_EQ(d.objectPath, "/" + rootClassName() + "#1");
  EXPECT_EQ(d.property, "StateBase.state");
  EXPECT_EQ(d.clientValue.substr(0, d.clientValue.find(' ')), std::to_string(h.serverRoot()->state + 5));
  // Found at the first net tick after the damage, and kept.
  EXPECT_LE(h.frames, 10 + 3);
  EXPECT_EQ(h.runFrames(5).describe(), d.describe());
}

TEST(GameSessionHarness, TwoClientsRunAThousandFramesWithoutDifference) {
  for (const int32_t gameType : {1, 2}) {
    SCOPED_TRACE("game type " + std::to_string(gameType));
    // Over the network a frame is a net tick: each client builds the first
    // wave when the server's state change reaches it, so its formations
    // start in the server's frame only where that frame is a net tick.
    Harness h({.gameType = gameType, .clients = 2, .timeStep = gameType == 1 ? 1.0 / 60 : 0.05});
    h.start();
    ASSERT_EQ(h.clientCount(), 2);
    EXPECT_FALSE(h.runFrames(1000)) << h.firstDifference.describe();
    EXPECT_EQ(h.frames, 1000);
    EXPECT_GE(h.server().netTickCount, 1000);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(h.client(i).quitReason, QUIT_NONE);
      EXPECT_EQ(h.netRandomState(i).index, h.netRandomState(Harness::SERVER).index);
    }
  }
}

// What the input service showed a role's tick, frame by frame.
struct Seen {
  bool bKey = false;
  bool bPressed = false;
  char16_t typed = 0;
  V3 cursor;
  bool bTouchDown = false;
};

class InputProbe : public QelBase {
 public:
  void tick(double, double) override {
    const QelInput& in = *qel->pQelInput;
    frames.push_back({in.isKeyDown(plat::KEY_SPACE), in.wasKeyPressed(plat::KEY_SPACE), in.typedChar, in.getCursor(),
                      in.anyTouchWentDown()});
  }
  std::vector<Seen> frames;
};

TEST(GameSessionHarness, ScriptedInputReachesOnlyItsClientAndIsTakenBack) {
  Harness h({.gameType = 2, .clients = 2});
  h.start();
  auto* server = new InputProbe();
  auto* first = new InputProbe();
  auto* second = new InputProbe();
  h.serverRole().addChild(server);
  h.clientRole(0).addChild(first);
  h.clientRole(1).addChild(second);
  h.script(0).at(3).keyDown(plat::KEY_SPACE).at(6).keyUp(plat::KEY_SPACE).typeChar(u'q').at(8).pointer(120, -40);
  h.script(1).at(4).touchDown(7, -100, 50).at(5).touchUp(7, -100, 50);
  const V3 engineCursor = qel->pQelInput->getCursor();

  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  // The key is down in the engine's service only while client 0 ticks.
  EXPECT_FALSE(qel->pQelInput->isKeyDown(plat::KEY_SPACE));
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  ASSERT_EQ(first->frames.size(), 10u);
  ASSERT_EQ(second->frames.size(), 10u);
  ASSERT_EQ(server->frames.size(), 10u);
  for (size_t f = 0; f < 10; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(first->frames[f].bKey, f >= 3 && f < 6);
    EXPECT_EQ(first->frames[f].bPressed, f == 3);
    EXPECT_EQ(first->frames[f].typed, f == 6 ? u'q' : 0);
    EXPECT_FALSE(first->frames[f].bTouchDown);
    EXPECT_FALSE(second->frames[f].bKey || second->frames[f].typed);
    EXPECT_EQ(second->frames[f].bTouchDown, f == 4);
    EXPECT_FALSE(server->frames[f].bKey || server->frames[f].typed || server->frames[f].bTouchDown);
  }
  // The pointer as a cursor of the logical screen: x from the left, y from the bottom.
  EXPECT_EQ(first->frames[7].cursor.x, 400.0f);
  EXPECT_EQ(first->frames[8].cursor.x, 520.0f);
  EXPECT_EQ(first->frames[8].cursor.y, 200.0f);
  EXPECT_EQ(second->frames[4].cursor.x, 300.0f);
  EXPECT_EQ(second->frames[4].cursor.y, 290.0f);
  EXPECT_EQ(second->frames[8].cursor.x, 300.0f);
  EXPECT_EQ(server->frames[8].cursor.x, engineCursor.x);
  EXPECT_EQ(qel->pQelInput->getCursor().x, engineCursor.x);
  EXPECT_FALSE(qel->pQelInput->typedChar);
}

TEST(GameSessionHarness, ASoloSessionRunsItsScriptWithoutDifference) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.profile().startChapter = 1;
  h.start();
  h.script(0).at(30).keyDown(0x39).at(40).keyUp(0x39).at(50).pointer(120, -40);
  EXPECT_FALSE(h.runFrames(600)) << h.firstDifference.describe();
  EXPECT_EQ(h.clientInput(0).getCursor().x, 520.0f);
  EXPECT_EQ(h.server().maxPeers, 1);
  int frames = 0;
  EXPECT_TRUE(h.runUntil([&] { return ++frames > 20; }, 100));
  EXPECT_EQ(h.frames, 620);
  EXPECT_FALSE(h.runUntil([] { return false; }, 5));
  EXPECT_EQ(h.frames, 625);
}

} // namespace

}  // namespace GameSessionHarnessTest
