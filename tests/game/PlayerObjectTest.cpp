// The player's ship: its place from the server's input, the owner's replay
// and the syncs, in a LAN game with two clients in lockstep; the heading
// kick, the bank, the quadrants, speech, weapon changes from a packet and the
// checked references of its state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/StringUtils.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "session/MyRootObject.h"
#include "ship/SpaceshipModel.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/GameObjectShell.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "world/ShipWeapon.h"

namespace PlayerObjectTest {

namespace {

constexpr double kStep = 1.0 / 60;

// A LAN game with two clients: client i's record and ship on each side.
struct LanShips : ::testing::Test {
  LanShips() : h({.gameType = 2, .clients = 2, .timeStep = kStep}) {}
  void SetUp() override {
    h.profile().startChapter = 1;
    h.start();
    ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  }
  PlayerInfo* record(int side, int owner) {
    MyRootObject* root = side == GameSessionHarness::SERVER ? h.serverRoot() : h.clientRoot(side);
    return root->findPlayerInfoByHost(h.clientRole(owner).hostUID);
  }
  PlayerObject* ship(int side, int owner) { return PlayerObject::of(record(side, owner)); }
  GameSessionHarness h;
};

TEST_F(LanShips, AnInputOutsideTheShipAreaPutsTheServersShipOnItsBorderAndTheWorldsStayInStep) {
  PlayerObject* s = ship(GameSessionHarness::SERVER, 0);
  ASSERT_NE(s, nullptr);
  const GameWorld::Rect area = h.serverRoot()->getGameWorld()->shipArea;
  ASSERT_LT(area.left, area.right);
  const struct {
    V3 input, expected;
  } cases[] = {{{1e5f, -1e5f, 0}, {area.right, area.bottom, 0}},
               {{-1e5f, 1e5f, 0}, {area.left, area.top, 0}},
               {{area.right + 1.0f, 0.5f * (area.top + area.bottom), 0}, {area.right, 0.5f * (area.top + area.bottom), 0}}};
  for (const auto& c : cases) {
    h.asServer([&] {
      record(GameSessionHarness::SERVER, 0)->position = c.input;
      s->tick(0.0, 0.0);
    });
    EXPECT_EQ(s->netPosition, c.expected);
    // The heading offset is at rest: the ship stands at its base position.
    EXPECT_EQ(s->position, c.expected + s->headingDir * s->headingOffset.value);
  }
  // Every client's world, ships' shown places aside, is the server's after
  // every net tick while the players steer.
  h.script(0).at(h.frames + 1).pointer(200, -100);
  h.script(1).at(h.frames + 1).pointer(-150, 80);
  EXPECT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
}

TEST_F(LanShips, AThirdMachineGlidesToTheSyncedPointInOneSendIntervalAndTheOwnerTakesOnlyAForcedOne) {
  // Client 0's ship as client 1 shows it.
  PlayerObject* other = ship(1, 0);
  ASSERT_NE(other, nullptr);
  h.asClient(1, [&] {
    const V3 start = other->netPosition;
    other->local_syncPosition(V3{40.0f, -25.0f, 7.0f}, false);
    // The movement that the bank reads is the step to the synced point.
    EXPECT_EQ(record(1, 0)->displayVelocity, V3(40.0f, -25.0f, 0.0f) - start);
    const double interval = h.clientRole(1).netTickInterval;
    for (double t = 0.0; t < interval - 1e-9; t += kStep) other->tick(t, kStep);
    EXPECT_EQ(other->netPosition, (V3{40.0f, -25.0f, 0.0f}));
  });
  // The owner's machine keeps its replay unless the sync is forced.
  PlayerObject* own = ship(0, 0);
  h.asClient(0, [&] {
    const V3 before = own->netPosition;
    own->local_syncPosition(V3{-60.0f, 30.0f, 0.0f}, false);
    EXPECT_EQ(own->netPosition, before);
    own->local_syncPosition(V3{-60.0f, 30.0f, 0.0f}, true);
    EXPECT_EQ(own->netPosition, (V3{-60.0f, 30.0f, 0.0f}));
  });
  // Through the game: a pointer held still reaches the third machine as the
  // server's 16-bit point (once the chapter's zoom, which moves the pointer's
  // place in the world, has come to rest).
  h.script(0).at(h.frames + 1).pointer(120, 60);
  ASSERT_FALSE(h.runFrames(300)) << h.firstDifference.describe();
  const V3 server = ship(GameSessionHarness::SERVER, 0)->netPosition;
  EXPECT_NE(server, V3());
  EXPECT_EQ(ship(1, 0)->netPosition, (V3{Wire::float16Value(server.x), Wire::float16Value(server.y), 0.0f}));
}

TEST_F(LanShips, AKickAtLeastAsLargeRestartsTheEaseAndASmallerOneIsIgnored) {
  PlayerObject* s = ship(GameSessionHarness::SERVER, 0);
  h.asServer([&] {
    s->shake(-16.0f, 4.0f);
    EXPECT_EQ(s->headingOffset.value, -16.0f);
    EXPECT_EQ(s->headingOffset.to, 0.0f);
    EXPECT_EQ(s->headingOffset.rate, 4.0f);
    s->headingOffset.tick(0.0, 0.05);
    const float eased = s->headingOffset.value;
    EXPECT_GT(eased, -16.0f);
    s->shake(-8.0f, 4.0f);
    EXPECT_EQ(s->headingOffset.value, eased);
    // -16 against a running -14.x: the kick is larger and starts again.
    s->shake(-16.0f, 2.0f);
    EXPECT_EQ(s->headingOffset.value, -16.0f);
    EXPECT_EQ(s->headingOffset.t, 0.0f);
    EXPECT_EQ(s->headingOffset.rate, 2.0f);
  });
  // The kick runs on every side and eases back to 0 there.
  ASSERT_FALSE(h.runFrames(40)) << h.firstDifference.describe();
  EXPECT_EQ(s->headingOffset.value, 0.0f);
  EXPECT_EQ(ship(1, 0)->headingOffset.value, 0.0f);
}

TEST_F(LanShips, TheBankFollowsTheSidewaysMovementAndStopsAtZero) {
  PlayerObject* s = ship(0, 0);
  PlayerInfo* owner = record(0, 0);
  // Heading up (quadrant 1): x is sideways.
  const struct {
    float bank, movementX, expected;
  } cases[] = {{0.1f, 0.0f, 0.0f}, {-0.1f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.3f}, {0.1f, 3.0f, 0.3f},
               {0.1f, -3.0f, -0.1f}, {0.95f, 3.0f, 1.0f}};
  for (const auto& c : cases) {
    h.asClient(0, [&] {
      s->bank = c.bank;
      owner->displayVelocity = V3(c.movementX, 0.0f, 0.0f);
      s->tick(0.0, 0.05);
    });
    EXPECT_EQ(s->getHeadingQuadrant(), 1);
    EXPECT_NEAR(s->bank, c.expected, 1e-6f) << c.bank << " " << c.movementX;
  }
}

TEST_F(LanShips, QuadrantsTurnAtTheirFloatBounds) {
  PlayerObject& ship = *this->ship(GameSessionHarness::SERVER, 0);
  const struct {
    float heading;
    int32_t quadrant;
  } cases[] = {{0.0f, 0},          {std::nextafter(0.7853982f, 0.0f), 0}, {0.7853982f, 1}, {2.3561945f, 2},
               {3.9269910f, 3},    {std::nextafter(5.4977875f, 0.0f), 3}, {5.4977875f, 0}, {6.2f, 0}};
  for (const auto& c : cases) {
    ship.heading = c.heading;
    EXPECT_EQ(ship.getHeadingQuadrant(), c.quadrant) << c.heading;
  }
}

TEST_F(LanShips, SpeechShowsTheTextOrTheKeysTextOnTheClientsCutTo256) {
  PlayerObject* s = ship(GameSessionHarness::SERVER, 0);
  const std::string longText(300, 'x');
  const char16_t* keyText = qelCore->pLanguage ? qelCore->pLanguage->getTextById(1102) : nullptr;
  const struct {
    int32_t key;
    std::string text;
    std::u16string expected;
  } cases[] = {{0, "Hello there", u"Hello there"},
               {-3, "Minus", u"Minus"},
               {1102, "ignored", keyText ? keyText : u""},
               {0, longText, fromUtf8(longText.substr(0, PlayerObject::kMaxSayLength))}};
  for (const auto& c : cases) {
    h.asServer([&] { s->say(c.key, fromUtf8(c.text), 2.5); });
    ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
    for (int client = 0; client < 2; ++client) {
      EXPECT_EQ(ship(client, 0)->speech, c.expected) << c.key;
      EXPECT_EQ(ship(client, 0)->speechDuration, 2.5);
    }
  }
  // The clients only: the server's copy says nothing.
  EXPECT_TRUE(s->speech.empty());
}

TEST_F(LanShips, ThePaintKeptOnTheShipIsTheModels) {
  PlayerObject* s = ship(1, 0);
  auto* model = dynamic_cast<SpaceshipModel*>(s->model.get());
  ASSERT_NE(model, nullptr);
  h.asClient(1, [&] {
    s->setPaintColours({0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u, 0xFF000007u,
                        0xFF000008u, 0xFF000009u});
    s->applyPaintJobs(-3, 9, 2);
  });
  EXPECT_EQ(model->plainLayer.color, 0xFF000001u);
  EXPECT_EQ(model->wingPaintLayer.color, 0xFF000005u);
  EXPECT_EQ(model->specularLayer2.color, 0xFF000007u);
  EXPECT_EQ(model->fuselagePaintJob, 0);
  EXPECT_EQ(model->podsPaintJob, PlayerObject::kPaintJobs);
  EXPECT_EQ(model->wingPaintJob, 2);
}

// An attachment that notes when it is drawn.
struct DrawnAttachment : GameObjectShell {
  DrawnAttachment(std::string* log, char mark, bool bBehind) : log(log), mark(mark) { bDrawBehind = bBehind; }
  void render() override { *log += mark; }
  std::string* log;
  char mark;
};

TEST_F(LanShips, AttachmentsThatDrawBehindGoBeforeTheOthersWhateverTheirOrder) {
  PlayerObject* s = ship(1, 0);
  QelBase* holder = s->attachments.get();
  ASSERT_NE(holder, nullptr);
  std::string drawn;
  h.asClient(1, [&] {
    holder->addChild(new DrawnAttachment(&drawn, 'a', false));
    holder->addChild(new DrawnAttachment(&drawn, 'B', true));
    holder->addChild(new DrawnAttachment(&drawn, 'c', false));
    s->render();
  });
  EXPECT_EQ(drawn, "Bac");
}

TEST_F(LanShips, AnUnknownWeaponTypeFromThePacketIsDroppedAndTheWeaponStays) {
  PlayerObject* s = ship(GameSessionHarness::SERVER, 0);
  const int32_t uid = s->objectUID;
  ASSERT_EQ(ship(0, 0)->getWeaponType(), 10);
  h.asServer([&] {
    // Sent to the clients without running here, as a peer's payload would.
    RPC_PlayerObject_setWeapon rpc;
    rpc.target = s;
    rpc.args = {13, 2};
    h.serverRole().sendRPC(rpc);
  });
  ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
  for (int client = 0; client < 2; ++client) {
    EXPECT_EQ(h.onClient<PlayerObject>(client, uid)->getWeaponType(), 10);
    EXPECT_EQ(h.onClient<PlayerObject>(client, uid)->getWeaponPowerLevel(), 0);
  }
  // The program's own call with such a type is its own fault.
  EXPECT_DEATH(h.asServer([&] { s->setWeapon(13, 0); }), "Unknown weapon type\\.");
}

TEST_F(LanShips, AStateWhoseReferencesNameObjectsOfOtherClassesIsCorrupt) {
  PlayerObject* s = ship(GameSessionHarness::SERVER, 0);
  PlayerObject* copy = ship(0, 0);
  QelBase* weapon = copy->weapon.get();
  ASSERT_NE(weapon, nullptr);
  QelBase* wrong = record(GameSessionHarness::SERVER, 0);
  for (TargetLink* link : {&s->weapon, &s->attachments, &s->docks, &s->missileLauncher}) {
    QelBase* kept = link->get();
    Bytes state;
    h.asServer([&] {
      link->set(wrong);
      Packet out(PACKET_NETWORK, 1024);
      s->netSerializeState(out);
      state = bytesOf(out);
      link->set(kept);
    });
    h.asClient(0, [&] {
      auto in = readerOf(state);
      copy->netSerializeState(*in);
      EXPECT_TRUE(in->hasError());
    });
    EXPECT_EQ(copy->weapon.get(), weapon);
  }
}

TEST(PlayerShipMarker, ThePredictionMarkerShowsOnlyInInternetGamesOnTheOwnersMachine) {
  for (int32_t gameType : {2, 3}) {
    GameSessionHarness h({.gameType = gameType, .clients = 2, .timeStep = kStep, .bCompare = false});
    h.start();
    for (int owner = 0; owner < 2; ++owner) {
      const uint32_t host = h.clientRole(owner).hostUID;
      h.asServer([&] { EXPECT_FALSE(PlayerObject::of(h.serverRoot()->findPlayerInfoByHost(host))->showsPredictionMarker()); });
      for (int side = 0; side < 2; ++side)
        h.asClient(side, [&] {
          EXPECT_EQ(PlayerObject::of(h.clientRoot(side)->findPlayerInfoByHost(host))->showsPredictionMarker(),
                    gameType == 3 && side == owner)
              << gameType << " " << side << " " << owner;
        });
    }
  }
}

}  // namespace

}  // namespace PlayerObjectTest
