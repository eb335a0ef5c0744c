// Waves: the creation table over the campaign's 120 waves, the wave classes'
// titles and their empty builds, the announcement's starfield speed and
// music, the end test, clearing, warning strips on the clients, and what a
// peer may not make a wave do.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "base/StringUtils.h"
#include "language/LanguageTable.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameController.h"
#include "world/WarningStrip.h"
#include "world/Wave.h"
#include "world/WaveCreationTable.h"

namespace {

std::string classNameOf(const QelBase& object) {
  const int32_t row = ClassTable::findByName(object.getClass()->name);
  return row < 0 ? std::string() : ClassTable::rows()[size_t(row)].className;
}

std::string keyName(int32_t key) {
  if (key <= 0 || key >= LanguageTable::KEYS || !LanguageTable::keys[key].name) return std::string();
  return toUtf8(UString(LanguageTable::keys[key].name));
}

std::vector<QelBase*> childrenOf(QelBase* parent) {
  std::vector<QelBase*> out;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>());
  return out;
}

// A wave object made by the controller outside any session.
std::unique_ptr<Wave> makeWave(int32_t waveNumber) {
  GameController gc;
  return std::unique_ptr<Wave>(gc.createWaveObject(waveNumber));
}

TEST(WaveCreation, WaveNumbersGiveTheirClassAndVariant) {
  struct Case {
    int32_t wave;
    const char* cls;
    int32_t variant;
  } const cases[] = {
      {0, "WaveFirst", 0},
      {1, "WaveClassic2x2D", 0},
      {113, "WaveClassic2x2D", 1},
      {4, "WaveSafeboxFlyBy", 0},
      {44, "WaveSafeboxFlyBy", 3},
      {114, "WaveSafeboxFlyBy", 7},
      {30, "WaveEditorLevel", 0},
      {59, "WaveEditorLevel", 0},
      {70, "WaveEditorLevel", 0},
      {71, "WaveEditorLevelMusic", 0},
      {72, "WaveEditorLevel", 0},
      {79, "WaveEditorLevel", 0},
      {100, "WaveEditorLevelEarth", 0},
      {105, "WaveEditorLevelEarth", 5},
      {109, "WaveEditorLevelEarth", 9},
      {85, "WaveEnemyCages", 1},
      {99, "WaveBossCrabV2", 0},
      {119, "WaveBossHenterpriseC", 0},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<Wave> w = makeWave(c.wave);
    EXPECT_EQ(classNameOf(*w), c.cls) << c.wave;
    EXPECT_EQ(w->variant, c.variant) << c.wave;
  }
  EXPECT_NE(dynamic_cast<Wave*>(makeWave(71).get()), nullptr);
}

TEST(WaveCreation, EveryClassPlaysItsVariantsInWaveOrder) {
  std::map<std::string, int32_t> nextVariant;
  int32_t editorWaves = 0;
  for (int32_t n = 0; n < WaveCreationTable::WAVE_COUNT; ++n) {
    const std::unique_ptr<Wave> w = makeWave(n);
    const std::string cls = classNameOf(*w);
    if (cls == "WaveEditorLevel") {
      ++editorWaves;
      EXPECT_EQ(w->variant, 0) << n;
    } else {
      EXPECT_EQ(w->variant, nextVariant[cls]++) << n << " " << cls;
    }
    EXPECT_LT(w->variant, w->variantCount()) << n;
  }
  EXPECT_EQ(editorWaves, 29);
  EXPECT_EQ(nextVariant.size() + 1, 67u);
  for (const auto& [cls, count] : nextVariant) EXPECT_EQ(WaveCreationTable::variantCount(cls.c_str()), count) << cls;
  EXPECT_EQ(WaveCreationTable::variantCount("WaveEditorLevel"), 1);
  EXPECT_EQ(WaveCreationTable::variantCount("Wave"), 1);
  EXPECT_EQ(WaveCreationTable::find(120).className, nullptr);
  EXPECT_EQ(WaveCreationTable::find(-1).className, nullptr);
}

TEST(WaveCreation, BeyondTheCampaignIsFatalAndSoIsCreatingAPlainWave) {
  GameController gc;
  EXPECT_DEATH(gc.createWaveObject(120), "Unknown wave\\.");
  Wave plain;
  EXPECT_DEATH(plain.local_createWave(), "Attempt to create abstract wave\\.");
}

TEST(WaveClasses, EachStoresTheTitleKeyOfItsName) {
  // The title key is the class name upper-cased after "Wave"; two classes
  // have a second line and the level-document classes have no title.
  for (int32_t n = 0; n < WaveCreationTable::WAVE_COUNT; ++n) {
    const std::unique_ptr<Wave> w = makeWave(n);
    const std::string cls = classNameOf(*w);
    std::string title = "WAVE" + cls.substr(4), subtitle;
    for (char& ch : title) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (cls == "WaveCornSun") title = "WAVECORNSUN1", subtitle = "WAVECORNSUN2";
    if (cls == "WaveBossCrabV2") title = "WAVEBOSSCRABV2A", subtitle = "WAVEBOSSCRABV2B";
    if (cls.rfind("WaveEditorLevel", 0) == 0) title.clear();
    EXPECT_EQ(keyName(w->titleTextId), title) << n;
    EXPECT_EQ(keyName(w->subtitleTextId), subtitle) << n;
    EXPECT_EQ(w->headingTextId, 0) << n;
  }
  EXPECT_EQ(keyName(makeWave(17)->titleTextId), "WAVECORNSUN1");
}

class WaveSession : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    gc = h.serverRoot()->getGameController();
    ASSERT_NE(gc, nullptr);
  }
  GameController* clientGC() { return h.clientRoot(0)->getGameController(); }
  // A wave made on the server and spawned on the client.
  Wave* serverWave(int32_t waveNumber) {
    Wave* w = nullptr;
    h.asServer([&] { w = gc->createWaveObject(waveNumber); });
    h.runFrames(10);
    return w;
  }
  void TearDown() override {
    for (Wave* w : made) h.asServer([&] { w->release(); });
    h.runFrames(10);
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
  GameController* gc = nullptr;
  std::vector<Wave*> made;
};

TEST_F(WaveSession, TheClientsCopyHasTheClassAndVariant) {
  Wave* w = serverWave(44);
  made.push_back(w);
  ASSERT_TRUE(w->isValidUID());
  Wave* copy = h.onClient<Wave>(0, w->objectUID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(classNameOf(*copy), "WaveSafeboxFlyBy");
  EXPECT_EQ(copy->variant, 3);
  EXPECT_EQ(copy->titleTextId, w->titleTextId);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(WaveSession, EveryWavesEmptyBuildLeavesItFinished) {
  for (int32_t n = 0; n < WaveCreationTable::WAVE_COUNT; ++n) {
    bool bFinished = false;
    h.asServer([&] {
      Wave* w = gc->createWaveObject(n);
      w->createWave();
      bFinished = w->isFinished();
      w->release();
    });
    EXPECT_TRUE(bFinished) << n;
  }
  h.runFrames(10);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(WaveSession, SetupGivesStarfieldSpeedAndBossMusic) {
  struct Case {
    int32_t waveInPlanet;
    bool bBoss;
    int32_t music;
    float speed;
    int32_t musicAfter;
  } const cases[] = {
      {0, false, 0, 25.0f, 0}, {9, false, 0, 250.0f, 0}, {1, false, 3, 50.0f, 3},
      {5, true, 0, 0.0f, 4},   {9, true, 3, 0.0f, 3},
  };
  Wave* w = serverWave(11);
  made.push_back(w);
  for (const Case& c : cases) {
    h.asServer([&] {
      gc->waveInPlanet = c.waveInPlanet;
      w->bBossWave = c.bBoss;
      w->music = c.music;
      w->local_setup();
    });
    EXPECT_EQ(w->starfieldSpeed, c.speed) << c.waveInPlanet << " " << c.bBoss;
    EXPECT_EQ(w->music, c.musicAfter) << c.waveInPlanet << " " << c.bBoss;
  }
}

TEST_F(WaveSession, IsFinishedOnlyWhenBothCountsAreZero) {
  Wave* w = serverWave(0);
  made.push_back(w);
  struct Case {
    int32_t required, optional;
    bool bFinished;
  } const cases[] = {{0, 0, true}, {1, 0, false}, {0, 2, false}, {3, 1, false}};
  for (const Case& c : cases) {
    bool bFinished = false;
    h.asServer([&] {
      gc->requiredEnemyCount = c.required;
      gc->optionalEnemyCount = c.optional;
      bFinished = w->isFinished();
    });
    EXPECT_EQ(bFinished, c.bFinished) << c.required << " " << c.optional;
  }
}

TEST_F(WaveSession, ClearingEmptiesOnlyTheEnemyLayersEverywhere) {
  Wave* w = serverWave(0);
  made.push_back(w);
  h.asServer([&] {
    for (QelBase* layer : {gc->enemyLayer, gc->enemyLayerBack, gc->enemyLayer, gc->playerBulletLayer, gc->dropLayer}) {
      auto* o = new QelBase();
      h.serverRole().registerObject(o);
      layer->sendAddChild(o);
    }
  });
  h.runFrames(10);
  ASSERT_EQ(childrenOf(clientGC()->enemyLayer).size(), 2u);
  h.asServer([&] { w->clearWave(); });
  h.runFrames(10);
  for (GameController* side : {gc, clientGC()}) {
    EXPECT_TRUE(childrenOf(side->enemyLayer).empty());
    EXPECT_TRUE(childrenOf(side->enemyLayerBack).empty());
    EXPECT_EQ(childrenOf(side->playerBulletLayer).size(), 1u);
    EXPECT_EQ(childrenOf(side->dropLayer).size(), 1u);
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(WaveSession, WarningStripsStandAtWholeNumbersOnTheClientsOnly) {
  Wave* w = serverWave(0);
  made.push_back(w);
  const size_t serverUnderlay = childrenOf(gc->underlayLayer).size();
  const size_t clientUnderlay = childrenOf(clientGC()->underlayLayer).size();
  h.asServer([&] {
    w->addWarningStrip(V3{10.7f, -3.9f, 5.0f}, 40.0f, true);
    w->addWarningStrip(V3{-0.6f, 120.2f, 0.0f}, 64.0f, false);
  });
  h.runFrames(10);
  EXPECT_EQ(childrenOf(gc->underlayLayer).size(), serverUnderlay);
  const std::vector<QelBase*> after = childrenOf(clientGC()->underlayLayer);
  ASSERT_EQ(after.size(), clientUnderlay + 2);
  auto* safe = dynamic_cast<WarningStrip*>(after[clientUnderlay]);
  auto* danger = dynamic_cast<WarningStrip*>(after[clientUnderlay + 1]);
  ASSERT_NE(safe, nullptr);
  ASSERT_NE(danger, nullptr);
  EXPECT_EQ(safe->getPosition(), (V3{10, -3, 0}));
  EXPECT_TRUE(safe->bSafeZone);
  EXPECT_EQ(safe->radius, 40.0f);
  EXPECT_EQ(danger->getPosition(), (V3{0, 120, 0}));
  EXPECT_FALSE(danger->bSafeZone);
  EXPECT_FALSE(safe->isValidUID());
}

TEST_F(WaveSession, APeersBadVariantMusicAndPlainCreationAreIgnored) {
  Wave* first = serverWave(0);
  made.push_back(first);
  // A server payload of its own making: a plain wave spawned, told to build,
  // a variant that the first wave's class does not play, and a state copy of
  // that wave with music 9 and variant 2.
  constexpr uint32_t kPlainUid = 5000;
  Packet out(PACKET_NETWORK, 4096);
  Wave plain;
  Wave state;
  state.music = 9;
  state.variant = 2;
  h.asServer([&] {
    uint8_t code = 1;
    out.doBits(&code, 2);
    const ClassInfo* cls = plain.getClass();
    out.doClassID(&cls);
    uint32_t uid = kPlainUid;
    out.doUVarInt(&uid);
    plain.objectUID = int32_t(kPlainUid);
    code = 3;
    RPC_Wave_createWave create;
    create.target = &plain;
    const ClassInfo* createClass = create.getClass();
    out.doBits(&code, 2);
    out.doClassID(&createClass);
    create.serialize(out);
    RPC_Wave_setVariant setVariant;
    setVariant.target = first;
    setVariant.args = {7};
    const ClassInfo* variantClass = setVariant.getClass();
    out.doBits(&code, 2);
    out.doClassID(&variantClass);
    setVariant.serialize(out);
    code = 2;
    out.doBits(&code, 2);
    uid = uint32_t(first->objectUID);
    out.doUVarInt(&uid);
    state.netSerializeState(out);
    plain.objectUID = -1;
  });
  NetRole& client = h.clientRole(0);
  auto payload = readerOf(bytesOf(out));
  payload->sourceNode = client.getNodes().at(0);
  h.asClient(0, [&] { client.processPacket(*payload); });
  EXPECT_EQ(client.getPeerCount(), 1) << toUtf8(client.payloadFault);
  EXPECT_NE(h.onClient<Wave>(0, int32_t(kPlainUid)), nullptr);
  const Wave* copy = h.onClient<Wave>(0, first->objectUID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->variant, 0);
  EXPECT_EQ(copy->music, 0);
}

TEST(WaveState, ReadingKeepsMusicAndVariantOutOfRange) {
  struct Case {
    int32_t music, variant;
    int32_t musicRead, variantRead;
  } const cases[] = {{8, 7, 8, 7}, {9, 3, 0, 3}, {-1, 8, 0, 0}, {2, -1, 2, 0}};
  for (const Case& c : cases) {
    std::unique_ptr<Wave> source = makeWave(4);
    source->music = c.music;
    source->variant = c.variant;
    source->bEnemyEscaped = true;
    source->zoom = 1.25f;
    source->backgroundDirection = 0.5f;
    Packet w(PACKET_NETWORK, 256);
    source->netSerializeState(w);
    auto r = readerOf(bytesOf(w));
    std::unique_ptr<Wave> copy = makeWave(4);
    copy->netSerializeState(*r);
    EXPECT_FALSE(r->hasError());
    EXPECT_EQ(copy->music, c.musicRead) << c.music;
    EXPECT_EQ(copy->variant, c.variantRead) << c.variant;
    EXPECT_TRUE(copy->bEnemyEscaped);
    EXPECT_EQ(copy->zoom, 1.25f);
    EXPECT_EQ(copy->backgroundDirection, 0.5f);
  }
}

}  // namespace
