// Effects on one core: a tick of 2,000 live pieces (50 bursts of 40, the
// fillers in turn), the making of one 40-piece burst, and one frame of an
// animated 33 x 3 mesh skin (restored from its frozen copy, waved, uploaded).
// Each comes with a baseline measured in the same run: the same tree of plain
// objects ticked, 40 plain renderables made and deleted, and the bare upload
// of the same vertices.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/ParticleGroup.h"
#include "gfx/MeshSkin.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"

namespace {

constexpr int kBursts = 50;
constexpr int kBurstSize = 40;
constexpr UColor kColour = 0xFFFFC080u;

// A headless engine with the sheets the fillers look up, its data folder in a
// temporary folder of its own.
struct EffectEngine {
  EffectEngine() {
    char name[] = "/tmp/bench_effects.XXXXXX";
    if (mkdtemp(name)) {
      folder = name;
      setenv("XDG_DATA_HOME", name, 1);
    }
    setenv("ZK5_HEADLESS", "1", 1);
    engine = std::make_unique<Qel>();
    for (const char16_t* name : {u"debrisNut", u"debrisScrew", u"debrisPanel", u"debrisGlass", u"debrisGlass2",
                                 u"debrisEggshell", u"explosion", u"debrisCrystal"}) {
      sheets.push_back(std::make_unique<Texture>(8, 8, 0));
      qel->pResourceManager->addResource(sheets.back().get(), name);
    }
    qel->pResourceManager->addResource(sheets.back()->skins[0], u"debrisCrystal:0");
  }
  ~EffectEngine() {
    sheets.clear();
    engine.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  Texture* sheet(size_t i) { return sheets[i].get(); }

  std::string folder;
  std::unique_ptr<Qel> engine;
  std::vector<std::unique_ptr<Texture>> sheets;
};

EffectEngine& effects() {
  static EffectEngine e;
  return e;
}

// Burst k of the fillers in turn (the single-shard explosion filler left out).
ParticleGroup* burst(int k) {
  using PG = ParticleGroup;
  const V3 at(float(k % 10) * 40.0f - 200.0f, float(k / 10) * 40.0f - 100.0f, 0.0f);
  const int n = kBurstSize;
  switch (k % 8) {
    case 0: return new PG(PG::debris, 9, n, at, 1.0f, 2.0f, 300, 100, 0.5f, 2.0f, true, 1.0, 0.05);
    case 1: return new PG(PG::skins, effects().sheet(6)->skins[0], n, at, 0.0f, 6.0f, 50, 150, 1, 3, 2.0);
    case 2: return new PG(PG::vents, n, at, 20, 40, 0.5f, 1.0f, kColour, 1.5);
    case 3: return new PG(PG::bubbles, n, at, 10, 30, 1.57f, 0.8f, 0.5f, 1.5f, kColour, 1.0, 3.0);
    case 4: return new PG(PG::crystals, n, at, 2.0f, 1.0f, 200, 50, 1, 0.25f, false, kColour, 1.0, 0.05);
    case 5:
      return new PG(PG::pieces, n, at, 60, 90, -1.0f, 2.0f, 0.5f, 1.0f, 0u, kColour, effects().sheet(2), 2.0, 4.0);
    case 6: return new PG(PG::explosionSkin, n, at, 5, 15, 3.0f, 7.0f, 1, 2, kColour, 0.5, 1.0);
    default: return new PG(PG::glints, n, at, 100, 200, 0.0f, 6.0f, kColour, 4.0);
  }
}

// ---- 2,000 live pieces ---------------------------------------------------------------

void BM_TickPlainTreeBaseline(benchmark::State& state) {
  effects();
  QelBase layer;
  for (int k = 0; k < kBursts; ++k) {
    QelBase* group = layer.addChild(new QelBase());
    for (int i = 0; i < kBurstSize; ++i) group->addChild(new QelBase());
  }
  for (auto _ : state) layer.tick(0.0, 0.0);
  state.counters["objects"] = kBursts * kBurstSize;
}
BENCHMARK(BM_TickPlainTreeBaseline);

void BM_TickLivePieces(benchmark::State& state) {
  effects();
  gameRandomSeed = 1;
  QelBase layer;
  for (int k = 0; k < kBursts; ++k) layer.addChild(burst(k));
  int pieces = 0;
  for (BasicLink* g = layer.pFirstChild; g; g = g->pNext) pieces += g->getChildCount();
  // A step of 0 keeps every piece alive however long the run.
  for (auto _ : state) layer.tick(0.0, 0.0);
  state.counters["pieces"] = pieces;
}
BENCHMARK(BM_TickLivePieces);

// ---- One burst -----------------------------------------------------------------------

void BM_MakePlainRenderablesBaseline(benchmark::State& state) {
  effects();
  for (auto _ : state) {
    auto* group = new QelBase();
    for (int i = 0; i < kBurstSize; ++i) group->addChild(new Renderable());
    delete group;
  }
}
BENCHMARK(BM_MakePlainRenderablesBaseline);

void BM_MakeDebrisBurst(benchmark::State& state) {
  effects();
  gameRandomSeed = 1;
  for (auto _ : state) {
    auto* group = new ParticleGroup(ParticleGroup::debris, 9, kBurstSize, V3(), 1.0f, 2.0f, 300, 100, 0.5f, 2.0f,
                                    true, 1.0, 0.05);
    benchmark::DoNotOptimize(group->pFirstChild);
    delete group;
  }
}
BENCHMARK(BM_MakeDebrisBurst);

void BM_MakeExplosionPiecesBurst(benchmark::State& state) {
  effects();
  gameRandomSeed = 1;
  for (auto _ : state) {
    auto* group = new ParticleGroup(ParticleGroup::explosionSkin, kBurstSize, V3(), 5, 15, 3.0f, 7.0f, 1, 2,
                                    kColour, 0.5, 1.0);
    benchmark::DoNotOptimize(group->pFirstChild);
    delete group;
  }
}
BENCHMARK(BM_MakeExplosionPiecesBurst);

// ---- An animated mesh skin -----------------------------------------------------------

void BM_UploadBaseline(benchmark::State& state) {
  effects();
  VertexBuffer buffer(2 * 33 * 2);
  for (int i = 0; i < buffer.vertices; ++i) buffer.pVertices[i] = Vertex{float(i), 0, 0, 0xFFFFFFFFu, 0, 0};
  for (auto _ : state) buffer.upload();
}
BENCHMARK(BM_UploadBaseline);

void BM_MeshSkinUnfreezeWaveUpload(benchmark::State& state) {
  EffectEngine& e = effects();
  MeshSkin band;
  band.init(33, 3);
  Quad* frame = static_cast<Quad*>(e.sheet(6)->skins[0]);
  frame->width = 200;
  frame->height = 40;
  band.setFrameUV(frame, false, false, false);
  band.setTiledUV(0, 0, 600, -1, false);
  band.layoutGrid(600, 40);
  band.freezeGrid();
  float phase = 0.0f;
  for (auto _ : state) {
    band.unfreezeGrid();
    band.addWave(phase, 8, 12.0f, 1.0f, 0, 0, 1, 1, 0, 0, 1, 1);
    band.updateVertices();
    phase += 0.01f;
  }
  state.counters["vertices"] = band.vertexBuffer.vertices;
}
BENCHMARK(BM_MeshSkinUnfreezeWaveUpload);

} // namespace
