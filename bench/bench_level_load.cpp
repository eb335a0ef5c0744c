// Reading a level document of 12 rail nodes, 500 triggers and 5,000 other
// items from its file's bytes and numbering it (the object references, the
// post-replication that sorts the triggers and numbers the rail), against
// the raw read of the same bytes through a packet, word by word, in the same
// run as the baseline. The program fails when the document does not read
// back whole and in order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchCatalogue.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "editor/EditorTrigger.h"
#include "editor/ParallaxLayer.h"
#include "net/PointerPacket.h"
#include "object/QelCore.h"

namespace bench_level_load {

namespace {

constexpr int kNodes = 12;
constexpr int kTriggers = 500;
constexpr int kItems = 5000;

double g_ratio = 0.0;
bool g_whole = false;

// The engine state that items' transforms count in: no engine, so that no
// resources are named and the items take no editor skins.
struct ItemCore : QelCore {
  double getTime() const override { return 0.0; }
  double getTimeStep() const override { return 0.0; }
};

// The document, its items spread over the layers and the other items; the
// triggers out of order.
std::vector<uint8_t> writeDocument() {
  EditorLevel level;
  for (int i = 0; i < kNodes; ++i) {
    auto* node = level.addCameraRailNode(new EditorCameraRailNode());
    node->position = V3(float(i % 3) * 300.0f, float(i) * 1000.0f, 0.0f);
    node->nodeType = i % 2 == 1 ? EditorCameraRailNode::NODE_WAVE_START : EditorCameraRailNode::NODE_PASS;
    node->editorObjectUID = i;
  }
  for (int i = 0; i < kTriggers; ++i) {
    auto* trigger = new EditorTrigger();
    trigger->editorObjectUID = 1000 + i;
    trigger->railActivationLength = float((i * 7919) % kTriggers) * 20.0f;
    level.triggerList->addChild(trigger);
  }
  for (int i = 0; i < kItems; ++i) {
    auto* item = new EditorObject();
    item->editorObjectUID = 10000 + i;
    item->position = V3(float(i % 97) * 8.0f, float(i) * 2.0f, 0.0f);
    QelBase* list = i % 5 == 4 ? level.miscList : static_cast<QelBase*>(level.layers[size_t(i % 4)]);
    list->addChild(item);
  }
  PointerPacket packet(PACKET_PERSISTENT, 4 << 20);
  packet.bStateOnly = false;
  packet.startWriting();
  QelBase* root = &level;
  packet.doPointer2(&root);
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

std::unique_ptr<PointerPacket> readerOf(const std::vector<uint8_t>& bytes) {
  auto packet = std::make_unique<PointerPacket>(PACKET_PERSISTENT, int32_t(bytes.size()));
  packet->bStateOnly = false;
  std::memcpy(packet->buffer, bytes.data(), bytes.size());
  packet->startReading(int32_t(bytes.size()));
  return packet;
}

// Whole: every list as written, the triggers ascending, the rail numbered.
bool isWhole(const EditorLevel& level) {
  if (level.getCameraRailNodeCount() != kNodes || level.triggerList->getChildCount() != kTriggers) return false;
  if (level.miscList->getChildCount() + level.layers[0]->getChildCount() * 4 != kItems) return false;
  float previous = -1.0f;
  for (BasicLink* link = level.triggerList->pFirstChild; link; link = link->pNext) {
    const float l = static_cast<EditorTrigger*>(static_cast<QelBase*>(link))->railActivationLength;
    if (l < previous) return false;
    previous = l;
  }
  return level.getCameraRailNode(kNodes - 1)->waveIndex == kNodes / 2 - 1;
}

template <class F>
double secondsOf(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LevelLoadAgainstRawRead(benchmark::State& state) {
  ItemCore core;
  const std::vector<uint8_t> bytes = writeDocument();
  double loadSeconds = 0.0, rawSeconds = 0.0;
  g_whole = true;
  for (auto _ : state) {
    rawSeconds += secondsOf([&] {
      std::unique_ptr<PointerPacket> packet = readerOf(bytes);
      uint32_t sum = 0;
      for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t word = 0;
        packet->doU32(&word);
        sum += word;
      }
      benchmark::DoNotOptimize(sum);
    });
    std::unique_ptr<EditorLevel> level;
    loadSeconds += secondsOf([&] {
      std::unique_ptr<PointerPacket> packet = readerOf(bytes);
      level.reset(dynamic_cast<EditorLevel*>(packet->readRoot()));
      if (level) packet->postReplicateAll();
    });
    g_whole = g_whole && level && isWhole(*level);
  }
  g_ratio = rawSeconds > 0.0 ? loadSeconds / rawSeconds : 0.0;
  state.counters["x_raw_read"] = g_ratio;
  std::printf("%d nodes, %d triggers, %d items (%zu bytes): read and numbered in %.2f ms, %.1f times the raw read "
              "of the same bytes (%.3f ms)%s\n",
              kNodes, kTriggers, kItems, bytes.size(), loadSeconds * 1000.0 / double(state.iterations()), g_ratio,
              rawSeconds * 1000.0 / double(state.iterations()), g_whole ? "" : "; the document did NOT read back whole");
}
ZK5_BENCHMARK(BM_LevelLoadAgainstRawRead)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_whole && g_ratio > 0.0 ? 0 : 1; });

}  // namespace bench_level_load
