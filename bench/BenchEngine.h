#pragma once
// The engine object of a headless benchmark run with a data folder of its
// own, whose user configuration asks for the frame's size (a window, or full
// screen) and, when given, the texture filter.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "base/StringUtils.h"
#include "engine/Context.h"
#include "gfx/Camera.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"

class BenchEngine {
 public:
  BenchEngine(int width, int height, bool bFullScreen = false, std::optional<bool> bilinear = std::nullopt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zk5bench.XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    setenv("ZK5_HEADLESS", "1", 1);
    const std::filesystem::path config = toUtf8(Qel::getUserConfigPath());
    std::filesystem::create_directories(config.parent_path());
    std::ofstream out(config, std::ios::binary);
    out << "\xEF\xBB\xBF[QelGraphics]\r\nvideoModeWidth=" << width << "\r\nvideoModeHeight=" << height
        << "\r\nbFullScreen=" << (bFullScreen ? "Yes" : "No") << "\r\nbSimulate256x256TextureHW=No\r\n";
    if (bilinear) out << "bBilinearFilter=" << (*bilinear ? "Yes" : "No") << "\r\n";
    out.close();
    engine_ = std::make_unique<Qel>();
  }
  ~BenchEngine() {
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  BenchEngine(const BenchEngine&) = delete;
  BenchEngine& operator=(const BenchEngine&) = delete;

  Qel& engine() { return *engine_; }
  QelGraphics& graphics() { return *engine_->pQelGraphics; }

  // One presented frame through the screen's camera: draw() renders its contents.
  template <class Draw>
  void drawScreenFrame(Context& screen, Draw draw) {
    QelGraphics& g = graphics();
    g.dxDevice->beginScene();
    g.beginFrame();
    screen.camera->apply();
    draw();
    g.dxDevice->endScene();
    g.flip();
  }

 private:
  std::string folder_;
  std::unique_ptr<Qel> engine_;
};
