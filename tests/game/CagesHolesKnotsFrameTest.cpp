// The frame of the cage, black hole, bow knot and four-turret wave classes:
// their registered names, titles and clean-sweep offers, and their own
// set-up and creation calls, registered only: a peer's one is dropped and
// builds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "object/RPC.h"
#include "object/RuntimeClassManager.h"
#include "support/EngineTestSupport.h"
#include "world/GameController.h"
#include "world/ReplicatedPtr.h"
#include "world/Wave.h"

namespace CagesHolesKnotsFrameTest {

namespace {

// A class is looked up by its readable name in two steps: the class table gives a row, and the
// row's hash finds the runtime class. A name without a row gives null, so callers can also test
// that a class does not exist.
const ClassInfo* registeredClass(const std::string& cls) {
  const int32_t row = ClassTable::findByClassName(cls.c_str());
  return row < 0 ? nullptr : RuntimeClassManager::getInstance()->findByHash(ClassTable::rows()[size_t(row)].hash);
}

TEST(CagesHolesKnotsFrame, TheClassesKeepTheirNamesTitlesAndBonusAndRefuseAPeersOwnCalls) {
  struct Call {
    const char *cls, *name;
  };
  // Each row holds the readable class names to look up and the short registered names that the
  // ClassInfo must report.
  const struct Row {
    int32_t wave;
    const char *cls, *name;
    int32_t title;
    bool bBonus;
    std::vector<Call> calls;
  } rows[] = {
      {6, "WaveEnemyCages", "_a3a0d674", 1492, false,
       {{"RPC_WaveEnemyCages_setup", "_d059cbe5"}, {"RPC_WaveEnemyCages_createWave", "_1dd55f1e"}}},
      {7, "WaveBlackHoles", "_db74924b", 1464, false,
       {{"RPC_WaveBlackHoles_setup", "_0b95f3fc"}, {"RPC_WaveBlackHoles_createWave", "_cd61a695"}}},
      {15, "WaveBowKnot", "_a5dc5877", 1480, true,
       {{"RPC_WaveBowKnot_setup", "_ac4d91a8"}, {"RPC_WaveBowKnot_createWave", "_e4ea43c1"}}},
      {82, "WaveBowKnot2Sided", "_e2cbc192", 1481, true, {{"RPC_WaveBowKnot2Sided_createWave", "_9315e0fc"}}},
      {117, "Wave4Chainguns", "_d4cbf847", 1457, false,
       {{"RPC_Wave4Chainguns_setup", "_f9ca22f8"}, {"RPC_Wave4Chainguns_createWave", "_15bfd711"}}},
  };
  const ClassInfo* rpc = registeredClass("RPC");
  ASSERT_NE(rpc, nullptr);
  TestDataFolder data;
  Logger logger;
  // The two-sided knot has no set-up call of its own, which is why its row lists only the creation
  // call.
  EXPECT_EQ(registeredClass("RPC_WaveBowKnot2Sided_setup"), nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cls);
    const ClassInfo* info = registeredClass(r.cls);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(toUtf8(UString(info->name)), r.name);
    // Parents are compared as pointers, so the base must be the very ClassInfo the manager holds
    // and not just one of the same name.
    EXPECT_EQ(info->parent, registeredClass("Wave"));
    GameController gc;
    ReplicatedPtr<Wave> w = gc.createWaveObject(r.wave);
    ASSERT_EQ(w->getClass(), info);
    EXPECT_EQ(w->titleTextId, r.title);
    EXPECT_EQ(w->bCleanSweepBonus, r.bBonus);
    for (const Call& c : r.calls) {
      const ClassInfo* call = registeredClass(c.cls);
      ASSERT_NE(call, nullptr) << c.cls;
      EXPECT_EQ(toUtf8(UString(call->name)), c.name) << c.cls;
      EXPECT_EQ(call->parent, rpc) << c.cls;
      std::unique_ptr<RPC> object(call->create<RPC>());
      ASSERT_NE(object, nullptr) << c.cls;
      // The call gets a real target, so that a missing wave cannot be the reason nothing is built.
      object->target = w.get();
      RPC::execute(*object);
      const std::vector<std::string> lines = data.logLines();
      // The log keeps the lines of earlier calls, so the search goes by the short name, which
      // differs for each call in the table.
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(std::string("Dropped call ") + c.name) != std::string::npos;
      })) << c.cls;
    }
    // Checked after all calls of the row, so neither the set-up nor the creation call may have got
    // through.
    EXPECT_FALSE(w->bCreated) << "a peer's call built nothing";
  }
}

}  // namespace

}  // namespace CagesHolesKnotsFrameTest
