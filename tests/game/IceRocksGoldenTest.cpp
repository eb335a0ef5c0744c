// Reference picture of the ice rocks, drawn from a sheet the test paints
// (five discs of their own colour, one per chunk, on a sheet 512 wide): the five chunks as
// medium rocks in the top row, chunk 3 small, medium and large below, each
// with its hit spheres as the debug view draws them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemies/IceRock.h"
#include "enemies/ObstacleRules.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "object/ChildIterator.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "world/HitSphere.h"

namespace IceRocksGoldenTest {

constexpr int kCell = 64;

class IceRocksGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 240>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    std::vector<IntRect> cells;
    for (int i = 0; i < IceRock::kChunks; ++i) cells.push_back(IntRect{kCell * i, 0, kCell, kCell * (i + 1)});
    static constexpr uint32_t kColours[IceRock::kChunks] = {0xFFB0E0FFu, 0xFF80C0F0u, 0xFFD0F0FFu, 0xFF60A0E0u,
                                                           0xFFA0FFF0u};
    sheet("iceRocks", 512, kCell, cells, [](uint32_t x, uint32_t y) {
      if (x >= uint32_t(kCell * IceRock::kChunks)) return 0u;
      const int cell = int(x) / kCell, dx = int(x) % kCell - kCell / 2, dy = int(y) - kCell / 2;
      const int r = kCell / 2 - 2 - 2 * cell;
      if (dx * dx + dy * dy > r * r) return 0u;
      // A dark notch at the top right, so that a turn would show.
      if (dx > 4 && dy < -4 && dx * dx + dy * dy > (r - 6) * (r - 6)) return 0xFF204060u;
      return kColours[cell];
    });
    // The debug view's ring.
    sheet("debugCircle", kCell, kCell, {IntRect{0, 0, kCell, kCell}}, [](uint32_t x, uint32_t y) {
      const float dx = float(x) + 0.5f - 32.0f, dy = float(y) + 0.5f - 32.0f;
      const float d2 = dx * dx + dy * dy;
      return d2 < 32.0f * 32.0f && d2 >= 29.0f * 29.0f ? 0xFFFFFFFFu : 0u;
    });
  }

  // A rock of the size and chunk made and constructed without a role at
  // the point, its chunk's frame and spheres in place of the first chunk's.
  IceRock& place(int32_t size, int32_t chunk, V3 at) {
    auto* r = new IceRock();
    r->construct(size, at, 0.0f, 0.0f);
    r->hitSpheres.releaseChildren();
    r->chunk = chunk;
    for (const IceRock::SphereSpec& s : IceRock::spheresOf(chunk))
      ObstacleRules::addHitSphere(*r, V3(s.x, s.y, 0.0f), s.radius);
    r->rotation.z = 0.0f;
    r->netPostReplicate();
    r->tick(0.5, 0.0);
    scene.addChild(r);
    return *r;
  }

  QelBase scene;
};

TEST_F(IceRocksGolden, FiveChunksThreeSizesAndTheirSpheres) {
  std::vector<IceRock*> rocks;
  for (int32_t chunk = 0; chunk < IceRock::kChunks; ++chunk)
    rocks.push_back(&place(1, chunk, V3(-128.0f + 64.0f * float(chunk), 60.0f, 0.0f)));
  rocks.push_back(&place(0, 3, V3(-120.0f, -50.0f, 0.0f)));
  rocks.push_back(&place(1, 3, V3(-60.0f, -50.0f, 0.0f)));
  rocks.push_back(&place(2, 3, V3(80.0f, -35.0f, 0.0f)));
  for (IceRock* r : rocks) EXPECT_EQ(r->hitSpheres.getChildCount(), int32_t(IceRock::spheresOf(r->chunk).size()));
  EXPECT_EQ(rocks[7]->scale.x, 1.0f);
  EXPECT_EQ(rocks[5]->scale.x, 0.25f);

  renderFacingOrigin(scene, 200.0f, 0xFF101820u);
  for (IceRock* r : rocks)
    for (ChildIterator it(&r->hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      it.get<HitSphere>()->debugDraw();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "ice_rocks", kit.backBuffer()));
}

}  // namespace IceRocksGoldenTest
