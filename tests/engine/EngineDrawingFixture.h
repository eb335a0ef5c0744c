#pragma once
// The drawing fixture on the engine object, with an engine screen as the
// current screen.

#include "engine/Context.h"
#include "engine/Qel.h"
#include "support/gfx/GfxEngineFixture.h"

namespace enginetest {

class GfxEngineTest : public gfxtest::DrawingTest<Qel, Context> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qel->pCurrentContext = screen.get();
  }
  void TearDown() override {
    qel->pCurrentContext = nullptr;
    DrawingTest::TearDown();
  }
};

} // namespace enginetest
