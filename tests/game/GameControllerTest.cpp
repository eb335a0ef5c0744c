// The game controller: construction from the profile, the screens and layers
// replicated in their order, the cameras, the saved-game part with its
// validators, the range checks of the replicated state and the progress
// indicator's rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/ContextBlender.h"
#include "gfx/BlendCamera.h"
#include "gfx/Camera.h"
#include "net/NetRole.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "support/game/RailLevel.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "ingame/ContextBackground.h"
#include "ingame/ContextHud.h"
#include "world/CurrentProfile.h"
#include "world/GameController.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

namespace GameControllerTest {

namespace {

std::vector<int32_t> childUIDs(QelBase* parent) {
  std::vector<int32_t> out;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>()->objectUID);
  return out;
}

std::vector<int32_t> layerUIDs(const GameController& gc) {
  std::vector<int32_t> out;
  for (QelBase* layer : gc.layers()) out.push_back(layer ? layer->objectUID : -1);
  return out;
}

}  // namespace

TEST(GameController, ClientsGetTheScreensAndLayersInTableOrderAndTheCamerasAlsoWhenJoiningLate) {
  GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = 1.0 / 60});
  h.profile().startChapter = 1;
  h.profile().difficulty = 2;
  h.profile().unlockableEnabled[11] = 1;
  h.start();
  EXPECT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  GameController* server = h.serverRoot()->getGameController();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->wave, 0);
  EXPECT_EQ(server->difficulty, 2);
  EXPECT_TRUE(server->unlockables[11]);
  EXPECT_TRUE(server->missionUnlockables[11]);
  EXPECT_FALSE(server->unlockables[10]);
  // Construction in space chose 3.0; the chapter's set-up zooms to 1.0.
  EXPECT_EQ(server->cameraDistance, 1.0f);
  // Construction entered GameState 1; a second after the chapter's set-up the ship arrives.
  EXPECT_EQ(server->state, GameController::GAMESTATE_PLANET_ARRIVAL);
  // Screens: background, playfield, foreground, HUD; the sixteen layers under
  // the play field in table order; pendingObjects outside the tree.
  const std::vector<int32_t> screens = {server->contextBackground->objectUID, server->contextPlayfield->objectUID,
                                        server->contextForeground->objectUID, server->contextHud->objectUID};
  EXPECT_EQ(childUIDs(server), screens);
  EXPECT_EQ(childUIDs(server->contextPlayfield), layerUIDs(*server));
  ASSERT_NE(server->pendingObjects.get(), nullptr);
  EXPECT_EQ(server->pendingObjects.get()->getParent(), nullptr);
  // The cameras start from construction's distance (the background's space
  // scenery half as far) and glide to the set-up's 1.0 in four seconds.
  auto checkCameras = [&](GameController* gc, float playStart, float backgroundStart) {
    auto* play = static_cast<BlendCamera*>(gc->contextPlayfield->camera);
    auto* background = static_cast<BlendCamera*>(gc->contextBackground->camera);
    EXPECT_EQ(play->basePosition.z, playStart);
    EXPECT_EQ(background->basePosition.z, backgroundStart);
    EXPECT_FALSE(h.runFrames(300)) << h.firstDifference.describe();
    EXPECT_EQ(play->eye.z, -400.0f);
    EXPECT_EQ(background->eye.z, -400.0f);
  };
  checkCameras(server, -1200.0f, -800.0f);
  auto checkClient = [&](int i) {
    GameController* client = h.clientRoot(i)->getGameController();
    ASSERT_NE(client, nullptr) << i;
    EXPECT_EQ(client->objectUID, server->objectUID);
    EXPECT_EQ(childUIDs(client), screens) << i;
    EXPECT_EQ(layerUIDs(*client), layerUIDs(*server)) << i;
    EXPECT_EQ(childUIDs(client->contextPlayfield), layerUIDs(*server)) << i;
    EXPECT_NE(dynamic_cast<ContextHud*>(client->contextHud), nullptr);
    EXPECT_EQ(client->contextPlayfield->camera->eye.z, -400.0f) << i;
    EXPECT_EQ(client->contextBackground->camera->eye.z, -400.0f) << i;
    EXPECT_EQ(client->contextBackground->getSceneryStyle(), 1) << i;
    EXPECT_EQ(client->difficulty, 2);
  };
  for (int i = 0; i < 2; ++i) checkClient(i);
  // A third client joins later, is placed at the distance of now, and gets the same world.
  h.joinClient();
  ASSERT_EQ(h.clientCount(), 3);
  ASSERT_NE(h.clientRoot(2), nullptr);
  checkClient(2);
  // The three stay alike up to the first wave's build. From there on each
  // client's copy of the wave runs from the frame in which the server's
  // state change reaches it, up to a net tick behind the server's.
  EXPECT_TRUE(h.runUntil([&] { return server->state >= GameController::GAMESTATE_WAVE_CREATE; }, 600));
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST(GameController, TheStartChapterGivesTheWaveChapterAndCameraDistance) {
  struct Case {
    int32_t startChapter, wave, planet;
    float cameraDistance;
  };
  for (const Case& c : {Case{1, 0, 0, 3.0f}, Case{4, 30, 3, 1.0f}, Case{2, 10, 1, 3.0f}, Case{6, 50, 5, 1.0f}}) {
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
    h.profile().startChapter = c.startChapter;
    h.start();
    GameController* gc = h.clientRoot(0)->getGameController();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->wave, c.wave) << c.startChapter;
    EXPECT_EQ(gc->planet, c.planet) << c.startChapter;
    EXPECT_EQ(gc->waveInPlanet, 0) << c.startChapter;
    // The chapter's set-up zooms to 1.0 from construction's distance.
    EXPECT_EQ(gc->cameraDistance, 1.0f) << c.startChapter;
    EXPECT_EQ(static_cast<BlendCamera*>(gc->contextPlayfield->camera)->basePosition.z, -400.0f * c.cameraDistance)
        << c.startChapter;
  }
}

TEST(GameController, AChapterOutsideSpaceKeepsBothCamerasAtTheScreensDistance) {
  // The level's rail stands still.
  PointRailLevels rails;
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.profile().startChapter = 4;
  h.start();
  EXPECT_FALSE(h.runFrames(300)) << h.firstDifference.describe();
  GameController* gc = h.clientRoot(0)->getGameController();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->wave, 30);
  // Outside space the play camera stays at the screen's distance, and so does
  // the background's.
  EXPECT_EQ(gc->contextBackground->camera->eye.z, -400.0f);
  EXPECT_EQ(gc->contextPlayfield->camera->eye.z, -400.0f);
}

TEST(GameController, AServerStateOutOfRangeDropsThatServerAndTheProgramGoesOn) {
  struct Case {
    const char* what;
    void (*spoil)(GameController&);
  };
  const Case cases[] = {{"in range", [](GameController&) {}},
                        {"difficulty 3", [](GameController& gc) { gc.difficulty = 3; }},
                        {"music 9", [](GameController& gc) { gc.music = 9; }},
                        {"wave 121", [](GameController& gc) { gc.wave = 121; }},
                        {"sceneryPlanet 13", [](GameController& gc) { gc.sceneryPlanet = 13; }}};
  for (const Case& c : cases) {
    GameSessionHarness h({.gameType = 2, .clients = 2, .timeStep = 1.0 / 60, .bCompare = false});
    h.start();
    // A new controller that the server's payload spawns under a free UID with
    // its state copy, one field spoilt.
    constexpr uint32_t kUid = 5000;
    Packet w(PACKET_NETWORK, 4096);
    GameController spoilt;
    c.spoil(spoilt);
    h.asServer([&] {
      uint8_t code = 1;
      w.doBits(&code, 2);
      const ClassInfo* cls = spoilt.getClass();
      w.doClassID(&cls);
      uint32_t uid = kUid;
      w.doUVarInt(&uid);
      code = 2;
      w.doBits(&code, 2);
      w.doUVarInt(&uid);
      spoilt.netSerializeState(w);
    });

    NetRole& client = h.clientRole(0);
    ASSERT_EQ(client.getPeerCount(), 1) << c.what;
    auto payload = readerOf(bytesOf(w));
    payload->sourceNode = client.getNodes().at(0);
    h.asClient(0, [&] { client.processPacket(*payload); });
    const bool bInRange = std::string(c.what) == "in range";
    // The client lets go of that server; its copy never takes the value.
    EXPECT_EQ(client.getPeerCount(), bInRange ? 1 : 0) << c.what << " " << toUtf8(client.payloadFault);
    if (GameController* copy = h.onClient<GameController>(0, int32_t(kUid))) {
      EXPECT_LE(copy->difficulty, 2) << c.what;
      EXPECT_LE(copy->music, 8) << c.what;
      EXPECT_LE(copy->wave, 120) << c.what;
      EXPECT_LE(copy->sceneryPlanet, 12) << c.what;
    }
    // The program goes on, and so does the other client.
    h.runFrames(30);
    EXPECT_EQ(h.clientRole(1).getPeerCount(), 1) << c.what;
  }
}

namespace {

std::unique_ptr<PointerPacket> writeSave(GameController& gc, int32_t kind) {
  auto p = std::make_unique<PointerPacket>(0, 4096);
  gc.serializeSavegame(kind, *p);
  p->rewindToRead();
  return p;
}

}  // namespace

TEST(GameController, TheWaveSaveKeepsBothStatisticsThePlanetSaveNeither) {
  for (int32_t kind : {0, 1}) {
    GameController saved;
    saved.local_setWave(47);
    saved.difficulty = 1;
    saved.cheatCount = 2;
    saved.missionUnlockables[20] = true;
    saved.unlockables[3] = true;
    saved.progress.medals[0] = 1;
    saved.progress.weapons[12] = 2;
    saved.progress.bonuses[13] = 3;
    saved.chapterStartProgress.medals[0] = 4;
    saved.planetStats.enemyHealthSpawned = 11;
    saved.missionStats.enemyDamageDealt = 12;
    saved.waveStats.enemyHealthSpawned = 13;
    auto p = writeSave(saved, kind);
    // The live record lies in the saved game as its 176 raw bytes, the
    // chapter start's before it.
    std::array<uint8_t, 176> image{};
    image[0] = 1;
    image[100] = 2;
    image[172] = 3;
    const uint8_t* begin = p->buffer;
    const uint8_t* end = begin + 4096;
    const uint8_t* at = std::search(begin, end, image.begin(), image.end());
    ASSERT_NE(at, end) << kind;
    EXPECT_EQ(at[-176], 4) << kind;

    GameController resumed;
    resumed.waveStats.enemyHealthSpawned = 5;
    resumed.serializeSavegame(kind, *p);
    ASSERT_FALSE(p->hasError()) << kind;
    EXPECT_EQ(p->remaining(), 0) << kind;
    EXPECT_EQ(resumed.wave, 47);
    EXPECT_EQ(resumed.planet, 4);
    EXPECT_EQ(resumed.waveInPlanet, 7);
    EXPECT_EQ(resumed.waveProgress, saved.waveProgress);
    EXPECT_EQ(resumed.planetProgress, saved.planetProgress);
    EXPECT_EQ(resumed.difficulty, 1);
    EXPECT_EQ(resumed.cheatCount, 2);
    EXPECT_TRUE(resumed.missionUnlockables[20]);
    EXPECT_FALSE(resumed.unlockables[3]) << "the live switches are not saved";
    EXPECT_EQ(std::memcmp(&resumed.progress, &saved.progress, sizeof(MissionProgress)), 0) << kind;
    EXPECT_EQ(resumed.chapterStartProgress.medals[0], 4);
    EXPECT_EQ(resumed.planetStats.enemyHealthSpawned, kind == 0 ? 11 : 0) << kind;
    EXPECT_EQ(resumed.missionStats.enemyDamageDealt, kind == 0 ? 12 : 0) << kind;
    EXPECT_EQ(resumed.waveStats.enemyHealthSpawned, 0) << kind;
  }
  GameController gc;
  EXPECT_EQ(writeSave(gc, 0)->remaining() - writeSave(gc, 1)->remaining(), 2 * 272);
}

TEST(GameController, ASavedControllerOutOfRangeIsRejected) {
  struct Case {
    const char* what;
    int32_t wave, planet, waveInPlanet, difficulty, cheatCount;
  };
  const Case cases[] = {{"wave 130", 130, 13, 0, 0, 0},        {"wave 120", 120, 12, 0, 0, 0},
                        {"planet 4 with wave 30", 30, 4, 0, 0, 0}, {"wave in chapter", 31, 3, 2, 0, 0},
                        {"difficulty 3", 30, 3, 0, 3, 0},        {"cheat count -1", 30, 3, 0, 0, -1}};
  for (const Case& c : cases) {
    GameController saved;
    saved.wave = c.wave;
    saved.planet = c.planet;
    saved.waveInPlanet = c.waveInPlanet;
    saved.difficulty = c.difficulty;
    saved.cheatCount = c.cheatCount;
    auto p = writeSave(saved, 0);
    GameController resumed;
    resumed.serializeSavegame(0, *p);
    EXPECT_TRUE(p->hasError()) << c.what;
    EXPECT_EQ(resumed.wave, 0) << c.what;
    EXPECT_EQ(resumed.difficulty, 0) << c.what;
  }
}

TEST(GameController, TheProgressIndicatorShowsInPlayOnBossWavesOrWithItsSwitch) {
  struct Case {
    int32_t state, healthSpawned;
    bool bBossWave, bSwitch, bShown;
  };
  const Case cases[] = {{7, 1, true, false, true},   {7, 1, false, true, true},   {7, 1, false, false, false},
                        {6, 1, true, true, false},   {7, 0, true, true, false},   {8, 5, true, false, false}};
  for (const Case& c : cases) {
    GameController gc;
    Wave wave;
    wave.bBossWave = c.bBossWave;
    gc.currentWave.set(&wave);
    gc.state = c.state;
    gc.waveStats.enemyHealthSpawned = c.healthSpawned;
    gc.unlockables[GameController::UNLOCKABLE_PROGRESS_INDICATOR] = c.bSwitch;
    EXPECT_EQ(gc.isProgressIndicatorShown(), c.bShown)
        << c.state << " " << c.healthSpawned << " " << c.bBossWave << " " << c.bSwitch;
    gc.currentWave.set(nullptr);
  }
  GameController noWave;
  noWave.state = 7;
  noWave.waveStats.enemyHealthSpawned = 3;
  EXPECT_FALSE(noWave.isProgressIndicatorShown());
}

TEST(GameController, SetWaveClampsAndDerivesTheChapter) {
  struct Case {
    int32_t in, wave, planet, waveInPlanet;
    float waveProgress, planetProgress;
  };
  for (const Case& c : {Case{-5, 0, 0, 0, 0.0f, 0.0f}, Case{119, 119, 11, 9, 1.0f, 1.0f},
                        Case{120, 120, 12, 0, 1.0f, 1.0f}, Case{500, 120, 12, 0, 1.0f, 1.0f}}) {
    GameController gc;
    gc.local_setWave(c.in);
    EXPECT_EQ(gc.wave, c.wave) << c.in;
    EXPECT_EQ(gc.planet, c.planet) << c.in;
    EXPECT_EQ(gc.waveInPlanet, c.waveInPlanet) << c.in;
    EXPECT_EQ(gc.waveProgress, c.waveProgress) << c.in;
    EXPECT_EQ(gc.planetProgress, c.planetProgress) << c.in;
  }
}

TEST(GameController, SetWaveRaisesTheHighestChapterOfGamesOnThisMachineOnly) {
  ProfileData& profile = CurrentProfile::get();
  const int32_t kept = profile.highestChapter;
  // No role: a game on this machine. Wave 120 (the value after the last
  // wave) is no chapter; a lower wave never lowers it.
  struct Step {
    int32_t wave, highest;
  };
  profile.highestChapter = 3;
  for (const Step& s : {Step{200, 3}, Step{119, 11}, Step{40, 11}}) {
    GameController gc;
    gc.local_setWave(s.wave);
    EXPECT_EQ(profile.highestChapter, s.highest) << s.wave;
  }
  profile.highestChapter = kept;
  for (int32_t type : {1, 2}) {
    GameSessionHarness h({.gameType = type, .clients = type == 1 ? 2 : 1, .timeStep = 1.0 / 60});
    h.start();
    CurrentProfile::get().highestChapter = 2;
    GameController* gc = h.serverRoot()->getGameController();
    h.asServer([&] { gc->local_setWave(55); });
    EXPECT_EQ(CurrentProfile::get().highestChapter, type == 1 ? 5 : 2) << type;
  }
}

}  // namespace GameControllerTest
