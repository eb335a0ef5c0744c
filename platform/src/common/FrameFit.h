#pragma once
// Where a frame of one size shows in a window of another: scaled as large as
// it fits with its shape kept, centred, the rest of the window black (bars
// above and below, or left and right). Points of the window map to the
// frame's pixels and back, so that the program sees its own frame's pixels
// whatever size the window has.

#include <cstdint>

namespace plat {

class FrameFit {
 public:
  FrameFit() = default;
  // A frame or window side of 0 shows the frame unscaled at the origin.
  FrameFit(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight);

  // The frame's rectangle in the window.
  int32_t left() const { return left_; }
  int32_t top() const { return top_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // A window point in frame pixels (outside the rectangle: beyond the frame's
  // edges, as the point lies), and back.
  void windowToFrame(int32_t& x, int32_t& y) const;
  void frameToWindow(int32_t& x, int32_t& y) const;

 private:
  int32_t frameWidth_ = 0, frameHeight_ = 0;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace plat
