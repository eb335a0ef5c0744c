#pragma once
// Helpers of the wave tests: the live objects of a class under a layer, a
// class's name in the class table, and one wave built on the server of a
// harness by the controller's own set-up and create states, looked at, then
// cleared.
//
//   WaveBuild::onServer(h, 1, [&](GameController& gc) {
//     EXPECT_EQ(WaveBuild::liveIn<Morblet>(gc.enemyLayer), 16);
//   });

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <functional>
#include <vector>

#include "base/ClassTable.h"
#include "object/ChildIterator.h"
#include "object/QelBase.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"
#include "world/Wave.h"

namespace WaveBuild {

// The live objects of class T under a layer, groups' and generators'
// members in play included (not a generator's reserve).
template <class T>
int liveIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead) ++n;
    n += liveIn<T>(o);
  }
  return n;
}

// The direct children of class T of an object, in order.
template <class T>
std::vector<T*> childrenOf(QelBase* parent) {
  std::vector<T*> found;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
  return found;
}

// The class's name in the class table ("Wave4CyclicGroups"), or empty.
inline std::string classNameOf(const QelBase& object) {
  const int32_t row = ClassTable::findByName(object.getClass()->name);
  return row < 0 ? std::string() : ClassTable::rows()[size_t(row)].className;
}

// Builds the wave on the server alone, runs look on its controller, then
// clears the wave.
inline void onServer(GameSessionHarness& h, int32_t wave, const std::function<void(GameController&)>& look) {
  GameController* gc = h.serverRoot()->getGameController();
  WaveCensus::Trace trace;
  WaveCensus::record(h, h.serverRole(), [&] {
    gc->local_setWave(wave);
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
    look(*gc);
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
  }, trace);
}

// The census's counts after the build's call, alike on both sides: each
// line prefix (or several, split by '|', counted together) with the count
// wanted.
struct Count {
  const char* prefix;
  int count;
};
inline void expectBuildCounts(const WaveCensus::Result& census, const std::vector<Count>& counts) {
  EXPECT_EQ(census.firstDifference, "");
  for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
    SCOPED_TRACE(trace == &census.server ? "server" : "client");
    EXPECT_EQ(trace->count("sent "), 0);
    WaveCensus::Trace built;
    built.lines = trace->from("call RPC_Wave_createWave");
    for (const Count& c : counts) {
      int n = 0;
      std::string prefixes = c.prefix;
      for (size_t at = 0; at <= prefixes.size();) {
        const size_t bar = std::min(prefixes.find('|', at), prefixes.size());
        n += built.count(prefixes.substr(at, bar - at));
        at = bar + 1;
      }
      EXPECT_EQ(n, c.count) << c.prefix;
    }
  }
}

}  // namespace WaveBuild
