#pragma once
// The drawing fixture on the engine object, with an engine screen as the
// current screen.

#include "engine/Context.h"
#include "engine/Qel.h"
#include "support/gfx/GfxEngineFixture.h"

namespace enginetest {

// On a back buffer of Width x Height pixels.
template <uint32_t Width = 160, uint32_t Height = 96>
class GfxEngineTestOf : public gfxtest::DrawingTest<Qel, Context, Width, Height> {
 protected:
  using Drawing = gfxtest::DrawingTest<Qel, Context, Width, Height>;
  void SetUp() override {
    Drawing::SetUp();
    qel->pCurrentContext = this->screen.get();
  }
  void TearDown() override {
    qel->pCurrentContext = nullptr;
    Drawing::TearDown();
  }
};
class GfxEngineTest : public GfxEngineTestOf<> {};

} // namespace enginetest
