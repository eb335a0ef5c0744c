#include "common/FrameFit.h"

#include <cmath>

namespace plat {

FrameFit::FrameFit(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight)
    : frameWidth_(frameWidth), frameHeight_(frameHeight), width_(frameWidth), height_(frameHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
  // The side that fits first decides the scale; the other is rounded to whole pixels.
  const int64_t across = int64_t(windowWidth) * frameHeight, down = int64_t(windowHeight) * frameWidth;
  if (across <= down) {
    width_ = windowWidth;
    height_ = int32_t((int64_t(frameHeight) * windowWidth + frameWidth / 2) / frameWidth);
  } else {
    height_ = windowHeight;
    width_ = int32_t((int64_t(frameWidth) * windowHeight + frameHeight / 2) / frameHeight);
  }
  left_ = (windowWidth - width_) / 2;
  top_ = (windowHeight - height_) / 2;
}

void FrameFit::windowToFrame(int32_t& x, int32_t& y) const {
  if (width_ <= 0 || height_ <= 0) return;
  // The frame pixel whose scaled area holds the window pixel's centre.
  x = int32_t(std::floor((double(x - left_) + 0.5) * frameWidth_ / width_));
  y = int32_t(std::floor((double(y - top_) + 0.5) * frameHeight_ / height_));
}

void FrameFit::frameToWindow(int32_t& x, int32_t& y) const {
  if (frameWidth_ <= 0 || frameHeight_ <= 0) return;
  // The window pixel at the centre of the frame pixel's scaled area.
  x = left_ + int32_t(std::floor((double(x) + 0.5) * width_ / frameWidth_));
  y = top_ + int32_t(std::floor((double(y) + 0.5) * height_ / frameHeight_));
}

} // namespace plat
