// The mission's tallies: the record's bytes on the wire, the record calls
// that have no property form, and a solo game of stub waves through chapter 1
// in lockstep, whose save point hands the client the server's two records.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/Qel.h"
#include "ingame/ContextHud.h"
#include "ingame/HudElement.h"
#include "ingame/WarningStrip.h"
#include "language/Language.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/StubWave.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameController.h"
#include "world/MissionProgress.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

#include "rpc/GameControllerRPCTable.h"

namespace MissionProgressTest {

namespace {

bool sameBytes(const MissionProgress& a, const MissionProgress& b) {
  return std::memcmp(&a, &b, sizeof(MissionProgress)) == 0;
}

TEST(MissionProgress, TheRecordTravelsAsItsRawBytesAndHasNoPropertyForm) {
  MissionProgress p;
  p.medals[0] = 1;
  p.weapons[12] = 2;
  p.bonuses[13] = 3;
  std::array<uint8_t, 176> raw{};
  std::memcpy(raw.data(), &p, raw.size());
  EXPECT_EQ(raw[0], 1);
  EXPECT_EQ(raw[100], 2);
  EXPECT_EQ(raw[172], 3);

  GameController gc;
  gc.objectUID = 9;
  RPC_GameController_setProgress call;
  call.target = &gc;
  std::get<0>(call.args) = raw;
  Packet w(PACKET_NETWORK, 256);
  call.serialize(w);
  const Bytes wire = bytesOf(w);
  ASSERT_GE(wire.size(), 176u);
  EXPECT_EQ(Bytes(wire.end() - 176, wire.end()), Bytes(raw.begin(), raw.end())) << "the last 176 bytes, as they are";

  // The client copies them into its record.
  gc.local_setProgress(raw);
  EXPECT_TRUE(sameBytes(gc.progress, p));

  EXPECT_DEATH(
      {
        PropertyContainer args(u"args", 0);
        call.describe(args);
      },
      "Unsupported\\.");
  EXPECT_DEATH(
      {
        RPC_GameController_setChapterStartProgress start;
        PropertyContainer args(u"args", 0);
        start.describe(args);
      },
      "Unsupported\\.");
  gc.objectUID = -1;
}

TEST(MissionProgress, TheChaptersSavePointHandsTheSoloClientTheServersRecordsByteForByte) {
  StubWaves stubs(0.5);
  GameSessionHarness h({.gameType = 0, .timeStep = 1.0 / 60});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  GameController* server = h.serverRoot()->getGameController();
  GameController* client = h.clientRoot(0)->getGameController();
  ASSERT_TRUE(h.runUntil([&] { return server->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 1200))
      << h.firstDifference.describe();
  PlayerInfo* player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);

  // The chapter started from a known tally; in play a food bonus and a
  // weapon change count on the server only.
  server->chapterStartProgress.medals[3] = 7;
  server->chapterStartProgress.bonuses[0] = 2;
  server->progress = server->chapterStartProgress;
  const MissionProgress clientBefore = client->progress;
  h.asServer([&] {
    player->giveBonus(PlayerInfo::BONUS_EXTRA_MISSILE, 0);
    PlayerObject::of(player)->setWeapon(5, 2);
  });
  EXPECT_EQ(server->progress.bonuses[PlayerInfo::BONUS_EXTRA_MISSILE], 1);
  EXPECT_EQ(server->progress.weapons[5], 1);

  // A stub wave's warning strip stands on the client only.
  Wave* wave = server->getCurrentWave();
  ASSERT_NE(wave, nullptr);
  h.asServer([&] { wave->addWarningStrip(V3(10.5f, -20.5f, 0.0f), 60.0f, true); });
  const auto strips = [](GameController* gc) {
    int n = 0;
    for (ChildIterator it(gc->underlayLayer); !it.bAtEnd; it.step()) n += dynamic_cast<WarningStrip*>(it.get<QelBase>()) != nullptr;
    return n;
  };
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(strips(client), 1);
  EXPECT_EQ(strips(server), 0);
  EXPECT_TRUE(sameBytes(client->progress, clientBefore)) << "clients count nothing of their own";

  // The server's chapter start as it stands before the chapter's save point.
  MissionProgress startBefore;
  bool bSaved = false;
  for (int frame = 0; frame < 30000 && !bSaved; ++frame) {
    startBefore = server->chapterStartProgress;
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    bSaved = server->planet == 1 && server->state == GameWorld::GAMESTATE_SAVE_PROGRESS;
  }
  ASSERT_TRUE(bSaved);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_TRUE(sameBytes(client->chapterStartProgress, startBefore));
  EXPECT_TRUE(sameBytes(client->progress, server->progress));
  EXPECT_TRUE(sameBytes(server->chapterStartProgress, server->progress)) << "the server starts the next chapter";
  // The medals of the chapter's end went into the live tally before it was sent.
  int medals = 0;
  for (int32_t m : client->progress.medals) medals += m;
  EXPECT_GT(medals, 0);
  EXPECT_GE(client->progress.medals[3], 7);
  EXPECT_EQ(client->progress.bonuses[0], 2);
  EXPECT_EQ(client->progress.bonuses[PlayerInfo::BONUS_EXTRA_MISSILE], 1);
  EXPECT_EQ(client->progress.weapons[5], 1);

  // The medal bonus reached the client's HUD.
  auto& hud = static_cast<ContextHud&>(*client->contextHud);
  const UString medalTitle(qel->pLanguage->getTextById(1119 + PlayerInfo::BONUS_MEDALS));
  bool bMedalNotice = false;
  for (ChildIterator it(&hud.bonusNotices); !it.bAtEnd; it.step()) bMedalNotice |= it.get<HudElement>()->text1 == medalTitle;
  EXPECT_TRUE(bMedalNotice);
}

}  // namespace

}  // namespace MissionProgressTest
