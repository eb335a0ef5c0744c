#pragma once
// Helpers for tests that build the engine object or a small engine state: a
// data folder of their own, a clock that the test moves by hand, and the lines
// of the log.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plat/Clock.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

// The performance counter and the millisecond clock, in nanoseconds. They move
// together unless a test moves one of them alone.
struct FakeClock {
  static inline int64_t counterNs = 0;
  static inline int64_t millisecondNs = 0;
  static inline int installed = 0;  // fake clocks alive
  static int64_t counter() { return counterNs; }
  static int64_t millisecond() { return millisecondNs; }

  explicit FakeClock(double startSeconds = 100.0) {
    counterNs = millisecondNs = int64_t(startSeconds * 1e9);
    plat::setClockSource(&counter);
    plat::setMillisecondClockSource(&millisecond);
    ++installed;
  }
  ~FakeClock() {
    --installed;
    plat::setClockSource(nullptr);
    plat::setMillisecondClockSource(nullptr);
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  static void advance(double seconds) {
    counterNs += int64_t(seconds * 1e9);
    millisecondNs += int64_t(seconds * 1e9);
  }
};

// XDG_DATA_HOME on a fresh folder, so that the log and the user configuration
// of the engine built in a test go there.
class TestDataFolder {
 public:
  std::string path() const { return root.path() + "/Kolvenor studios/ZK5/5.00vkr/"; }

  std::string read(const std::string& name) const {
    std::ifstream in(path() + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The lines of the log, each without its CR LF and without the gap before its tab.
  std::vector<std::string> logLines() const {
    const std::string text = read("ZK5.log");
    std::vector<std::string> lines;
    size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      const size_t tab = line.find('\t');
      lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
      at = end + 2;
    }
    return lines;
  }

  // The log lines from the last one that starts with the marker on; none
  // when no line does.
  std::vector<std::string> logLinesFrom(const std::string& marker) const {
    std::vector<std::string> lines = logLines();
    size_t k = lines.size();
    while (k > 0 && lines[k - 1].rfind(marker, 0) != 0) --k;
    if (k == 0) return {};
    return std::vector<std::string>(lines.begin() + long(k - 1), lines.end());
  }

 private:
  TempFolder root;
  ScopedEnv xdg{"XDG_DATA_HOME", root.path().c_str()};
};
