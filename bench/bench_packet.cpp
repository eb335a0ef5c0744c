// Packet encoding and decoding of a typical replicated-state sequence against
// copying the same number of bytes with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BenchCatalogue.h"
#include "object/Packet.h"

namespace bench_packet {

namespace {

// Times writing 64 object states into a Packet, reading them back, and a plain memcpy of as many
// bytes. Both directions go through serialize, where the packet's mode decides whether fields are
// written or read, so they share one field order. The memcpy size comes from encoding the same
// states, which makes the throughput figures comparable.
constexpr int OBJECTS = 64;

// One object's state as a replication update carries it.
struct State {
  uint8_t command = 1;
  uint32_t uid = 1000;
  int32_t health = 75;
  bool alive = true;
  bool firing = false;
  float x = 120.5f, y = -48.25f, z = 0.0f;
  float vx = 3.5f, vy = -1.25f;
  int32_t score = 123456;
  uint32_t seed = 0x9E3779B9u;
  UString name = u"Pilot";
};

// The state is taken by reference because a reading packet stores into it. Nothing in the stream
// says whether a name follows, so the reader must pass the same withName for each object as the
// writer did, or every later field is read from the wrong place.
void serialize(Packet& p, State& s, bool withName) {
  p.doBits(&s.command, 2);
  p.doUVarInt(&s.uid);
  p.doVarInt(&s.health);
  p.doBoolean(&s.alive);
  p.doBoolean(&s.firing);
  p.doFloat16(&s.x);
  p.doFloat16(&s.y);
  p.doFloat16(&s.z);
  p.doFloat16(&s.vx);
  p.doFloat16(&s.vy);
  p.doVarInt(&s.score);
  p.doU32(&s.seed);
  if (withName) p.doUString(&s.name, 32);
}

std::vector<State> makeStates() {
  std::vector<State> states(OBJECTS);
  // Varies the values by index: object 63 gets uid 1063, health 12, x 183.5 and, being odd, firing
  // set.
  for (int k = 0; k < OBJECTS; ++k) {
    states[k].uid += uint32_t(k);
    states[k].health -= k;
    states[k].x += float(k);
    states[k].firing = (k & 1) != 0;
  }
  return states;
}

int32_t encodedLength() {
  std::vector<State> states = makeStates();
  Packet p(PACKET_NETWORK, 8192);
  // Objects 0, 8, up to 56 carry a name, 8 of the 64.
  for (int k = 0; k < OBJECTS; ++k) serialize(p, states[k], k % 8 == 0);
  return p.getLength();
}

void BM_PacketMemcpyBaseline(benchmark::State& state) {
  const int32_t n = encodedLength();
  const size_t bytes = size_t(n);
  std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), size_t(n));
    // Keeps the compiler from dropping copies whose result is not used.
    benchmark::ClobberMemory();
    std::memcpy(src.data(), dst.data(), size_t(n));
    benchmark::ClobberMemory();
  }
  // Two copies of n bytes per iteration, hence the doubling.
  state.SetBytesProcessed(int64_t(state.iterations()) * n * 2);
}
ZK5_BENCHMARK(BM_PacketMemcpyBaseline);

void BM_PacketEncode(benchmark::State& state) {
  std::vector<State> states = makeStates();
  Packet p(PACKET_NETWORK, 8192);
  for (auto _ : state) {
    // Starts each pass at the front, so the length read after the loop is that of one pass.
    p.reset();
    for (int k = 0; k < OBJECTS; ++k) serialize(p, states[k], k % 8 == 0);
    benchmark::DoNotOptimize(p.buffer);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * p.getLength());
}
ZK5_BENCHMARK(BM_PacketEncode);

void BM_PacketDecode(benchmark::State& state) {
  std::vector<State> states = makeStates();
  Packet p(PACKET_NETWORK, 8192);
  for (int k = 0; k < OBJECTS; ++k) serialize(p, states[k], k % 8 == 0);
  // Filled once outside the timing, then switched to reading.
  p.rewindToRead();
  const int32_t n = p.getLength();
  std::vector<State> out(OBJECTS);
  for (auto _ : state) {
    p.reset();  // stays a reading packet
    for (int k = 0; k < OBJECTS; ++k) serialize(p, out[k], k % 8 == 0);
    benchmark::DoNotOptimize(out.data());
    if (p.hasError()) state.SkipWithError("decode failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
ZK5_BENCHMARK(BM_PacketDecode);

} // namespace

}  // namespace bench_packet
