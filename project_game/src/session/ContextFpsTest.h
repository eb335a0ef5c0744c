#pragma once
// The network wizard's speed test: for three seconds an explosion runs under
// the page while the page sums the engine's frame rate of every frame, then
// it shows the mean of those rates. At 20 frames per second or more Next is
// enabled; it closes the page and opens the network configuration. Cancel
// (or Escape) closes the page; nothing is stored.

#include <cstdint>

#include "menus/ContextMenuPage.h"

class MenuButton;
class MessageViewer;
class ProgressBar;

class ContextFpsTest : public ContextMenuPage {
 public:
  static constexpr int32_t STATE_MEASURING = 1;
  static constexpr int32_t STATE_DONE = 2;
  static constexpr double kMeasureSeconds = 3.0;
  static constexpr double kRequiredFps = 20.0;

  ContextFpsTest();
  ~ContextFpsTest() override;

  void tickContents(double time, double delta) override;

  MessageViewer* messages = nullptr;
  MenuButton* nextButton = nullptr;
  ProgressBar* progressBar = nullptr;
  float fpsSum = 0.0f;
  int32_t frameCount = 0;
};
