// Session recordings: what a recorder writes, field by field; a client role
// that plays one back takes its starting conditions from the header and each
// payload on the first net tick at or after its time stamp (one per net tick
// while the fast-forward key is held); and files that are no recording of this
// game, cut short or corrupt end the playback with a log line instead of
// ending the program or waiting forever.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "net/Client.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetTestObjects.h"
#include "net/QelNetwork.h"
#include "object/RuntimeClassManager.h"
#include "support/EngineTestSupport.h"
#include "support/FuzzRun.h"
#include "support/TempFolder.h"
#include "support/file/TestCore.h"
#include "support/net/LockstepHarness.h"
#include "support/object/PacketTestUtil.h"

namespace SessionRecordingTest {

namespace {

// Recordings are either written by a real NetRecorder or built byte by byte with Header and
// record, then saved to a temporary folder and played back by a client role. The Recording fixture
// supplies the engine core, a clock moved by hand and a switch in place of the fast-forward key;
// both are globals that SetUp resets. Calling startPlayback takes the header, and the payloads
// follow as frame moves the clock and ticks the role. Tests judge a playback by the runs counted
// on a tally, the quit reason and the log lines.
constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

double g_clock = 0.0;
double clockNow() { return g_clock; }

// Read through the NetPlayback::isFastForwardHeld hook, so a test can hold or release the key at
// any point.
bool g_fastForward = false;
bool fastForwardHeld() { return g_fastForward; }

// Least significant byte first, whatever the machine: 0x12345678 is stored as 78 56 34 12.
void putU32(Bytes& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
}
void putF64(Bytes& b, double v) {
  // The bits are copied rather than converted, so infinity and NaN reach the file unchanged.
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int k = 0; k < 8; ++k) b.push_back(uint8_t(bits >> (8 * k)));
}
void putText(Bytes& b, const std::string& text, size_t size) {
  // The field is filled with zeros first: "ZK5" in 32 bytes is three letters and 29 zeros. A text
  // as long as the field or longer gets no closing zero.
  Bytes field(size, 0);
  std::memcpy(field.data(), text.data(), std::min(text.size(), size));
  b.insert(b.end(), field.begin(), field.end());
}
// The reverse of putU32. Nothing checks the range, so the caller makes sure that four bytes follow
// the offset.
uint32_t u32At(const Bytes& b, size_t at) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= uint32_t(b[at + size_t(k)]) << (8 * k);
  return v;
}
double f64At(const Bytes& b, size_t at) {
  uint64_t bits = 0;
  for (int k = 0; k < 8; ++k) bits |= uint64_t(b[at + size_t(k)]) << (8 * k);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

// A recording's header, written here field by field.
struct Header {
  std::string name = "ZK5";
  std::string version = "5.00vkr";
  uint32_t hostUID = 0xCAFE0001u;
  // A sixteenth of a second, the same as the step of frame, so with this header each frame brings
  // one net tick.
  double interval = 0.0625;
  // The generator's 624 words and its index, four bytes each: 2496 + 4 = 2500.
  uint32_t stateSize = 2500;
  uint32_t index = 5;

  // The fields have no gaps: name at 0, version at 32, host UID at 48, interval at 52, generator
  // size at 60, its words from 64 and its index at 2560. The records start at 2564, an offset used
  // throughout the tests.
  Bytes bytes() const {
    Bytes b;
    putText(b, name, 32);
    putText(b, version, 16);
    putU32(b, hostUID);
    putF64(b, interval);
    putU32(b, stateSize);
    for (uint32_t k = 0; k < 624; ++k) putU32(b, k * 7u + 1u);
    putU32(b, index);
    return b;
  }
};

// A record is an 8-byte stamp, a 4-byte length and the payload, so an empty one takes 12 bytes. It
// appends to the given buffer and returns it, which lets calls be nested to write several records
// in a row.
Bytes& record(Bytes& b, double stamp, const Bytes& payload) {
  putF64(b, stamp);
  putU32(b, uint32_t(payload.size()));
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

// A payload of one call that counts its runs on every side, on the object of
// the UID: the tally's (7) or one the role does not have, which makes the
// payload corrupt.
Bytes tallyCall(uint32_t uid = 7) {
  Packet w(PACKET_NETWORK, 64);
  uint8_t code = 3;
  w.doBits(&code, 2);
  const ClassInfo* c = RPC_Tally_everywhere::staticClass();
  w.doClassID(&c);
  w.doUVarInt(&uid);
  return bytesOf(w);
}

// A client role of a playback game with a tally at UID 7, ticked with the
// frame's own time step.
struct PlaybackClient {
  PlaybackClient() {
    role.bUseEngineTimeStep = false;
    role.registerObject(tally, 7);
    ::ReplicationRole::current = nullptr;
  }
  // The last argument is the net tick interval, which stays in force when a header is refused.
  Client role{NetHost::GAME_TYPE_PLAYBACK, u"ZK5", 5.0, u"Ann", 0.05};
  Tally* tally = new Tally();
};

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    core = std::make_unique<TestCore>(TestCore::NO_FILE_MANAGER);
    RuntimeClassManager::getInstance()->buildClassArray();
    core->pQelNetwork = new QelNetwork();
    core->pQelNetwork->setTimeSource(&clockNow);
    g_clock = 100.0;
    g_fastForward = false;
    // The hook is a global, so TearDown clears it again for tests that do not use this fixture.
    NetPlayback::isFastForwardHeld = &fastForwardHeld;
  }
  void TearDown() override {
    NetPlayback::isFastForwardHeld = nullptr;
    core.reset();
  }

  std::string save(const Bytes& bytes, const std::string& name = "session.net") {
    const std::string path = files.path() + "/" + name;
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the path is returned. Saving under the same name replaces the earlier file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  // A file that does not exist gives empty bytes, just like an empty one.
  Bytes load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // One frame of 1/16 s: the engine clock moves, then the role ticks.
  static void frame(Client& role) {
    // A sixteenth is exact in binary, so sums of such steps can be compared with == in the arrival
    // times.
    g_clock += 0.0625;
    role.tick(role.time, 0.0625);
  }
  bool logHas(const std::string& text) const {
    for (const std::string& line : data.logLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TestDataFolder data;
  TempFolder files;
  std::unique_ptr<TestCore> core;
};

TEST_F(Recording, TheRecorderWritesTheHeaderAndEveryPayloadBeforeItRuns) {
  const std::string path = files.path() + "/crash.ZK5.net";
  Bytes call;
  NetRandom generator;
  {
    Client recorded(2, u"ZK5", 5.0, u"Ann", 0.05);
    auto* tally = new Tally();
    recorded.registerObject(tally, 7);
    recorded.hostUID = 0x12345678u;
    recorded.netRandom.seed(99);
    // Three draws after seeding leave the index at 3, the value looked for in the header below.
    for (int k = 0; k < 3; ++k) recorded.netRandom.next();
    // Copied before any payload is processed, since the header must hold the generator as it was
    // at that point.
    generator = recorded.netRandom;
    recorded.recorder = new NetRecorder(fromUtf8(path), recorded);
    EXPECT_TRUE(load(path).empty()) << "the header waits for the first payload";

    call = tallyCall();
    auto first = readerOf(call);
    // The stamps are set by hand because the payloads go straight into processPacket and not
    // through a connection.
    first->time = 12.5;
    auto empty = readerOf({});
    empty->time = 13.0;
    ::ReplicationRole::current = &recorded;
    recorded.processPacket(*first);
    recorded.processPacket(*empty);
    EXPECT_EQ(tally->runs, 1);
    EXPECT_TRUE(load(path).empty()) << "half a second of records is held back";
    // The fatal-error path writes what is held back.
    NetRecorder::flushAll();
    // The header, 12 bytes and the call, then 12 bytes for the empty payload. The size is the same
    // once the role is gone, so closing adds no second copy.
    EXPECT_EQ(load(path).size(), 2564u + 12u + call.size() + 12u);
  }

  const Bytes file = load(path);
  ASSERT_EQ(file.size(), 2564u + 12u + call.size() + 12u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 32), [] { Bytes b; putText(b, "ZK5", 32); return b; }());
  EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 48), [] { Bytes b; putText(b, "5.00vkr", 16); return b; }());
  EXPECT_EQ(u32At(file, 48), 0x12345678u);
  EXPECT_EQ(f64At(file, 52), 0.05);
  EXPECT_EQ(u32At(file, 60), 2500u);
  for (uint32_t k = 0; k < 624; ++k) ASSERT_EQ(u32At(file, 64 + 4 * k), generator.state[k]) << k;
  EXPECT_EQ(u32At(file, 64 + 4 * 624), 3u);
  // The first record starts right after the header: its stamp at 2564, its length at 2572 and its
  // payload at 2576.
  EXPECT_EQ(f64At(file, 2564), 12.5);
  EXPECT_EQ(u32At(file, 2572), uint32_t(call.size()));
  EXPECT_EQ(Bytes(file.begin() + 2576, file.begin() + 2576 + long(call.size())), call);
  const size_t second = 2576 + call.size();
  EXPECT_EQ(f64At(file, second), 13.0);
  EXPECT_EQ(u32At(file, second + 8), 0u);

  // Played back: the same starting conditions, the call half a second before
  // the empty payload, then the end.
  PlaybackClient c;
  c.role.startPlayback(fromUtf8(path));
  EXPECT_EQ(c.role.hostUID, 0x12345678u);
  EXPECT_EQ(c.role.netTickInterval, 0.05);
  // Compares the words and the index of the generator in one go.
  EXPECT_EQ(std::memcmp(&c.role.netRandom, &generator, sizeof generator), 0);
  frame(c.role);
  EXPECT_EQ(c.tally->runs, 1);
  int frames = 1;
  // The limit of 40 frames turns a playback that does not end into a failed check instead of an
  // endless loop.
  while (c.role.quitReason == QUIT_NONE && frames < 40) {
    frame(c.role);
    ++frames;
  }
  EXPECT_EQ(c.role.quitReason, QUIT_PLAYBACKFINISHED);
  // The first stamp falls on the start of the playback, so the second is due 0.5 s after it, which
  // is 8 frames of 0.0625 s.
  EXPECT_EQ(frames, 8) << "the last payload 0.5 s after the first";
  EXPECT_EQ(c.tally->runs, 1);
  EXPECT_EQ(c.role.getQuitKey(c.role.quitReason), std::u16string(u"QUITPLAYBACKFINISHED"));
}

TEST_F(Recording, AClientPlayedBackFromItsRecordingHasTheWorldItRecorded) {
  const std::string path = files.path() + "/client.net";
  LockstepHarness::Options options;
  // No client is there at the start, so the one added later joins a world that has already run for
  // 20 net ticks.
  options.clients = 0;
  LockstepHarness h([] { return new TestRoot(); }, options);
  // The recorder is attached as soon as the client is made, so the first payload, which brings the
  // whole world, is recorded too.
  h.onClientMade = [&](Client& c) { c.recorder = new NetRecorder(fromUtf8(path), c); };
  h.start();
  auto* root = static_cast<TestRoot*>(h.server().root);
  root->bStepping = true;
  ASSERT_FALSE(h.runNetTicks(20));
  h.addClient();
  ASSERT_FALSE(h.runNetTicks(100)) << h.firstDifference.describe();
  Client& recorded = h.client(0);
  // Recording ends here, before the file is opened for the playback.
  recorded.recorder = nullptr;
  // Both sides stand still from here on, so the recorded client keeps the world it had at the last
  // record while the frames below run for the playback.
  h.paused.insert(&h.server());
  h.paused.insert(&recorded);

  Client playback(NetHost::GAME_TYPE_PLAYBACK, u"ZK5", 5.0, u"Ann", 0.05);
  playback.bUseEngineTimeStep = false;
  playback.startPlayback(fromUtf8(path));
  EXPECT_EQ(playback.hostUID, recorded.hostUID);
  for (int f = 0; f < 1000 && playback.quitReason == QUIT_NONE; ++f) {
    h.frame();
    playback.tick(playback.time, 0.05);
  }
  EXPECT_EQ(playback.quitReason, QUIT_PLAYBACKFINISHED);
  // What the spinners count up frame by frame depends on how the payloads
  // fell into frames; everything the payloads carry must be the same.
  h.ignoredProperties.insert({"(state bytes)", "angle", "count"});
  EXPECT_FALSE(h.compareWorlds(recorded, playback, 0)) << h.compareWorlds(recorded, playback, 0).describe();
  // Makes sure that the session really moved; two worlds in which nothing happened would be equal
  // as well.
  EXPECT_GT(root->steps, 100);
  EXPECT_GT(static_cast<TestRoot*>(playback.root)->getSpinnerCount(), 0);
  EXPECT_EQ(static_cast<TestRoot*>(playback.root)->steps, static_cast<TestRoot*>(recorded.root)->steps);
}

TEST_F(Recording, PayloadsArriveOnTheFirstNetTickAtOrAfterTheirStamps) {
  // Net ticks every 0.25 s at frames of 1/16 s: at 100.0625, then on every
  // quarter second.
  Header h;
  h.interval = 0.25;
  const Bytes call = tallyCall();
  Bytes bytes = h.bytes();
  // Three records with the stamps 50.0, 51.0 and 51.1, all in the same buffer.
  record(record(record(bytes, 50.0, call), 51.0, call), 51.1, call);
  const std::string path = save(bytes);

  const struct {
    bool bFastForward;
    // At the recorded pace 50.0 falls on the start at 100.0, so 51.0 is due at 101.0, itself a net
    // tick, and 51.1 at 101.1, which waits for the tick at 101.25.
    std::vector<double> arrivals;
  } cases[] = {
      {false, {100.0625, 101.0, 101.25}},
      // Each payload is due once the one before it was taken.
      {true, {100.0625, 100.25, 100.5}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.bFastForward ? "fast-forward held" : "at the recorded pace");
    // Set back for each case, since the expected times count from a start at 100.0.
    g_clock = 100.0;
    g_fastForward = k.bFastForward;
    PlaybackClient c;
    c.role.startPlayback(fromUtf8(path));
    EXPECT_EQ(c.role.netTickInterval, 0.25);
    std::vector<double> arrivals;
    double finished = 0.0;
    for (int f = 0; f < 40 && c.role.quitReason == QUIT_NONE; ++f) {
      frame(c.role);
      // A rise in the run count marks an arrival at the present clock. Two runs in one frame would
      // still add one entry, and the next check would then fail.
      if (c.tally->runs > int(arrivals.size())) arrivals.push_back(g_clock);
      ASSERT_EQ(c.tally->runs, int(arrivals.size())) << "one payload a net tick";
      if (c.role.quitReason != QUIT_NONE) finished = g_clock;
    }
    EXPECT_EQ(arrivals, k.arrivals);
    EXPECT_EQ(c.role.quitReason, QUIT_PLAYBACKFINISHED);
    EXPECT_EQ(finished, k.arrivals.back()) << "the end comes with the last payload";
  }
}

TEST_F(Recording, AnEmptyRecordRunsNothingAndAHeaderAloneEndsAtTheFirstNetTick) {
  Bytes bytes = Header().bytes();
  // Both stamps are the same, yet the records take two net ticks: the empty one uses up the first
  // and the call runs on the second.
  record(record(bytes, 50.0, {}), 50.0, tallyCall());
  PlaybackClient c;
  c.role.startPlayback(fromUtf8(save(bytes)));
  frame(c.role);
  EXPECT_EQ(c.tally->runs, 0);
  EXPECT_TRUE(c.role.payloadFault.empty());
  frame(c.role);
  EXPECT_EQ(c.tally->runs, 1);
  EXPECT_EQ(c.role.quitReason, QUIT_PLAYBACKFINISHED);

  PlaybackClient alone;
  alone.role.startPlayback(fromUtf8(save(Header().bytes(), "header.net")));
  // The end of the file is already noticed in startPlayback, but the quit reason is set by the
  // first net tick.
  EXPECT_TRUE(alone.role.netPlayback->bEnded);
  EXPECT_EQ(alone.role.hostUID, 0xCAFE0001u) << "the header is taken";
  frame(alone.role);
  EXPECT_EQ(alone.role.quitReason, QUIT_PLAYBACKFINISHED);
}

TEST_F(Recording, FilesThatAreNoRecordingOrAreCutShortOrCorruptEndThePlaybackWithALogLine) {
  const Bytes call = tallyCall();
  // Builds a header that is valid except for the one change, so a refusal can be traced to that
  // field.
  auto headerWith = [](auto change) {
    Header h;
    change(h);
    return h.bytes();
  };
  // Takes its bytes by value, so the shared header stays as it is for the other rows.
  auto then = [](Bytes b, auto append) {
    append(b);
    return b;
  };
  const Bytes header = Header().bytes();
  const struct {
    const char* what;
    Bytes bytes;
    // False where the header itself is refused, which leaves the role's own starting values. True
    // where the fault lies in the records, after the header has been applied.
    bool bHeaderTaken;
    // Runs of the tally in the whole playback. A fault in the second stamp still lets the first
    // call run, while a corrupt first payload also keeps the good one after it from running.
    int runs;
    const char* logged;
  } cases[] = {
      {"no file", {}, false, 0, "refused: the file cannot be opened"},
      {"another version", headerWith([](Header& h) { h.version = "5.00vkR"; }), false, 0, "refused: another version"},
      {"another game", headerWith([](Header& h) { h.name = "ZK4"; }), false, 0, "refused: another game's name"},
      {"generator index 626", headerWith([](Header& h) { h.index = 626; }), false, 0,
       "refused: the generator index 626"},
      {"interval 0", headerWith([](Header& h) { h.interval = 0.0; }), false, 0, "refused: the net tick interval"},
      {"interval NaN", headerWith([](Header& h) { h.interval = std::nan(""); }), false, 0,
       "refused: the net tick interval"},
      {"interval 2", headerWith([](Header& h) { h.interval = 2.0; }), false, 0, "refused: the net tick interval"},
      {"generator record of 2499 bytes", headerWith([](Header& h) { h.stateSize = 2499; }), false, 0,
       "refused: a generator record of 2499 bytes"},
      {"cut in the header", Bytes(header.begin(), header.begin() + 100), false, 0, "refused: the header is cut short"},
      {"a length of 0x80000000", then(header, [](Bytes& b) { putF64(b, 1.0); putU32(b, 0x80000000u); }), true, 0,
       "ended: a payload of 2147483648 bytes, more than 262144"},
      {"cut after a stamp", then(header, [](Bytes& b) { putF64(b, 1.0); }), true, 0,
       "ended: the file ends after a time stamp"},
      {"cut in a payload", then(header, [&](Bytes& b) { putF64(b, 1.0); putU32(b, 10); b.insert(b.end(), size_t(4), uint8_t(0)); }),
       true, 0, "ended: the file ends inside a payload of 10 bytes"},
      {"cut in the second stamp", then(header, [&](Bytes& b) { record(b, 1.0, call).insert(b.end(), size_t(3), uint8_t(0)); }), true,
       1, "ended: the file ends inside a time stamp"},
      {"a second stamp that is no number",
       then(header, [&](Bytes& b) { putF64(record(b, 1.0, call), std::numeric_limits<double>::infinity()); }), true,
       1, "ended: a time stamp is not a number of seconds"},
      {"a corrupt payload", then(header, [&](Bytes& b) { record(record(b, 1.0, tallyCall(999)), 1.0, call); }), true,
       0, "ended: the recorded payload is corrupt"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A row without bytes stands for a missing file, so nothing is saved and the path leads
    // nowhere.
    const std::string path = k.bytes.empty() ? files.path() + "/missing.net" : save(k.bytes);
    PlaybackClient c;
    c.role.startPlayback(fromUtf8(path));
    // Host UID, interval and generator index are checked together: the role takes all three from
    // the header or keeps all three.
    EXPECT_EQ(c.role.hostUID, k.bHeaderTaken ? 0xCAFE0001u : 0u);
    EXPECT_EQ(c.role.netTickInterval, k.bHeaderTaken ? 0.0625 : 0.05);
    EXPECT_EQ(c.role.netRandom.index, k.bHeaderTaken ? 5 : NetRandom::UNSEEDED);
    frame(c.role);
    EXPECT_EQ(c.role.quitReason, QUIT_PLAYBACKFINISHED) << "at the first net tick";
    // Ten more frames show that nothing is played after the end, even where a good record follows
    // the bad one.
    for (int f = 0; f < 10; ++f) frame(c.role);
    EXPECT_EQ(c.tally->runs, k.runs);
    EXPECT_TRUE(logHas("Playback of " + path + " " + k.logged)) << k.logged;
  }
}

TEST_F(Recording, ASecondPlaybackOnOneRoleIsFatal) {
  // A header alone is enough, since the second call is fatal because the role already has a
  // playback.
  const std::string path = save(Header().bytes());
  EXPECT_EXIT(
      {
        PlaybackClient c;
        c.role.startPlayback(fromUtf8(path));
        c.role.startPlayback(fromUtf8(path));
      },
      testing::ExitedWithCode(FATAL), "netPlayback==NULL");
}

class RecordingFuzz : public Recording {
 protected:
  // A session of a client joining a stepping scene, recorded on the client.
  Bytes recordSession() {
    const std::string path = files.path() + "/recorded.net";
    LockstepHarness::Options options;
    options.clients = 0;
    LockstepHarness h([] { return new TestRoot(); }, options);
    h.onClientMade = [&](Client& c) { c.recorder = new NetRecorder(fromUtf8(path), c); };
    h.start();
    static_cast<TestRoot*>(h.server().root)->bStepping = true;
    h.addClient();
    h.runNetTicks(60);
    // Ends the recording before load reads the file back.
    h.client(0).recorder = nullptr;
    return load(path);
  }
};

TEST_F(RecordingFuzz, DamagedRecordingsEndThePlaybackAndNeverThePlayer) {
  const FuzzRun fuzz(20250117u, 150);
  std::mt19937 rng(fuzz.seed());
  const Bytes session = recordSession();
  // At least 60 records of 12 bytes or more, so the damage below has records to fall on.
  ASSERT_GT(session.size(), 2564u + 60u * 12u);
  // While the fast-forward key is held every record is due at the next net
  // tick, so a recording of n records ends within n net ticks whatever its stamps say.
  g_fastForward = true;
  // A round counts as refused when the host UID is still 0 after startPlayback, the value the role
  // has until a header is taken.
  int refused = 0, played = 0;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    Bytes bytes = session;
    const int damages = 1 + int(rng() % 3);
    // An earlier cut can leave no bytes at all, and the remainder by the size below would then
    // divide by zero.
    for (int d = 0; d < damages && !bytes.empty(); ++d) {
      // Most damage falls on the records.
      const size_t from = rng() % 5 == 0 || bytes.size() <= 2564 ? 0 : 2564;
      // The start is 2564 only when the file is longer than that, so the range is never empty and
      // the position lies inside the file.
      const size_t at = from + rng() % (bytes.size() - from);
      // Flips one bit, cuts the file at the position, overwrites up to four bytes, or inserts 1 to
      // 16 copies of one byte, which shifts everything behind it.
      switch (rng() % 4) {
        case 0: bytes[at] ^= uint8_t(1u << (rng() % 8)); break;
        case 1: bytes.resize(at); break;
        case 2: for (int k = 0; k < 4 && at + size_t(k) < bytes.size(); ++k) bytes[at + size_t(k)] = uint8_t(rng()); break;
        default: bytes.insert(bytes.begin() + long(at), size_t(1 + rng() % 16), uint8_t(rng())); break;
      }
    }
    PlaybackClient c;
    c.role.startPlayback(fromUtf8(save(bytes, "damaged.net")));
    (c.role.hostUID == 0 ? refused : played) += 1;
    int frames = 0;
    // A frame may pass without a net tick if the damaged header holds a longer interval, so the
    // limit is well above the number of records.
    while (c.role.quitReason == QUIT_NONE && frames < 200) {
      frame(c.role);
      ++frames;
    }
    ASSERT_EQ(c.role.quitReason, QUIT_PLAYBACKFINISHED) << "round " << round;
  }
  // Both outcomes must occur often enough; otherwise the damage would be testing just the header
  // check or just the records.
  EXPECT_GT(refused, fuzz.scaled(5));
  EXPECT_GT(played, fuzz.scaled(60));
}

} // namespace

}  // namespace SessionRecordingTest
