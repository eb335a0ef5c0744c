// Effects on one core: a tick of 2,000 live pieces (50 bursts of 40, the
// fillers in turn), the making of one 40-piece burst, one frame of an
// animated 33 x 3 mesh skin (restored from its frozen copy, waved, uploaded),
// and the frames of 20 simultaneous explosions (smoke trail bursts of 8
// emitters with debris) over their first two seconds, reported as the time
// per live piece. The first three come with a baseline measured in the same
// run: the same tree of plain objects ticked, 40 plain renderables made and
// deleted, and the bare upload of the same vertices.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/DebrisPiece.h"
#include "fx/ExplosionParticle.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SmokeEmitter.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"

namespace bench_effects {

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
    // The sheets the fillers and explosions look up, each skin also as "name:index".
    const struct {
      const char16_t* name;
      size_t frames;
    } kSheets[] = {{u"debrisNut", 1},   {u"debrisScrew", 4},  {u"debrisPanel", 1}, {u"debrisGlass", 1},
                   {u"debrisGlass2", 1}, {u"debrisEggshell", 1}, {u"explosion", 4}, {u"debrisCrystal", 1},
                   {u"smoke", 4},       {u"glint", 1},        {u"particleVent", 1}, {u"airBubble", 4}};
    for (const auto& s : kSheets) {
      sheets.push_back(std::make_unique<Texture>(8, 8, 0));
      Texture* t = sheets.back().get();
      while (t->skins.size() < s.frames) t->skins.push_back(new Quad());
      qel->pResourceManager->addResource(t, s.name);
      for (size_t i = 0; i < t->skins.size(); ++i)
        qel->pResourceManager->addResource(t->skins[i], formatString(u"%s:%d", s.name, int(i)));
    }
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
ZK5_BENCHMARK(BM_TickPlainTreeBaseline);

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
ZK5_BENCHMARK(BM_TickLivePieces);

// ---- One burst -----------------------------------------------------------------------

void BM_MakePlainRenderablesBaseline(benchmark::State& state) {
  effects();
  for (auto _ : state) {
    auto* group = new QelBase();
    for (int i = 0; i < kBurstSize; ++i) group->addChild(new Renderable());
    delete group;
  }
}
ZK5_BENCHMARK(BM_MakePlainRenderablesBaseline);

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
ZK5_BENCHMARK(BM_MakeDebrisBurst);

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
ZK5_BENCHMARK(BM_MakeExplosionPiecesBurst);

// ---- 20 explosions ---------------------------------------------------------------------

constexpr int kExplosions = 20;
constexpr int kEmitters = 8;
constexpr double kFrame = 1.0 / 60;
constexpr int kCycleFrames = 120;

// Explosion k: a smoke trail burst of 8 emitters with debris, fanned upward.
SmokeBurst* explosion(int k) {
  const V3 at(float(k % 5) * 120.0f - 240.0f, float(k / 5) * 100.0f - 150.0f, 0.0f);
  return new SmokeBurst(effects().sheet(2), kEmitters, at, 1.57f, 2.6f, 300, 100, 1.0f, 0.5f, 0xC0202020u,
                        0x00101010u, 0xE0909090u, 0x00505050u, 0xFFFFF0A0u, 0x00FF3000u, 1.0, 0.05);
}

// The pieces of the explosions that a frame moves: emitters, puffs and debris
// (not the layers and the puff bursts, which only hold them).
int livePieces(const BasicLink& node) {
  int n = 0;
  for (const BasicLink* c = node.pFirstChild; c; c = c->pNext) {
    n += dynamic_cast<const SmokeEmitter*>(c) || dynamic_cast<const ExplosionParticle*>(c) ||
         dynamic_cast<const DebrisPiece*>(c);
    n += livePieces(*c);
  }
  return n;
}

// One frame of 1/60 s per iteration over the 20 explosions, remade (outside
// the timing) every two seconds, so the frames span their growth from the
// first puffs to the full trails. "piece" is the time per live piece ticked.
void BM_TickTwentyExplosions(benchmark::State& state) {
  effects();
  gameRandomSeed = 1;
  std::unique_ptr<QelBase> scene;
  int frame = kCycleFrames;
  int64_t pieceTicks = 0, mostPieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (frame == kCycleFrames) {
      scene = std::make_unique<QelBase>();
      for (int k = 0; k < kExplosions; ++k) scene->addChild(explosion(k));
      frame = 0;
    }
    const int pieces = livePieces(*scene);
    pieceTicks += pieces;
    mostPieces = std::max<int64_t>(mostPieces, pieces);
    state.ResumeTiming();
    ++frame;
    scene->tick(double(frame) * kFrame, kFrame);
  }
  state.counters["piece"] = benchmark::Counter(double(pieceTicks), benchmark::Counter::kIsRate |
                                                                       benchmark::Counter::kInvert);
  state.counters["pieces/frame"] = benchmark::Counter(double(pieceTicks), benchmark::Counter::kAvgIterations);
  state.counters["most pieces"] = double(mostPieces);
}
ZK5_BENCHMARK(BM_TickTwentyExplosions)->Iterations(kCycleFrames * 25);

// ---- An animated mesh skin -----------------------------------------------------------

void BM_UploadBaseline(benchmark::State& state) {
  effects();
  VertexBuffer buffer(2 * 33 * 2);
  for (int i = 0; i < buffer.vertices; ++i) buffer.pVertices[i] = Vertex{float(i), 0, 0, 0xFFFFFFFFu, 0, 0};
  for (auto _ : state) buffer.upload();
}
ZK5_BENCHMARK(BM_UploadBaseline);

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
ZK5_BENCHMARK(BM_MeshSkinUnfreezeWaveUpload);

} // namespace

}  // namespace bench_effects
