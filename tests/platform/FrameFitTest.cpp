// Where a frame shows in a window of another size, and how points map between them.
#include <gtest/gtest.h>

#include "common/FrameFit.h"

namespace FrameFitTest {

namespace {

using plat::FrameFit;

TEST(FrameFit, TheFrameFitsWholeWithItsShapeCentredAndPointsMapBothWays) {
  struct Case {
    int32_t frameW, frameH, windowW, windowH;
    int32_t left, top, width, height;
  } const cases[] = {
      {800, 480, 800, 480, 0, 0, 800, 480},     // the frame's own size
      {800, 480, 1024, 768, 0, 77, 1024, 614},  // bars above and below
      {800, 480, 900, 300, 200, 0, 500, 300},   // bars left and right
      {800, 480, 100, 100, 0, 20, 100, 60},     // smaller than the frame
      {1280, 800, 1280, 800, 0, 0, 1280, 800},
      {800, 480, 0, 0, 0, 0, 800, 480},         // no window size yet: unscaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowW << " x " << c.windowH);
    const FrameFit fit(c.frameW, c.frameH, c.windowW, c.windowH);
    EXPECT_EQ(fit.left(), c.left);
    EXPECT_EQ(fit.top(), c.top);
    EXPECT_EQ(fit.width(), c.width);
    EXPECT_EQ(fit.height(), c.height);
    // The rectangle's corners are the frame's corners; every frame pixel
    // comes back from the window pixel it is shown at (a smaller window
    // cannot show every pixel).
    if (c.width < c.frameW) continue;
    int32_t x = c.left, y = c.top;
    fit.windowToFrame(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = c.left + c.width - 1;
    y = c.top + c.height - 1;
    fit.windowToFrame(x, y);
    EXPECT_EQ(x, c.frameW - 1);
    EXPECT_EQ(y, c.frameH - 1);
    for (int32_t fx : {0, 1, c.frameW / 3, c.frameW - 1}) {
      int32_t wx = fx, wy = c.frameH / 2;
      fit.frameToWindow(wx, wy);
      fit.windowToFrame(wx, wy);
      EXPECT_EQ(wx, fx);
      EXPECT_EQ(wy, c.frameH / 2);
    }
  }
  // A point on a bar lies beyond the frame's edge.
  const FrameFit bars(800, 480, 1024, 768);
  int32_t x = 512, y = 10;
  bars.windowToFrame(x, y);
  EXPECT_LT(y, 0);
}

} // namespace

}  // namespace FrameFitTest
