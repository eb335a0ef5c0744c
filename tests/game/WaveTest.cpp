// Waves: the creation table over the campaign's 120 waves, the wave classes'
// titles and their empty builds, the announcement's starfield speed and
// music, the end test, clearing, warning strips on the clients, and what a
// peer may not make a wave do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "language/LanguageTable.h"
#include "object/RuntimeClassManager.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "rpc/UnboundRPCTable.h"
#include "support/EngineTestSupport.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameController.h"
#include "game/GameControllerTestAccess.h"
#include "world/PlayerInfo.h"
#include "ingame/WarningStrip.h"
#include "world/Wave.h"
#include "world/WaveCreationTable.h"

namespace WaveTest {

namespace {

// Exercises waves in three settings. Waves made by makeWave stand alone, without a session, and
// serve the checks on class, variant, title, zoom and serialised state. WaveSession runs a server
// with one client, makes waves on the server and looks the copies up on the client by UID; waves
// listed in its made member are released when the test ends. Calls and payloads that a peer might
// send are built by hand and executed or fed to the client, and the log or the client's copy shows
// what became of them.
std::string classNameOf(const QelBase& object) {
  const int32_t row = ClassTable::findByName(object.getClass()->name);
  return row < 0 ? std::string() : ClassTable::rows()[size_t(row)].className;
}

// Turns a language key into its name. Key 0, a negative key, one past the table and an unnamed one
// all give an empty string, so a wave without a title compares equal to an empty expected title.
std::string keyName(int32_t key) {
  if (key <= 0 || key >= LanguageTable::KEYS || !LanguageTable::keys[key].name) return std::string();
  return toUtf8(UString(LanguageTable::keys[key].name));
}

// Copies the child pointers into a vector, in layer order and with hidden children, so that tests
// can count and index them. The vector does not own the objects.
std::vector<QelBase*> childrenOf(QelBase* parent) {
  std::vector<QelBase*> out;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) out.push_back(it.get<QelBase>());
  return out;
}

// A wave object made by the controller outside any session.
ReplicatedPtr<Wave> makeWave(int32_t waveNumber) {
  // The controller is a local that is gone when this returns. The wave leaves through the returned
  // pointer, and the caller has to hold that pointer for as long as it uses the wave.
  GameController gc;
  return gc.createWaveObject(waveNumber);
}

TEST(WaveCreation, WaveNumbersGiveTheirClassAndVariant) {
  // Picks waves at the edges of runs. Wave 71 has the music class between plain levels 70 and 72,
  // and in the Earth rows the variant is the wave number less 100, so 109 gives 9.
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
    const ReplicatedPtr<Wave> w = makeWave(c.wave);
    EXPECT_EQ(classNameOf(*w), c.cls) << c.wave;
    EXPECT_EQ(w->variant, c.variant) << c.wave;
  }
  EXPECT_NE(dynamic_cast<Wave*>(makeWave(71).get()), nullptr);
}

TEST(WaveCreation, EveryClassPlaysItsVariantsInWaveOrder) {
  // A class not met before starts at 0 in the map, so its first wave must have variant 0 and each
  // later one the next number. WaveSafeboxFlyBy, for example, has variant 0 at wave 4, 3 at wave
  // 44 and 7 at wave 114.
  std::map<std::string, int32_t> nextVariant;
  int32_t editorWaves = 0;
  for (int32_t n = 0; n < WaveCreationTable::WAVE_COUNT; ++n) {
    const ReplicatedPtr<Wave> w = makeWave(n);
    const std::string cls = classNameOf(*w);
    // The plain level class is the exception: its waves all carry variant 0, so they are counted
    // apart and stay out of the map.
    if (cls == "WaveEditorLevel") {
      ++editorWaves;
      EXPECT_EQ(w->variant, 0) << n;
    } else {
      EXPECT_EQ(w->variant, nextVariant[cls]++) << n << " " << cls;
    }
    EXPECT_LT(w->variant, w->variantCount()) << n;
  }
  EXPECT_EQ(editorWaves, 29);
  // The map lacks the plain level class, hence the + 1: 66 classes in the map and that one make
  // 67.
  EXPECT_EQ(nextVariant.size() + 1, 67u);
  // After the loop each map entry is one past the class's last variant, which is the number of its
  // variants, so it can be compared with the table's own count.
  for (const auto& [cls, count] : nextVariant) EXPECT_EQ(WaveCreationTable::variantCount(cls.c_str()), count) << cls;
  EXPECT_EQ(WaveCreationTable::variantCount("WaveEditorLevel"), 1);
  EXPECT_EQ(WaveCreationTable::variantCount("Wave"), 1);
  // The campaign's waves are 0 to 119. Just outside that range find gives a row without a class
  // name instead of failing; creating such a wave is what is fatal, as the next test shows.
  EXPECT_EQ(WaveCreationTable::find(120).className, nullptr);
  EXPECT_EQ(WaveCreationTable::find(-1).className, nullptr);
}

TEST(WaveCreation, BeyondTheCampaignIsFatalAndSoIsCreatingAPlainWave) {
  GameController gc;
  // EXPECT_DEATH runs the call in a child process, so the test goes on after it. The message is a
  // regular expression, which is why its full stop is escaped.
  EXPECT_DEATH(gc.createWaveObject(120), "Unknown wave\\.");
  Wave plain;
  EXPECT_DEATH(plain.local_createWave(), "Attempt to create abstract wave\\.");
}

TEST(WaveClasses, EachStoresTheTitleKeyOfItsName) {
  // The title key is the class name upper-cased after "Wave"; two classes
  // have a second line and the level-document classes have no title.
  for (int32_t n = 0; n < WaveCreationTable::WAVE_COUNT; ++n) {
    const ReplicatedPtr<Wave> w = makeWave(n);
    const std::string cls = classNameOf(*w);
    // Drops the first four letters and puts the upper-case prefix back: WaveFirst becomes
    // WAVEFirst here and WAVEFIRST after the loop below.
    std::string title = "WAVE" + cls.substr(4), subtitle;
    // The cast matters because toupper is undefined for negative values, which a plain char may
    // hold.
    for (char& ch : title) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (cls == "WaveCornSun") title = "WAVECORNSUN1", subtitle = "WAVECORNSUN2";
    if (cls == "WaveBossCrabV2") title = "WAVEBOSSCRABV2A", subtitle = "WAVEBOSSCRABV2B";
    // The prefix test covers the plain, Earth and music level classes at once. It has to come
    // after the title is built, as it empties it again.
    if (cls.rfind("WaveEditorLevel", 0) == 0) title.clear();
    EXPECT_EQ(keyName(w->titleTextId), title) << n;
    EXPECT_EQ(keyName(w->subtitleTextId), subtitle) << n;
    EXPECT_EQ(w->headingTextId, 0) << n;
  }
  EXPECT_EQ(keyName(makeWave(17)->titleTextId), "WAVECORNSUN1");
}

TEST(WaveClasses, TheCodedLibrarysClassesAndTheirCallsAreRegisteredUnderTheirNames) {
  // Class, then its creation, set-up and state-change calls ("" for none).
  const struct {
    const char *cls, *name, *create, *setup, *state;
  } rows[] = {
      {"Wave2Chainguns", "_ccb6d605", "_73a5e20f", "", ""},
      {"Wave2GridSpin", "_20973f65", "_eabda2ef", "_7971ca16", ""},
      {"Wave2SquareSwap", "_d30b4e51", "_81d8af5b", "", ""},
      {"Wave360Crossing", "_416e85d4", "_a1f44efe", "_cb412fc5", ""},
      {"Wave360GridRipple", "_0e24135e", "_f9e7fb48", "_60cdefcf", ""},
      {"Wave3ChaingunWeave", "_920aea8b", "_2bcc28d5", "", ""},
      {"Wave3DescendingGroups", "_b7dffb7a", "_40ebabe4", "_4dc92aeb", ""},
      {"Wave3x3Squares", "_e258ff95", "_02e0f19f", "", ""},
      {"Wave4Astronauts", "_a806a45b", "_0ed3eb25", "", ""},
      {"Wave4CardinalDirections", "_11fb9999", "_028b81a3", "", "_44024500"},
      {"Wave4Chainguns", "_d4cbf847", "_15bfd711", "_f9ca22f8", ""},
      {"Wave4CyclicGroups", "_318b2e3e", "_5b5c8a28", "_0c1a92af", ""},
      {"Wave4LaneCrossing", "_34bc03af", "_18aa76f9", "", ""},
      {"Wave4LaneHighway", "_9b72c038", "_073def62", "", ""},
      {"Wave5Saucers4Vendors", "_bc7df853", "_7661529d", "", ""},
      {"WaveAmphitheatre", "_b402402f", "_3e8f26f9", "", ""},
      {"WaveBarrierIntroduction5", "_b14ca1d1", "_8f95a35b", "", ""},
  };
  // Looks a class up in two steps: the readable name finds the row in the class table, and the
  // row's hash finds the registered class. A name without a row gives null, which the loop below
  // expects for calls that a class does not have.
  const auto registered = [](const std::string& cls) -> const ClassInfo* {
    const int32_t row = ClassTable::findByClassName(cls.c_str());
    return row < 0 ? nullptr : RuntimeClassManager::getInstance()->findByHash(ClassTable::rows()[size_t(row)].hash);
  };
  const ClassInfo* wave = registered("Wave");
  const ClassInfo* rpc = registered("RPC");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(rpc, nullptr);
  int registrations = 0;
  for (const auto& r : rows) {
    const std::string cls = r.cls;
    // Each row becomes four lookups: the class itself and its creation, set-up and state-change
    // calls, whose readable names are put together from the class name.
    const std::pair<std::string, const char*> expected[] = {
        {cls, r.name}, {"RPC_" + cls + "_createWave", r.create}, {"RPC_" + cls + "_setup", r.setup},
        {"RPC_" + cls + "_onStateChange", r.state}};
    for (const auto& [name, hashName] : expected) {
      const ClassInfo* info = registered(name);
      // An empty entry is a check too: the call must not be registered. The loop then skips the
      // rest, which would read through a null pointer.
      if (!*hashName) {
        EXPECT_EQ(info, nullptr) << name;
        continue;
      }
      ASSERT_NE(info, nullptr) << name;
      ++registrations;
      EXPECT_EQ(toUtf8(UString(info->name)), hashName) << name;
      EXPECT_EQ(info->parent, name == cls ? wave : rpc) << name;
      EXPECT_NE(info->factory, nullptr) << name;
    }
  }
  // 17 classes, 17 creation calls, 6 set-up calls and 1 state-change call make 41. A row added
  // above has to raise this number by its non-empty names.
  EXPECT_EQ(registrations, 41);
}

TEST(WaveClasses, OnlyFiveOfTheCodedLibrarysClassesOfferTheCleanSweepBonus) {
  const struct {
    int32_t wave;
    bool bBonus;
  } cases[] = {{46, false}, {8, false},  {10, false}, {61, true},  {18, false}, {62, true},
               {90, false}, {92, true},  {41, false}, {45, false}, {117, false}, {13, false},
               {26, true},  {65, true},  {43, false}, {3, false},  {2, false}};
  // The flag is read from a newly made wave, before any set-up or build, so it has to come from
  // construction.
  for (const auto& c : cases) EXPECT_EQ(makeWave(c.wave)->bCleanSweepBonus, c.bBonus) << c.wave;
}

TEST(WaveClasses, SixClassesShareTheSetupThatZoomsByVariant) {
  // Variant 0 and 1 of each class that shares it; two waves that keep the zoom.
  const struct {
    int32_t wave;
    float zoom;
  } cases[] = {{13, 1.0f}, {88, 1.25f}, {7, 1.0f},  {98, 1.25f}, {15, 1.0f}, {91, 1.25f}, {1, 1.0f},
               {113, 1.25f}, {6, 1.0f}, {85, 1.25f}, {12, 1.0f}, {96, 1.25f}, {0, 1.0f}, {46, 1.0f}};
  for (const auto& c : cases) {
    const ReplicatedPtr<Wave> w = makeWave(c.wave);
    // 3.0 is neither of the two zooms that the shared set-up gives, so a set-up that leaves the
    // zoom alone can be told from one that writes 1.0.
    w->zoom = 3.0f;
    w->local_setup();
    // For waves 0 and 46 the preset 3.0 must survive, and the zoom in their rows is not used.
    EXPECT_EQ(w->zoom, c.wave == 0 || c.wave == 46 ? 3.0f : c.zoom) << c.wave;
    EXPECT_EQ(w->starfieldSpeed, 25.0f) << "the base set-up ran for " << c.wave;
  }
  // Any variant but 0 plays at 1.25.
  const ReplicatedPtr<Wave> w = makeWave(13);
  // Sets the variant by hand to show that the rule is zero or not zero, and not a step per
  // variant.
  w->variant = 2;
  w->local_setup();
  EXPECT_EQ(w->zoom, 1.25f);
}

// The level document's three classes and the twenty built in code after them:
// registered name, parent, title, the Clean sweep offer, and their own calls,
// which are registered only (a peer's one is dropped) but the trigger call.
TEST(WaveClasses, TheLevelAndLaterClassesKeepTheirFrame) {
  struct Call {
    const char* cls;
    const char* name;
  };
  const struct Row {
    const char *cls, *name, *parent;
    int32_t title;
    bool bBonus;
    std::vector<Call> calls;
  } rows[] = {
      {"WaveEditorLevel", "_8ab4f843", "Wave", 0, false,
       {{"RPC_WaveEditorLevel_setup", "_c7e3d9f4"}, {"RPC_WaveEditorLevel_createWave", "_a4b08f8d"}}},
      {"WaveEditorLevelEarth", "_7bf159f7", "WaveEditorLevel", 0, false,
       {{"RPC_WaveEditorLevelEarth_setup", "_baeb0528"}, {"RPC_WaveEditorLevelEarth_createWave", "_41d06741"}}},
      {"WaveEditorLevelMusic", "_ed9339af", "WaveEditorLevel", 0, false,
       {{"RPC_WaveEditorLevelMusic_createWave", "_3e5e3979"}}},
      {"WaveHighwayFromZK4", "_7efd7478", "Wave", 1499, false, {{"RPC_WaveHighwayFromZK4_createWave", "_6bc484a2"}}},
      {"WaveInfinity8", "_fad313f5", "Wave", 1500, false,
       {{"RPC_WaveInfinity8_setup", "_1dfe5aa6"}, {"RPC_WaveInfinity8_createWave", "_1c517d7f"}}},
      {"WaveMarchingColumns", "_ca863d1d", "Wave", 1501, false,
       {{"RPC_WaveMarchingColumns_setup", "_cda844ce"}, {"RPC_WaveMarchingColumns_createWave", "_3cef58a7"}}},
      {"WaveMarchingU", "_5abc3f11", "Wave", 1502, false, {{"RPC_WaveMarchingU_createWave", "_53e7ff1b"}}},
      {"WavePilotIntroduction", "_5b7e259d", "Wave", 1503, false,
       {{"RPC_WavePilotIntroduction_createWave", "_44615a27"}}},
      {"WaveQuadrantReinforcements", "_f87f7457", "Wave", 1504, false,
       {{"RPC_WaveQuadrantReinforcements_createWave", "_733a1f21"}}},
      {"WaveSafeboxFinal", "_8b5d2b85", "Wave", 1505, false,
       {{"RPC_WaveSafeboxFinal_setup", "_e8a353b6"}, {"RPC_WaveSafeboxFinal_createWave", "_6222908f"}}},
      {"WaveSafeboxFlyBy", "_8b5effa1", "Wave", 1506, false,
       {{"RPC_WaveSafeboxFlyBy_createWave", "_a3761b2b"}, {"RPC_WaveSafeboxFlyBy_clearWave", "_e2cb426b"}}},
      {"WaveSpaceInvaders", "_ebab32fb", "Wave", 1507, false, {{"RPC_WaveSpaceInvaders_createWave", "_729dfec5"}}},
      {"WaveSpawnerCrossing", "_6fca529b", "Wave", 1508, false,
       {{"RPC_WaveSpawnerCrossing_setup", "_93151ecc"}, {"RPC_WaveSpawnerCrossing_createWave", "_9e244365"}}},
      {"WaveSpawnerIntroduction", "_a9f48875", "Wave", 1509, false,
       {{"RPC_WaveSpawnerIntroduction_createWave", "_0177eeff"}}},
      {"WaveSpawnerRandom", "_0c067eb4", "Wave", 1510, false, {{"RPC_WaveSpawnerRandom_createWave", "_7052e4de"}}},
      {"WaveSpawnerRow", "_feb430eb", "Wave", 1511, true, {{"RPC_WaveSpawnerRow_createWave", "_d6fce135"}}},
      {"WaveSphereShips", "_9c076f61", "Wave", 1512, true, {{"RPC_WaveSphereShips_createWave", "_a394066b"}}},
      {"WaveSplitCurtains", "_1b7f4908", "Wave", 1513, true,
       {{"RPC_WaveSplitCurtains_setup", "_6890c6f9"}, {"RPC_WaveSplitCurtains_createWave", "_fc5412b2"}}},
      {"WaveSurfing", "_d02d9351", "Wave", 1514, true,
       {{"RPC_WaveSurfing_setup", "_4a0fc202"}, {"RPC_WaveSurfing_createWave", "_2d00c25b"}}},
      {"WaveSwimming5", "_c6311e53", "Wave", 1515, true, {{"RPC_WaveSwimming5_createWave", "_cbf1911d"}}},
      {"WaveUShape", "_942f5d99", "Wave", 1516, true,
       {{"RPC_WaveUShape_setup", "_e729ddca"}, {"RPC_WaveUShape_createWave", "_03833323"}}},
      {"WaveVerticalFences", "_69d920e1", "Wave", 1517, false, {{"RPC_WaveVerticalFences_createWave", "_8e4dfd6b"}}},
      {"WaveWormhole", "_b98808e0", "Wave", 1518, false,
       {{"RPC_WaveWormhole_setup", "_eb52e251"}, {"RPC_WaveWormhole_createWave", "_52a42d0a"}}},
  };
  const auto registered = [](const char* cls) -> const ClassInfo* {
    const int32_t row = ClassTable::findByClassName(cls);
    return row < 0 ? nullptr : RuntimeClassManager::getInstance()->findByHash(ClassTable::rows()[size_t(row)].hash);
  };
  const ClassInfo* rpc = registered("RPC");
  ASSERT_NE(rpc, nullptr);
  TestDataFolder data;
  // Locals are destroyed in reverse order, so the logger goes before the data folder. Keep the two
  // declarations in this order.
  Logger logger;
  // The trigger call is the one that runs: a wave without a level drops
  // nothing and logs nothing.
  const std::vector<Call> fireTrigger{{"RPC_WaveEditorLevel_fireTrigger", "_1c80b8ca"}};
  size_t classes = 0;
  for (const Row& r : rows) {
    const ClassInfo* info = registered(r.cls);
    ASSERT_NE(info, nullptr) << r.cls;
    ++classes;
    EXPECT_EQ(toUtf8(UString(info->name)), r.name) << r.cls;
    EXPECT_EQ(info->parent, registered(r.parent)) << r.cls;
    ReplicatedPtr<Wave> w(Wave::createOfClass(r.cls));
    EXPECT_EQ(w->titleTextId, r.title) << r.cls;
    EXPECT_EQ(w->subtitleTextId, 0) << r.cls;
    EXPECT_EQ(w->bCleanSweepBonus, r.bBonus) << r.cls;
    EXPECT_EQ(w->zoom, 1.0f) << r.cls;
    const bool bLevel = std::string(r.cls) == "WaveEditorLevel";
    // Runs through the class's own calls and, for the plain level class, the trigger call as well.
    // For the other classes the second entry is null and is skipped.
    for (const std::vector<Call>* calls : {&r.calls, bLevel ? &fireTrigger : nullptr}) {
      if (!calls) continue;
      for (const Call& c : *calls) {
        const ClassInfo* call = registered(c.cls);
        ASSERT_NE(call, nullptr) << c.cls;
        EXPECT_EQ(toUtf8(UString(call->name)), c.name) << c.cls;
        EXPECT_EQ(call->parent, rpc) << c.cls;
        ASSERT_NE(call->factory, nullptr) << c.cls;
        // Makes the call object through the registered factory, as is done for a call known by its
        // class alone, and frees it at the end of the round. The target must be set before it is
        // executed.
        std::unique_ptr<RPC> object(call->create<RPC>());
        ASSERT_NE(object, nullptr) << c.cls;
        object->target = w.get();
        RPC::execute(*object);
        // The log is read afresh after each call and still holds the lines of earlier ones, so the
        // search is for this call's own registered name.
        const std::vector<std::string> lines = data.logLines();
        const bool bDropped = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
          return l.find(std::string("Dropped call ") + c.name) != std::string::npos;
        });
        // The pointer comparison tells which list is being run: a drop is expected for the class's
        // own calls, and no drop for the trigger.
        EXPECT_EQ(bDropped, calls == &r.calls) << c.cls;
      }
    }
  }
  // Three level classes and twenty others. This guards against a row lost from the table.
  EXPECT_EQ(classes, 23u);
}

// Wave 96 is the split curtains' second variant: its set-up zooms out and
// keeps the upward starfield; the state carries the raw words.
TEST(WaveState, TheSecondSplitCurtainsAfterSetUp) {
  ReplicatedPtr<Wave> w = makeWave(96);
  ASSERT_EQ(classNameOf(*w), "WaveSplitCurtains");
  w->local_setup();
  Packet out(PACKET_NETWORK, 256);
  w->netSerializeState(out);
  // Reads the state back field by field and not through a second wave, which pins the order and
  // the width of the fields. Moving or widening one in the wave's serialiser breaks this test.
  auto in = readerOf(bytesOf(out));
  // The starting values differ from the expected ones, so a field that was never read cannot pass
  // by chance.
  bool bChildren = true, bEscaped = true, bBoss = true;
  uint32_t zoom = 0, direction = 0;
  int32_t music = -1, variant = -1;
  in->doBoolean(&bChildren);
  in->doBoolean(&bEscaped);
  in->doBoolean(&bBoss);
  in->doU32(&zoom);
  in->doU32(&direction);
  in->doVarInt(&music);
  in->doVarInt(&variant);
  ASSERT_FALSE(in->hasError());
  EXPECT_FALSE(bChildren || bEscaped || bBoss);
  // Splits a word lowest byte first: 0x3FA00000 gives 00, 00, A0, 3F. The two floats are read as
  // plain words, so the comparison is exact to the bit.
  const auto bytes = [](uint32_t v) {
    return std::vector<int>{int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)};
  };
  EXPECT_EQ(bytes(zoom), (std::vector<int>{0x00, 0x00, 0xA0, 0x3F}));
  EXPECT_EQ(bytes(direction), (std::vector<int>{0xDB, 0x0F, 0xC9, 0x3F}));
  EXPECT_EQ(music, 0);
  EXPECT_EQ(variant, 1);
  EXPECT_TRUE(w->bCleanSweepBonus) << "not replicated, but set by every side's constructor";
}

// Counts its builds.
struct CountingWave : Wave {
  // Replaces the build of the base class, which is fatal for a plain wave, with a counter, so the
  // guard in createWave can be tested by itself.
  void local_createWave() override { ++builds; }
  int builds = 0;
};

TEST(WaveBuild, AWaveBuildsOnceAndAClassCallBuildsNothing) {
  TestDataFolder data;
  Logger logger;
  CountingWave counting;
  counting.createWave();
  // The second call must not reach local_createWave. It leaves a line in the log, which is checked
  // at the end of the test.
  counting.createWave();
  EXPECT_EQ(counting.builds, 1);
  EXPECT_TRUE(counting.bCreated);

  // A class's own creation call, as a peer's payload would run it: no code
  // sends it, so it is dropped and the wave stays unbuilt.
  const ReplicatedPtr<Wave> first = makeWave(0);
  RPC_WaveFirst_createWave call;
  call.target = first.get();
  // Makes sure that the target is acceptable, so that the drop that follows is due to the call
  // itself and not to a bad target.
  ASSERT_TRUE(call.isTargetValid());
  RPC::execute(call);
  EXPECT_FALSE(first->bCreated);

  // The log is read once, after both parts of the test, so it holds the line for the second build
  // as well as the one for the class call.
  const std::vector<std::string> lines = data.logLines();
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("Dropped call _ebb06025")) << "the class call";
  EXPECT_TRUE(has("was built already; the second build is dropped.")) << "the second build";
}

// Starts a game of type 2 with one client for each test. A test that gets a wave from serverWave
// adds it to made, and TearDown gives up those waves as the server and then runs frames while both
// sides still exist.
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
    h.asServer([&] { w = gc->createWaveObject(waveNumber).release(); });
    h.runFrames(10);
    return w;
  }
  void TearDown() override {
    for (Wave* w : made) h.asServer([&] { w->release(); });
    // Lets the releases reach the client before the harness is destroyed.
    h.runFrames(10);
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
  GameController* gc = nullptr;
  std::vector<Wave*> made;
};

// A wave that offers Clean sweep gives it at its end when every spawned enemy
// died: with an empty build, for no kills. Counted in a solo game's tally.
TEST(WaveDone, TheLaterClassesThatOfferCleanSweepGiveItForAnEmptyBuild) {
  // Uses a harness of its own, of game type 0, in place of the fixture's.
  GameSessionHarness h{{.gameType = 0, .timeStep = 1.0 / 60}};
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_NE(gc, nullptr);
  // Spawner row, sphere ships, split curtains, surfing, swimming, U shape;
  // then the spawner crossing and wormhole, which do not offer it.
  const struct {
    int32_t wave;
    int32_t bonuses;
  } cases[] = {{48, 1}, {81, 1}, {12, 1}, {5, 1}, {22, 1}, {63, 1}, {66, 0}, {68, 0}};
  for (const auto& c : cases) {
    // A reference to the live tally: the value before is copied, and the one after is read through
    // the same reference once waveDone has run.
    int32_t& tally = gc->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
    const int32_t before = tally;
    h.asServer([&] {
      ReplicatedPtr<Wave> w = gc->createWaveObject(c.wave);
      gc->currentWave.set(w.get());
      // None spawned and none killed are equal counts, which the end of the wave takes as every
      // enemy shot. Setting both also clears what the previous case left behind.
      gc->waveStats.enemiesSpawned = gc->waveStats.enemiesKilled = 0;
      GameControllerTestAccess::waveDone(*gc);
      // The current wave is taken away before w leaves the block, so the controller does not go on
      // pointing at a wave made for this case.
      gc->currentWave.set(nullptr);
    });
    EXPECT_EQ(tally - before, c.bonuses) << c.wave;
  }
}

TEST_F(WaveSession, TheClientsCopyHasTheClassAndVariant) {
  Wave* w = serverWave(44);
  made.push_back(w);
  ASSERT_TRUE(w->isValidUID());
  // Finds the client's object by the server's UID, which is why the UID is asserted to be valid
  // first.
  Wave* copy = h.onClient<Wave>(0, w->objectUID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(classNameOf(*copy), "WaveSafeboxFlyBy");
  EXPECT_EQ(copy->variant, 3);
  EXPECT_EQ(copy->titleTextId, w->titleTextId);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(WaveSession, EveryWavesEmptyBuildLeavesItFinished) {
  // These waves have builders of their own; the others build nothing yet.
  const std::set<int32_t> built = {0,  1,  2,  5,  9,  13, 18, 19, 26,  29,  41,  43,
                                   49, 69, 88, 89, 90, 93, 95, 99, 113, 119};
  const std::set<std::string> builtClasses = {
      "WaveSafeboxFlyBy", "WaveEditorLevelEarth", "WaveAmphitheatre", "Wave2GridSpin", "Wave2SquareSwap",
      "Wave4CardinalDirections", "Wave2Chainguns", "Wave360Crossing", "Wave3ChaingunWeave", "Wave4LaneHighway",
      "Wave3x3Squares", "WaveEnemyCages", "WaveBlackHoles", "WaveBowKnot", "WaveBowKnot2Sided", "Wave4Chainguns",
      "WaveFlowers", "WaveFromCoverToCover", "WaveClassic2Squares", "WaveConcentricTriangles",
      "WaveFootballKick", "WaveCentipede", "WaveCornFireworks", "WaveBubbleChain",
      "WaveFenceRows", "WaveCornSun", "WaveFlag", "WaveChaingunIntroduction",
      "WaveSpawnerIntroduction", "WaveSpawnerRandom", "WaveSpawnerRow", "WaveSpawnerCrossing",
      "WaveSplitCurtains", "WaveSwimming5", "WaveMarchingColumns", "WaveMarchingU",
      "WaveInfinity8", "WaveQuadrantReinforcements", "WaveSpaceInvaders", "WavePilotIntroduction", "WaveHighwayFromZK4",
      "WaveSafeboxFinal", "WaveWormhole", "WaveVerticalFences", "WaveUShape", "WaveSphereShips"};
  // Starts at 1; wave 0 has a builder and is in the skipped set as well. A wave that gains a
  // builder has to be entered by number, or its class by name, or it is expected to finish at
  // once.
  for (int32_t n = 1; n < WaveCreationTable::WAVE_COUNT; ++n) {
    const std::string cls = WaveCreationTable::find(n).className;
    if (built.count(n) || builtClasses.count(cls)) continue;
    bool bFinished = false;
    h.asServer([&] {
      // The wave lives for this block alone: it is made, built, asked whether it is finished, and
      // dropped again before the next number.
      const ReplicatedPtr<Wave> w = gc->createWaveObject(n);
      w->createWave();
      bFinished = w->isFinished();
    });
    EXPECT_TRUE(bFinished) << n;
  }
  h.runFrames(10);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(WaveSession, SetupGivesStarfieldSpeedAndBossMusic) {
  // The rows without a boss fit 25 times the wave's place plus one: place 0 gives 25, place 1
  // gives 50 and place 9 gives 250. A boss wave stands still at 0 and gets music 4, unless it has
  // music of its own, as the last row does with 3.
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
      // One wave is reused for all cases, so each field that the set-up depends on is written
      // again before each call.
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
      // Writes the controller's counts directly, without any enemies. The third case shows that
      // optional enemies hold the wave open as well.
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
    // The enemy layer is listed twice on purpose and gets two children, while the other three
    // layers get one each. The bullet and the drop layer are there to show what clearing must
    // leave alone.
    for (QelBase* layer : {gc->enemyLayer, gc->enemyLayerBack, gc->enemyLayer, gc->playerBulletLayer, gc->dropLayer}) {
      auto* o = new QelBase();
      h.serverRole().registerObject(o);
      layer->sendAddChild(o);
    }
  });
  h.runFrames(10);
  // Proves that the children had reached the client before the clearing, since otherwise the empty
  // layers below would prove nothing.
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
  // The underlay may already hold other children, so the sizes from before serve as baselines, and
  // the client's one is also the index of the first new strip.
  const size_t serverUnderlay = childrenOf(gc->underlayLayer).size();
  const size_t clientUnderlay = childrenOf(clientGC()->underlayLayer).size();
  h.asServer([&] {
    // The fractions are cut off towards zero and not rounded down: 10.7 becomes 10, -3.9 becomes
    // -3 and -0.6 becomes 0. The z of 5 ends as 0. The last argument chooses the safe zone when
    // true and the danger zone when false.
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
  // The top byte is masked out, so the test does not depend on how opaque the strip is at this
  // moment.
  EXPECT_EQ(safe->color & 0x00FFFFFFu, WarningStrip::SAFE_ZONE_COLOUR & 0x00FFFFFFu);
  EXPECT_EQ(danger->getPosition(), (V3{0, 120, 0}));
  EXPECT_EQ(danger->color & 0x00FFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0x00FFFFFFu);
  // The strip has no UID: it is the client's own object and not a copy of one on the server.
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
    // Each record starts with a two-bit code. Here 1 is followed by a class and a UID for a spawn,
    // 3 by a class and the serialised call, and 2 by a UID and a state. The spawn has to come
    // before the call that names the new object as its target.
    uint8_t code = 1;
    out.doBits(&code, 2);
    const ClassInfo* cls = plain.getClass();
    out.doClassID(&cls);
    uint32_t uid = kPlainUid;
    out.doUVarInt(&uid);
    // The plain wave was never registered, so its UID is set by hand for the creation call to name
    // it as its target.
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
    // Takes the borrowed UID back before the wave is destroyed, as no registration stands behind
    // it.
    plain.objectUID = -1;
  });
  NetRole& client = h.clientRole(0);
  auto payload = readerOf(bytesOf(out));
  // The payload is given the client's first known node as its source, so that it is handled as
  // coming from the server.
  payload->sourceNode = client.getNodes().at(0);
  h.asClient(0, [&] { client.processPacket(*payload); });
  // The connection must survive: bad values are ignored one by one and do not cost the client its
  // peer. A fault would be printed here.
  EXPECT_EQ(client.getPeerCount(), 1) << toUtf8(client.payloadFault);
  EXPECT_NE(h.onClient<Wave>(0, int32_t(kPlainUid)), nullptr);
  const Wave* copy = h.onClient<Wave>(0, first->objectUID);
  ASSERT_NE(copy, nullptr);
  // Both ways of setting the variant fail, the call with 7 and the state with 2, and music 9 is
  // read as 0. The spawn in the same payload went through, so the payload as a whole was not
  // thrown away.
  EXPECT_EQ(copy->variant, 0);
  EXPECT_EQ(copy->music, 0);
}

TEST(WaveState, ReadingKeepsMusicAndVariantOutOfRange) {
  // The limits are tried from both sides: music 8 is kept and 9 becomes 0, variant 7 is kept and 8
  // becomes 0, and -1 becomes 0 for either. In each mixed row the good value survives beside the
  // bad one.
  struct Case {
    int32_t music, variant;
    int32_t musicRead, variantRead;
  } const cases[] = {{8, 7, 8, 7}, {9, 3, 0, 3}, {-1, 8, 0, 0}, {2, -1, 2, 0}};
  for (const Case& c : cases) {
    // Wave 4 belongs to a class that plays variants 0 to 7, so 7 is the highest one that can be
    // kept.
    ReplicatedPtr<Wave> source = makeWave(4);
    source->music = c.music;
    source->variant = c.variant;
    // Sets the other fields to known values, so the checks at the end show that correcting music
    // or variant does not disturb its neighbours in the stream.
    source->bEnemyEscaped = true;
    source->zoom = 1.25f;
    source->backgroundDirection = 0.5f;
    Packet w(PACKET_NETWORK, 256);
    source->netSerializeState(w);
    auto r = readerOf(bytesOf(w));
    ReplicatedPtr<Wave> copy = makeWave(4);
    // The same method writes and reads; the packet it is given decides which. The copy is of the
    // same class as the source because the range of variants depends on the class.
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

}  // namespace WaveTest
