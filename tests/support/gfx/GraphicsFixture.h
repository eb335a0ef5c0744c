#pragma once
// The graphics service built on an adapter of the test's choosing, with helpers
// to read the log, the user configuration and the pictures it writes. The
// engine state is the test program's: the drawing tests' small state (GfxCore)
// or the engine object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/MemoryIniFile.h"
#include "gfx/QelGraphics.h"
#include "plat/Gfx.h"
#include "support/EngineTestSupport.h"
#include "support/gfx/GfxCore.h"
#include "support/LineOrder.h"

namespace graphicstest {

// A 1920 x 1080 desktop whose work area leaves 40 pixels for a panel, and the
// display modes of the examples.
inline plat::GfxAdapterFacts exampleAdapter() {
  plat::GfxAdapterFacts f;
  f.desktop = plat::GfxDisplayMode{1920, 1080, 60, plat::GfxFormat::X8R8G8B8};
  const uint32_t sizes[][2] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 768},
                               {1280, 800},  {1280, 1024}, {1680, 1050}, {1920, 1080}, {2560, 1080}};
  for (const auto& s : sizes) {
    f.modes.push_back(plat::GfxDisplayMode{s[0], s[1], 60, plat::GfxFormat::X8R8G8B8});
    f.modes.push_back(plat::GfxDisplayMode{s[0], s[1], 75, plat::GfxFormat::X8R8G8B8});
  }
  f.hasWorkArea = true;
  f.workArea = plat::GfxRect{0, 0, 1920, 1040};
  return f;
}

template <class Engine>
class GraphicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { useAdapter(exampleAdapter()); }
  void TearDown() override {
    engine.reset();
    plat::gfxSetTestAdapter(nullptr);
    setCommandLineParameters({});
  }

  void useAdapter(const plat::GfxAdapterFacts& facts) { plat::gfxSetTestAdapter(&facts); }
  void build() {
    engine.reset();
    engine = std::make_unique<Engine>();
  }
  QelGraphics& graphics() { return *engine->pQelGraphics; }

  // A user configuration with these lines in its graphics section.
  void writeGraphicsConfig(const std::string& lines) {
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary) << "\xEF\xBB\xBF[QelGraphics]\r\n" << lines;
  }
  // The stored value of a graphics key in the file; "" when the file lacks it.
  std::string storedValue(const std::string& key) {
    const std::string text = data.read("ZK5.cfg");
    size_t at = text.find("[QelGraphics]\r\n");
    if (at == std::string::npos) return "";
    at = text.find("\r\n", at) + 2;
    while (at < text.size() && text[at] != '[') {
      const size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at);
      if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return "";
  }

  void mark(const char* marker) { engine->pLogger->log(u"%s", marker); }
  std::vector<std::string> linesSince(const char* marker) { return data.logLinesFrom(marker); }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TestDataFolder data;
  FakeClock clock{12.5};
  std::unique_ptr<Engine> engine;
};

// The graphics tests below the engine.
using GraphicsTest = GraphicsFixture<GfxCore>;

} // namespace graphicstest
