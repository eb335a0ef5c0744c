#pragma once
// A fresh data folder for a benchmark that runs the whole game root headless:
// the folder under /tmp, the headless backends, one drawing thread, and a
// user configuration of an 800 x 480 window with point filtering.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/StringUtils.h"
#include "engine/Qel.h"

// Makes the folder from the template ("/tmp/name.XXXXXX") and returns it,
// empty when it could not be made; the window is width x height.
inline std::string makeHeadlessGameFolder(std::string pattern, int width = 800, int height = 480) {
  std::string folder;
  if (mkdtemp(pattern.data())) folder = pattern;
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  setenv("ZK5_HEADLESS", "1", 1);
  setenv("ZK5_DRAW_THREADS", "1", 1);
  const std::filesystem::path config = toUtf8(Qel::getUserConfigPath());
  std::filesystem::create_directories(config.parent_path());
  std::ofstream(config, std::ios::binary) << "\xEF\xBB\xBF[QelGraphics]\r\nvideoModeWidth=" << width
                                          << "\r\nvideoModeHeight=" << height
                                          << "\r\nbFullScreen=No\r\nbBilinearFilter=No\r\n";
  return folder;
}
