// The player's input: keyboard steering, pointer and touch on the player's
// own machine, the input call and what the server keeps of it (one-frame
// edges, the first key of a frame, the checks of what a client sends), the
// shown position.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/QelInput.h"
#include "input/Touch.h"
#include "net/Node.h"
#include "object/Packet.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "engine/ContextBlender.h"
#include "gfx/Camera.h"
#include "ingame/ContextHud.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/WorldCalls.h"

namespace PlayerInputTest {

namespace {

constexpr int kKeyRight = 0xCD;

// A solo game at 0.01 s frames with the configuration's input settings set up
// by the test; every frame is a net tick.
struct SoloInput {
  explicit SoloInput(double step = 0.01) : h({.gameType = 0, .timeStep = step}) {
    // A chapter outside space: the set-up's zoom to 1.0 leaves the play
    // camera where construction put it.
    h.profile().startChapter = 4;
    h.start();
    server = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    client = h.clientRoot(0)->findPlayerInfoByHost(h.clientRole(0).hostUID);
  }
  GameConfiguration& config() { return theGlobal->gameConfiguration; }
  ContextHud& hud() { return static_cast<ContextHud&>(*h.clientRoot(0)->getGameWorld()->contextHud); }
  // World units per screen unit of the play field, from the server's play
  // camera (which may still be gliding to cameraDistance).
  float scale() { return -h.serverRoot()->getGameWorld()->contextPlayfield->camera->eye.z / 400.0f; }
  void run(int n) { ASSERT_FALSE(h.runFrames(n)) << h.firstDifference.describe(); }
  GameSessionHarness h;
  PlayerInfo* server = nullptr;
  PlayerInfo* client = nullptr;
};

} // namespace

TEST(PlayerInput, HeldRightAtFullSensitivityReachesTheCapInATenthAndStopsATenthAfterRelease) {
  SoloInput g;
  g.config().keyboardSensitivity = 4;
  g.config().controls[GameConfiguration::CONTROL_RIGHT][0] = kKeyRight;
  g.h.script(0).at(0).keyDown(kKeyRight).at(20).keyUp(kKeyRight);
  // a = 10240, friction 5120: 51.2 a frame up to 512, then 51.2 a frame down.
  const float expected[] = {51.2f, 102.4f, 153.6f, 204.8f, 256.0f, 307.2f, 358.4f, 409.6f, 460.8f, 512.0f, 512.0f};
  for (float v : expected) {
    g.run(1);
    EXPECT_NEAR(g.client->localVelocity.x, v, 0.01f);
  }
  g.run(9);
  EXPECT_FLOAT_EQ(g.client->localVelocity.x, 512.0f);
  EXPECT_FALSE(g.client->bPointerSteering);
  const float before = g.client->localPosition.x;
  g.run(9);
  EXPECT_GT(g.client->localVelocity.x, 0.0f);
  g.run(1);
  EXPECT_EQ(g.client->localVelocity.x, 0.0f);
  EXPECT_EQ(g.client->localVelocity.y, 0.0f);
  EXPECT_GT(g.client->localPosition.x, before);
  // The server has the position the client sent, within a 16-bit float.
  g.run(2);
  EXPECT_NEAR(g.server->position.x, g.client->localPosition.x, 0.25f);
}

TEST(PlayerInput, TheServerKeepsOneFrameEdgesAndTheFirstKeyOfAFrame) {
  SoloInput g;
  PlayerInfo& p = *g.server;
  g.h.asServer([&] {
    p.local_setInput(V3{}, V3{10.0f, 0.0f, 0.0f}, true, false, true, 57, 'a');
    p.local_setInput(V3{}, V3{10.5f, 0.0f, 0.0f}, false, false, true, 30, 'b');
  });
  // Fire went down and up within the frame: the press is seen, it is not held.
  EXPECT_TRUE(p.bFirePressed);
  EXPECT_FALSE(p.bFireDown);
  EXPECT_FALSE(p.bFireReleased);
  EXPECT_TRUE(p.bMissilePressed && p.bMissileDown);
  EXPECT_TRUE(p.bStationary);
  EXPECT_EQ(p.lastKey, 57);
  EXPECT_EQ(p.lastChar, 'a');
  // The next frame forgets the edges, also with the client's own inputs.
  g.run(1);
  EXPECT_FALSE(p.bFirePressed || p.bMissilePressed || p.bSatelliteFirePressed);
  EXPECT_EQ(p.lastKey, 0);
  EXPECT_EQ(p.lastChar, 0);
  // Missile held in the last frame and up now is a release.
  g.h.asServer([&] {
    p.local_setInput(V3{}, V3{}, false, false, true, 0, 0);
  });
  g.run(1);
  g.h.asServer([&] {
    p.local_setInput(V3{}, V3{50.0f, 0.0f, 0.0f}, false, false, false, 0, 0);
  });
  EXPECT_TRUE(p.bMissileReleased);
  EXPECT_FALSE(p.bMissilePressed);
  EXPECT_FALSE(p.bStationary);
  // An overlay closing clears what arrived in its frame.
  p.bClearInput = true;
  g.h.asServer([&] { p.tick(0.0, 0.01); });
  EXPECT_FALSE(p.bMissileReleased);
  EXPECT_FALSE(p.bClearInput);
}

TEST(PlayerInput, WhatAClientSendsIsHeldToTheShipAreaTheScreenAndTheRanges) {
  SoloInput g;
  PlayerInfo& p = *g.server;
  struct Case {
    V3 pointer, position;
    int32_t key, character;
    V3 wantPointer, wantPosition;
    int32_t wantKey, wantChar;
  };
  g.run(1);
  const GameWorld::Rect area = g.h.serverRoot()->getGameWorld()->shipArea;
  ASSERT_GT(area.right, area.left);
  const Case cases[] = {
      {{900.0f, -900.0f, 0.0f}, {1e4f, 1e4f, 0.0f}, 456, 0x10000, {400.0f, -240.0f, 0.0f}, {area.right, area.top, 0.0f}, 0, 0},
      {{-401.0f, 241.0f, 0.0f}, {-1e4f, -1e4f, 0.0f}, -1, -5, {-400.0f, 240.0f, 0.0f}, {area.left, area.bottom, 0.0f}, 0, 0},
      {{12.0f, 34.0f, 0.0f}, {100.0f, -50.0f, 0.0f}, 455, 0xFFFF, {12.0f, 34.0f, 0.0f}, {100.0f, -50.0f, 0.0f}, 455, 0xFFFF},
  };
  for (const Case& c : cases) {
    g.run(1);
    g.h.asServer([&] { p.local_setInput(c.pointer, c.position, false, false, false, c.key, c.character); });
    EXPECT_EQ(p.pointer.x, c.wantPointer.x);
    EXPECT_EQ(p.pointer.y, c.wantPointer.y);
    EXPECT_EQ(p.position.x, c.wantPosition.x);
    EXPECT_EQ(p.position.y, c.wantPosition.y);
    EXPECT_EQ(p.lastKey, c.wantKey);
    EXPECT_EQ(p.lastChar, c.wantChar);
  }
}

TEST(PlayerInput, TheInputCallCarriesItsArgumentsInOrder) {
  RPC_PlayerInfo_setInput sent;
  sent.args = {V3{-12.5f, 200.0f, 7.0f}, V3{300.25f, -150.0f, 9.0f}, true, false, true, -3, 0x20AC};
  Packet w(PACKET_NETWORK, 64);
  sent.serialize(w);
  RPC_PlayerInfo_setInput got;
  auto r = readerOf(bytesOf(w));
  got.serialize(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(got.args, sent.args);
  const V3 pointer = std::get<0>(got.args), position = std::get<1>(got.args);
  EXPECT_EQ(pointer.z, 0.0f);
  EXPECT_EQ(position.z, 0.0f);
  EXPECT_EQ(pointer.x, -12.5f);
  EXPECT_EQ(position.y, -150.0f);
  EXPECT_EQ(std::get<5>(got.args), -3);
  EXPECT_EQ(std::get<6>(got.args), 0x20AC);
}

TEST(PlayerInput, TouchesTakeTheirRolesByWhereTheyWentDown) {
  struct Case {
    int firingMethod;
    int wantSecond;  // the role of a second touch away from the buttons
  };
  for (const Case c : {Case{3, 4}, Case{0, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.firingMethod);
    SoloInput g;
    g.config().firingMethod = c.firingMethod;
    ContextHud& hud = g.hud();
    hud.touchPointA = V3{300.0f, 200.0f, 0.0f};
    hud.touchPointB = V3{340.0f, 200.0f, 0.0f};
    g.h.script(0).at(1).touchDown(1, 320.0f, 200.0f).touchDown(2, 0.0f, 0.0f).touchDown(3, -100.0f, -100.0f);
    g.run(3);
    QelInput& input = g.h.clientInput(0);
    ASSERT_NE(input.getTouch(2), nullptr);
    // Near both A and B: the missile button, which fires a missile as it goes down.
    EXPECT_EQ(input.getTouch(0)->getUsage(), 2);
    EXPECT_EQ(input.getTouch(1)->getUsage(), 3);
    EXPECT_EQ(input.getTouch(2)->getUsage(), c.wantSecond);
  }
}

TEST(PlayerInput, ThePointerTargetIsThePointerWithAMouseAndFiftyAboveAFinger) {
  SoloInput g;
  g.config().controlMethod = 0;
  g.h.script(0).at(1).touchDown(1, 200.0f, -100.0f);
  g.run(2);
  const V3 start = g.client->localPosition;
  g.run(1);
  // At most 1024 screen units a second toward (200, -50).
  const float k = g.scale();
  const V3 moved = g.client->localPosition - start;
  EXPECT_NEAR(moved.length(), 10.24f * k, 0.01f);
  EXPECT_EQ(g.client->pointerOffset, 50);
  g.run(60);
  EXPECT_NEAR(g.client->localPosition.x, 200.0f * k, 0.01f);
  EXPECT_NEAR(g.client->localPosition.y, -50.0f * k, 0.01f);

  g.h.script(0).at(g.h.frames + 1).touchUp(1, 200.0f, -100.0f).at(g.h.frames + 3).pointer(-120.0f, 40.0f);
  g.run(5);
  EXPECT_EQ(g.h.clientInput(0).getInputMode(), QelInput::INPUT_MOUSE);
  EXPECT_EQ(g.client->pointerOffset, 0);
  EXPECT_NEAR(g.client->localPosition.x, -120.0f * k, 0.5f);
  EXPECT_NEAR(g.client->localPosition.y, 40.0f * k, 0.5f);
}

TEST(PlayerInput, TheShownPositionFollowsTheSentOnesAndAStillFrameKeepsTheBanks) {
  SoloInput g;
  g.config().keyboardSensitivity = 4;
  g.config().controls[GameConfiguration::CONTROL_RIGHT][0] = kKeyRight;
  g.h.script(0).at(0).keyDown(kKeyRight);
  g.run(60);
  PlayerInfo& c = *g.client;
  // Moving right at full speed: shown one round trip behind the commanded
  // position, banked fully right.
  const std::vector<Node*> peers = g.h.clientRole(0).getNodes();
  ASSERT_FALSE(peers.empty());
  const double rtt = peers.front()->ping;
  const float k = g.scale();
  EXPECT_NEAR(c.displayPosition.x, c.localPosition.x - 512.0f * k * float(rtt), 6.0f * k);
  EXPECT_NEAR(c.displayVelocity.x, 5.12f * k, 0.5f);
  EXPECT_FLOAT_EQ(c.bankX, 1.0f);
  EXPECT_FLOAT_EQ(c.bankY, 0.0f);
  // The history keeps only the last second before the shown time (a sample a frame).
  EXPECT_LE(c.inputHistory.getChildCount(), int((1.0 + rtt) / 0.01) + 2);
  EXPECT_GE(c.inputHistory.getChildCount(), 50);
  const float bankX = c.bankX, bankY = c.bankY;
  g.h.asClient(0, [&] { c.updateDisplayPosition(0.0); });
  EXPECT_EQ(c.bankX, bankX);
  EXPECT_EQ(c.bankY, bankY);
}

TEST(PlayerInput, TheSecondLocalPlayerSteersWithTheSecondKeySetOnly) {
  GameSessionHarness h({.gameType = 1, .timeStep = 0.01});
  h.profile().startChapter = 1;
  h.start();
  GameConfiguration& config = theGlobal->gameConfiguration;
  config.controls[GameConfiguration::CONTROL_RIGHT][0] = kKeyRight;
  config.controls[GameConfiguration::CONTROL_RIGHT][1] = 0x20;  // D
  ASSERT_TRUE(h.clientRole(1).bSecondLocalClient);
  PlayerInfo* second = h.clientRoot(1)->findPlayerInfoByHost(h.clientRole(1).hostUID);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->bPointerSteering);
  // The first key set does nothing on the muted role.
  h.script(1).at(0).keyDown(kKeyRight).at(5).keyUp(kKeyRight).at(10).keyDown(0x20);
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  EXPECT_EQ(second->localVelocity.x, 0.0f);
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_GT(second->localVelocity.x, 0.0f);
}

}  // namespace PlayerInputTest
