// Session recordings of whole runs, headless on the fixed step with the debug
// features unlocked: the first run's flight into wave 0 and the second run's
// game-over flight each leave the crash recording of their client; the kept
// recordings (tests/e2e/recordings) are stretches of both, and a later run's
// F12 in the main menu plays one back, held F11 taking one payload a frame,
// to "Playback finished." and the digest of the played world kept with it.
// ZK5_BLESS=1 records both stretches and their digests again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/GameOverScript.h"
#include "e2e/Zk5Run.h"
#include "support/LineOrder.h"

namespace PlaybackRunTest {

namespace {

using namespace e2e;

const char* const kUnlockedConfig = "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\n";
const char* const kDigestLine = "Played world digest: ";
constexpr int kKeyF11 = 0x57, kKeyF12 = 0x58;

std::string recordingsFolder() { return ZK5_SOURCE_TESTS "/e2e/recordings/"; }

bool blessing() {
  const char* bless = std::getenv("ZK5_BLESS");
  return bless && std::strcmp(bless, "1") == 0;
}

// The records of a recording after its 2564-byte header; -1 when a record is
// cut short.
int recordCount(const std::string& bytes) {
  size_t at = 2564;
  int n = 0;
  while (at + 12 <= bytes.size()) {
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + at + 8, 4);
    at += 12 + length;
    ++n;
  }
  return at == bytes.size() ? n : -1;
}

// A stretch of one of the two runs: its script cut at a frame, on its clock.
struct Stretch {
  const char* name;
  bool bSecondRun;  // on the folder of a first run that won wave 0
};
const Stretch kStretches[] = {{"wave0", false}, {"gameover", true}};

// The frames each stretch records: the wave-0 flight from its start into the
// first formations; the second run from the mission's start to the ship's
// first entries into the grid.
constexpr int kWaveZeroFrames = WaveZeroScript::kStart + 1500;
constexpr int kGameOverFrames = 600;

class PlaybackRun : public Zk5Run {
 protected:
  void unlock() { writeFile(dataFolder() + "ZK5.cfg", kUnlockedConfig); }

  // Runs the stretch's script up to its frame limit with the debug features
  // unlocked; the crash recording it leaves.
  std::string recordStretch(const Stretch& s) {
    if (s.bSecondRun) {
      const plat::ProcessResult first = flyFirstRun(data.path());
      EXPECT_TRUE(first.exited && first.exitStatus == 0) << first.errorOutput;
    }
    unlock();
    const std::string script = data.path() + "/stretch.txt";
    writeFile(script, s.bSecondRun ? secondRunScript() : waveZeroRunScript(kHeadlessClient));
    const plat::ProcessResult result =
        run({{"ZK5_FIXED_STEP", s.bSecondRun ? std::to_string(kSecondRunStep) : "0.01"},
             {"ZK5_MAX_FRAMES", std::to_string(s.bSecondRun ? kGameOverFrames : kWaveZeroFrames)},
             {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    return readFile(dataFolder() + "crash.ZK5.net");
  }

  // A run on a fresh folder holding the recording as its crash recording:
  // the name entry makes a pilot, F11 goes down, F12 in the main menu plays
  // the recording back; once it has had time to end, Cancel closes the
  // session screen and Escape, Left and Return answer Yes to the main menu's
  // question. The run's log.
  std::vector<std::string> playBack(const std::string& recording) {
    fs::remove_all(dataFolder());
    unlock();
    writeFile(dataFolder() + "crash.ZK5.net", recording);
    const int records = recordCount(recording);
    EXPECT_GT(records, 0);
    std::string script;
    for (int frame : {5, 10, 15}) script += keyPress(frame, kKeySpace);
    int frame = 25;
    for (int c : {80, 105, 108, 111, 116, 13}) script += std::to_string(frame++) + " char " + std::to_string(c) + "\n";
    constexpr int kPlay = 50;
    const int end = kPlay + records + 40;
    script += keyHold(kPlay - 5, end, kKeyF11) + keyPress(kPlay, kKeyF12) + clickAt(end + 10, -305, -200, kHeadlessClient) +
              keyPress(end + 40, kKeyEscape) + keyPress(end + 60, kKeyLeft) + keyPress(end + 70, kKeyReturn);
    writeFile(data.path() + "/playback.txt", script);
    const plat::ProcessResult result = run(
        {{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", std::to_string(end + 200)}, {"ZK5_SCRIPT", data.path() + "/playback.txt"}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    return log();
  }

  static std::string digestOf(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const size_t at = line.find(kDigestLine);
      if (at != std::string::npos) return line.substr(at + std::strlen(kDigestLine));
    }
    return "";
  }
};

TEST_F(PlaybackRun, TheKeptRecordingsOfBothRunsPlayBackToTheirDigests) {
  for (const Stretch& s : kStretches) {
    SCOPED_TRACE(s.name);
    const std::string kept = recordingsFolder() + s.name + ".net";
    if (blessing()) {
      fs::remove_all(data.path());
      fs::create_directories(data.path());
      const std::string recording = recordStretch(s);
      ASSERT_GT(recordCount(recording), 0) << "the run left no whole recording";
      writeFile(kept, recording);
    }
    const std::string recording = readFile(kept);
    ASSERT_GT(recording.size(), 2564u) << kept << " (ZK5_BLESS=1 records it)";
    const std::vector<std::string> lines = playBack(recording);
    EXPECT_EQ(firstMissingInOrder(lines, {"ContextNetManager::ContextNetManager(): Starting net manager for gametype 4, "
                                          "bFriendsGame=0, bDoNotMatch=0",
                                          "MessageViewer::addMessage(): > Playback finished.",
                                          "MessageViewer::addMessage(): > Stop.", "Qel::~Qel(): Done. Clean exit."}),
              "");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Playback of") != std::string::npos; }),
              0)
        << "the recording is played to its end, not refused or cut";
    const std::string digest = digestOf(lines);
    ASSERT_EQ(digest.size(), 32u);
    if (blessing()) writeFile(recordingsFolder() + s.name + ".digest", digest);
    EXPECT_EQ(digest, readFile(recordingsFolder() + s.name + ".digest"));
  }
}

TEST_F(PlaybackRun, TheFirstRunsScriptRecordsItsClientAsTheKeptRecordingHoldsIt) {
  if (blessing()) GTEST_SKIP() << "the kept recording is being made again";
  const std::string recording = recordStretch(kStretches[0]);
  ASSERT_GT(recording.size(), 2564u);
  EXPECT_EQ(recording.compare(0, 3, "ZK5"), 0);
  EXPECT_EQ(recording.compare(32, 7, "5.00vkr"), 0);
  EXPECT_TRUE(recording == readFile(recordingsFolder() + "wave0.net"))
      << "the run on the fixed step repeats the kept recording byte for byte (" << recording.size() << " bytes)";
}

} // namespace

}  // namespace PlaybackRunTest
