// 100 fires of a level trigger of 10 morbling placeholders, each with a
// navigation list of 10 delay items, on the server's role and on a client's
// (each fire inside a call that runs on every side, as the level wave fires
// it), against making the same enemies and commands directly with the same
// calls in the same run (the wave builder's steps). After each batch of
// 100 fires the enemy layer is emptied, outside the timing. Each runs as its
// own benchmark, side by side: the trigger's time against the direct one's
// on the same role should stay within twice it.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchCatalogue.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorTrigger.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavDelay.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "waves/WaveSpawn.h"
#include "world/GameWorld.h"

namespace bench_level_spawn {

namespace {

constexpr int kFires = 100;
constexpr int kPlaceholders = 10;
constexpr int kCommands = 10;

std::unique_ptr<EditorLevel> makeLevel() {
  auto level = std::make_unique<EditorLevel>();
  auto* trigger = new EditorTrigger();
  trigger->editorObjectUID = 1;
  level->triggerList->addChild(trigger);
  int32_t uid = 10;
  for (int i = 0; i < kPlaceholders; ++i) {
    auto* list = new EditorNavCommandList();
    list->editorObjectUID = uid++;
    level->miscList->addChild(list);
    for (int c = 0; c < kCommands; ++c) {
      auto* delay = new EditorNavDelay();
      delay->editorObjectUID = uid++;
      delay->delay = 0.1 * double(c + 1);
      level->miscList->addChild(delay);
      list->pCommand[size_t(c)].set(delay);
    }
    auto* placeholder = new EditorMorbling();
    placeholder->editorObjectUID = uid++;
    placeholder->position = V3(20.0f * float(i), 100.0f, 0.0f);
    placeholder->pNavigator.set(list);
    level->miscList->addChild(placeholder);
    trigger->pSpawned[size_t(i)].set(placeholder);
  }
  return level;
}

// The code on the role inside a call that runs on every side.
template <class F>
void inFireCall(GameSessionHarness& h, NetRole& role, F&& code) {
  h.as(role, [&] {
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    code();
    role.bExecutesOnServer = role.bExecutesOnClient = false;
  });
}

void makeDirectly(QelBase* layer) {
  for (int i = 0; i < kPlaceholders; ++i) {
    auto* enemy = WaveSpawn::make<MorblingEnemy>();
    Navigator* nav = enemy->getNavigator();
    nav->setOrientationMode(0);
    nav->setLoopMode(0);
    nav->setPosition(V3(20.0f * float(i), 100.0f, 0.0f), 0.0f, nullptr);
    for (int c = 0; c < kCommands; ++c)
      WaveSpawn::command<NavDelay>(nav, [&](NavDelay& d) { d.setup(0.1 * double(c + 1)); });
    WaveSpawn::addTo(layer, enemy);
  }
}

void run(benchmark::State& state, bool bClient, bool bDirect) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60, .bCompare = false});
  h.start();
  if (h.firstDifference) {
    state.SkipWithError(h.firstDifference.describe().c_str());
    return;
  }
  NetRole& role = bClient ? h.clientRole(0) : h.serverRole();
  MyRootObject* root = bClient ? h.clientRoot(0) : h.serverRoot();
  GameWorld* world = root->getGameWorld();
  std::unique_ptr<EditorLevel> level = makeLevel();
  auto* trigger = level->findTriggerPointByUID(1);
  for (auto _ : state) {
    inFireCall(h, role, [&] {
      for (int f = 0; f < kFires; ++f) {
        if (bDirect) {
          makeDirectly(world->enemyLayer);
        } else {
          trigger->runtime_trigger();
        }
      }
    });
    state.PauseTiming();
    inFireCall(h, role, [&] { world->enemyLayer->sendReleaseChildren(); });
    state.ResumeTiming();
  }
  state.counters["enemies_per_second"] =
      benchmark::Counter(double(state.iterations()) * kFires * kPlaceholders, benchmark::Counter::kIsRate);
}

void BM_TriggerFireServer(benchmark::State& state) { run(state, false, false); }
void BM_DirectServer(benchmark::State& state) { run(state, false, true); }
void BM_TriggerFireClient(benchmark::State& state) { run(state, true, false); }
void BM_DirectClient(benchmark::State& state) { run(state, true, true); }
ZK5_BENCHMARK(BM_TriggerFireServer)->Unit(benchmark::kMillisecond)->UseRealTime();
ZK5_BENCHMARK(BM_DirectServer)->Unit(benchmark::kMillisecond)->UseRealTime();
ZK5_BENCHMARK(BM_TriggerFireClient)->Unit(benchmark::kMillisecond)->UseRealTime();
ZK5_BENCHMARK(BM_DirectClient)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace bench_level_spawn
