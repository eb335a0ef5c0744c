#pragma once
// Whole runs of the game executable, headless, in a data folder of their own:
// the run, its log and its screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/FirstRun.h"
#include "file/MD5.h"
#include "plat/Process.h"
#include "support/TempFolder.h"
#include "support/TgaImage.h"

namespace e2e {

namespace fs = std::filesystem;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a log, each without its CR LF and without the gap before its tab.
inline std::vector<std::string> logLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const size_t tab = line.find('\t');
    lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    at = end + 2;
  }
  return lines;
}

// The pixels of a 24-bit bottom-up BMP as 0xRRGGBB, top row first; empty when
// the file is not one.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline Picture readBmp(const std::string& bytes) {
  Picture picture;
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
  };
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || (uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8) != 24)
    return picture;
  const size_t offset = u32(10);
  const int width = int32_t(u32(18)), height = int32_t(u32(22));
  if (width <= 0 || height <= 0) return picture;
  const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
  if (bytes.size() < offset + stride * size_t(height)) return picture;
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + stride * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const size_t p = row + size_t(x) * 3;
      picture.pixels.push_back(uint32_t(uint8_t(bytes[p])) | uint32_t(uint8_t(bytes[p + 1])) << 8 |
                               uint32_t(uint8_t(bytes[p + 2])) << 16);
    }
  }
  return picture;
}

// The picture as an opaque reference image.
inline TgaImage tgaOf(const Picture& picture) {
  TgaImage image;
  image.width = uint32_t(picture.width);
  image.height = uint32_t(picture.height);
  for (uint32_t p : picture.pixels) image.pixels.push_back(0xFF000000u | p);
  return image;
}

// A log line with the engine time at which it was written, in seconds.
struct TimedLine {
  double time;
  std::string text;
};

// The log's lines with their times: each gap ("+<ms>" before the tab) moves
// the time on.
inline std::vector<TimedLine> timedLogLines(const std::string& log) {
  std::vector<TimedLine> timed;
  double ms = 0.0;
  size_t at = log.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < log.size()) {
    const size_t end = std::min(log.find("\r\n", at), log.size());
    const std::string raw = log.substr(at, end - at);
    const size_t tab = raw.find('\t');
    if (tab != std::string::npos && raw[0] == '+') ms += std::stod(raw.substr(1, tab - 1));
    timed.push_back({ms / 1000.0, tab == std::string::npos ? raw : raw.substr(tab + 1)});
    at = end + 2;
  }
  return timed;
}

// The first of the texts that the log's lines do not hold in that order (each
// text's line after the last one's), or "" when they hold them all.
inline std::string missingInOrder(const std::vector<std::string>& lines, std::initializer_list<const char*> texts) {
  auto at = lines.begin();
  for (const char* text : texts) {
    at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    if (at == lines.end()) return text;
  }
  return "";
}

using Environment = std::vector<std::pair<std::string, std::string>>;

class Zk5Run : public ::testing::Test {
 protected:
  std::string dataFolder() const { return data.path() + "/Kolvenor studios/ZK5/5.00vkr/"; }

  plat::ProcessResult run(Environment extra, const std::string& exe = ZK5_EXE_PATH) {
    Environment env = {{"XDG_DATA_HOME", data.path()}, {"ZK5_HEADLESS", "1"}};
    env.insert(env.end(), extra.begin(), extra.end());
    return plat::runProcess(exe, {"-safe"}, env);
  }
  std::vector<std::string> log() const { return logLines(readFile(dataFolder() + "ZK5.log")); }
  // The screenshots the run left in the data folder ("ZK5 ....bmp").
  std::vector<std::string> screenshots() const {
    std::vector<std::string> shots;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("ZK5 ", 0) == 0 && entry.path().extension() == ".bmp") shots.push_back(entry.path().string());
    }
    return shots;
  }

  // The screenshots in the order they were taken: by the engine time that
  // ends each name ("ZK5 <date> <time> <engine time>.bmp").
  std::vector<std::string> screenshotsInOrder() const {
    std::vector<std::pair<double, std::string>> timed;
    for (const std::string& shot : screenshots()) {
      const std::string stem = fs::path(shot).stem().string();
      timed.emplace_back(std::stod(stem.substr(stem.rfind(' ') + 1)), shot);
    }
    std::sort(timed.begin(), timed.end());
    std::vector<std::string> shots;
    for (const auto& [time, shot] : timed) shots.push_back(shot);
    return shots;
  }

  // Runs the game with that script up to that frame and reads the one F9
  // screenshot the run should leave; an empty picture when the run failed or
  // left no single screenshot (each reported as a failure).
  Picture screenshotOfRun(const std::string& scriptText, int maxFrames) {
    const std::string script = data.path() + "/script.txt";
    writeFile(script, scriptText);
    const plat::ProcessResult result = run({{"ZK5_MAX_FRAMES", std::to_string(maxFrames)}, {"ZK5_SCRIPT", script}});
    EXPECT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
    const std::vector<std::string> shots = screenshots();
    EXPECT_EQ(shots.size(), 1u);
    if (!result.exited || result.exitStatus != 0 || shots.size() != 1) return Picture();
    return readBmp(readFile(shots[0]));
  }

  // The profile store written by the game's own store for the pilot "Pilot"
  // with that highest chapter reached (kept as the planet's index), then a
  // run of the script on the fixed step up to the frame limit. What the runs
  // from a chapter's new mission share; each step is checked.
  // editStore, when given, changes the written store before the run.
  void runAsPilotWhoReached(int highestChapterReached, const std::string& scriptText, double step, int maxFrames,
                            const std::function<void(const std::string& folder)>& editStore = {}) {
    const plat::ProcessResult written = plat::runProcess(
        ZK5_PROFILEWRITER, {"Pilot", std::to_string(highestChapterReached)}, {{"XDG_DATA_HOME", data.path()}});
    ASSERT_TRUE(written.exited && written.exitStatus == 0) << written.errorOutput;
    if (editStore) {
      ASSERT_NO_FATAL_FAILURE(editStore(dataFolder()));
    }
    const std::string scriptFile = data.path() + "/chapter-script.txt";
    writeFile(scriptFile, scriptText);
    const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(step)},
                                            {"ZK5_MAX_FRAMES", std::to_string(maxFrames)},
                                            {"ZK5_SCRIPT", scriptFile}});
    ASSERT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  }

  // The first fields of the first run's wave save: wave 1, planet 0, its wave 1.
  static inline const std::vector<uint8_t> kWave1Fields{0x01, 0x00, 0x01};

  // An edit of the first run's wave save (of wave 1): its payload, after the
  // 16-byte signature, changed in place.
  using SaveEdit = std::function<void(std::vector<uint8_t>& payload)>;

  // The first run's wave save edited and signed again as the program signs
  // it. The first run's screenshots go, so that the next run leaves its own.
  void rewriteWaveSave(const SaveEdit& edit) {
    static constexpr uint32_t kSavegameCheck = 0x5A4B3553u;
    std::string saveFile;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder()))
      if (entry.path().filename().string().rfind("ZK5.pro.W", 0) == 0) saveFile = entry.path().string();
    ASSERT_FALSE(saveFile.empty()) << "no wave save in " << dataFolder();
    std::string bytes = readFile(saveFile);
    ASSERT_GT(bytes.size(), 16u + kWave1Fields.size());
    std::vector<uint8_t> payload(bytes.begin() + 16, bytes.end());
    ASSERT_TRUE(std::equal(kWave1Fields.begin(), kWave1Fields.end(), payload.begin())) << "not a save of wave 1";
    ASSERT_NO_FATAL_FAILURE(edit(payload));
    uint8_t digest[16];
    md5OfBuffer(digest, kSavegameCheck, payload.data(), uint32_t(payload.size()));
    writeFile(saveFile, std::string(reinterpret_cast<const char*>(digest), 16) +
                            std::string(reinterpret_cast<const char*>(payload.data()), payload.size()));
    for (const std::string& shot : screenshots()) fs::remove(shot);
  }

  // The save moved to another wave: its first fields (wave, planet and wave
  // within the planet as signed varints, one byte each in the first run's
  // save; the new ones may be longer) replaced.
  static SaveEdit movedTo(const std::vector<uint8_t>& fields) {
    return [fields](std::vector<uint8_t>& payload) {
      payload.erase(payload.begin(), payload.begin() + std::ptrdiff_t(kWave1Fields.size()));
      payload.insert(payload.begin(), fields.begin(), fields.end());
    };
  }
  void moveWaveSave(const std::vector<uint8_t>& fields) { rewriteWaveSave(movedTo(fields)); }

  // The save's weapon record (its type and power level) replaced. The record
  // follows the game controller's part (four varints, two raw floats, the
  // cheat count, 31 switches in four bytes of bits, two progress records and
  // two statistics records) and the player's (its reference, five counters and
  // the missiles) and the ship's reference.
  static SaveEdit withWeapon(int32_t type, int32_t level) {
    return [type, level](std::vector<uint8_t>& payload) {
      constexpr size_t kProgressSize = 176, kStatsSize = 272;
      size_t at = 0;
      const auto skipVarInts = [&](int n) {
        for (int i = 0; i < n && at < payload.size(); ++i)
          while (at < payload.size() && (payload[at++] & 0x80) != 0) {
          }
      };
      skipVarInts(4);
      at += 8;
      skipVarInts(1);
      at += 4 + 2 * kProgressSize + 2 * kStatsSize;
      skipVarInts(1 + 6 + 1);
      const size_t record = at;
      skipVarInts(2);
      ASSERT_LE(at, payload.size());
      // The first run's ship flies its first weapon, the Hypergun (type 10), at
      // a level of one byte.
      ASSERT_EQ(at - record, 2u);
      ASSERT_EQ(payload[record], 10) << "not the first run's weapon record";
      ASSERT_LE(payload[record + 1], 20);
      ASSERT_TRUE(type >= 0 && type < 64 && level >= 0 && level < 64) << "one byte each";
      payload[record] = uint8_t(type);
      payload[record + 1] = uint8_t(level);
    };
  }

  // The first run's wave save turned into a planet save at a chapter's
  // start, as the program keeps one when a chapter begins: moved to the
  // chapter's first wave (movedTo), without the two statistics records and
  // the player's five counters, which only a wave save holds, signed, in the
  // planet save's file; the wave save goes, and the profile's flags name the
  // planet save alone.
  void turnIntoPlanetSave(const std::vector<uint8_t>& fields) {
    ASSERT_NO_FATAL_FAILURE(rewriteWaveSave([fields](std::vector<uint8_t>& payload) {
      movedTo(fields)(payload);
      constexpr size_t kProgressSize = 176, kStatsSize = 272;
      size_t at = 0;
      const auto skipVarInts = [&](int n) {
        for (int i = 0; i < n && at < payload.size(); ++i)
          while (at < payload.size() && (payload[at++] & 0x80) != 0) {
          }
      };
      skipVarInts(4);
      at += 8;
      skipVarInts(1);
      at += 4 + 2 * kProgressSize;
      ASSERT_LE(at + 2 * kStatsSize, payload.size());
      payload.erase(payload.begin() + std::ptrdiff_t(at), payload.begin() + std::ptrdiff_t(at + 2 * kStatsSize));
      skipVarInts(1);
      const size_t counters = at;
      skipVarInts(5);
      ASSERT_LE(at, payload.size());
      payload.erase(payload.begin() + std::ptrdiff_t(counters), payload.begin() + std::ptrdiff_t(at));
    }));
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("ZK5.pro.W", 0) == 0) fs::rename(entry.path(), entry.path().parent_path() / ("ZK5.pro.P" + name.substr(9)));
    }
    ASSERT_TRUE(editFirstProfile(dataFolder(), [](uint8_t* profile) {
      // The flags of the wave save, then of the planet save.
      profile[kProfileSavegameFlags] = 0;
      profile[kProfileSavegameFlags + 1] = 1;
    }));
  }

  // After the first run (its result `first`): its wave save edited
  // (rewriteWaveSave), then a run of the script on the fixed step up to the
  // frame limit, by the program at exe. What the runs that continue a later
  // wave share; each step is checked.
  void continueEditedSave(const plat::ProcessResult& first, const SaveEdit& edit, const std::string& scriptText,
                          double step, int maxFrames, const std::string& exe = ZK5_EXE_PATH) {
    ASSERT_TRUE(first.exited) << first.errorOutput;
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    ASSERT_NO_FATAL_FAILURE(rewriteWaveSave(edit));
    runContinueScript(scriptText, step, maxFrames, exe);
  }
  // The same with the save moved to another wave (movedTo).
  void continueMovedSave(const plat::ProcessResult& first, const std::vector<uint8_t>& fields,
                         const std::string& scriptText, double step, int maxFrames,
                         const std::string& exe = ZK5_EXE_PATH) {
    continueEditedSave(first, movedTo(fields), scriptText, step, maxFrames, exe);
  }
  // The same with the save turned into a planet save (turnIntoPlanetSave).
  void continuePlanetSave(const plat::ProcessResult& first, const std::vector<uint8_t>& fields,
                          const std::string& scriptText, double step, int maxFrames) {
    ASSERT_TRUE(first.exited) << first.errorOutput;
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    ASSERT_NO_FATAL_FAILURE(turnIntoPlanetSave(fields));
    runContinueScript(scriptText, step, maxFrames, ZK5_EXE_PATH);
  }

  TempFolder data;

 private:
  void runContinueScript(const std::string& scriptText, double step, int maxFrames, const std::string& exe) {
    const std::string scriptFile = data.path() + "/continue-script.txt";
    writeFile(scriptFile, scriptText);
    const plat::ProcessResult result = run({{"ZK5_FIXED_STEP", std::to_string(step)},
                                            {"ZK5_MAX_FRAMES", std::to_string(maxFrames)},
                                            {"ZK5_SCRIPT", scriptFile}},
                                           exe);
    ASSERT_TRUE(result.exited) << result.errorOutput;
    EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  }
};

} // namespace e2e
