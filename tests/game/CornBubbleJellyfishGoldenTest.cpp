// Reference picture of the corn enemies, the bubble and the jellyfish as a
// client draws them, from sheets the test paints: a hot cob, red and shaken,
// a burst's flash and ring with its popcorn flying out, a bubble round an
// enemy, and two jellyfish half a pulse apart with their tentacles trailing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/GameRandom.h"
#include "object/ChildIterator.h"
#include "enemies/Bubble.h"
#include "enemies/CornBurst.h"
#include "enemies/CornEnemy.h"
#include "enemies/Jellyfish.h"
#include "game/WidgetFixture.h"
#include "object/ChildIterator.h"
#include "pickups/CollectiblePopcorn.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace CornBubbleJellyfishGoldenTest {

namespace {

// n skins of w x h side by side.
std::vector<IntRect> columns(int n, int w, int h) {
  std::vector<IntRect> r;
  for (int i = 0; i < n; ++i) r.push_back(IntRect{w * i, 0, h, w * (i + 1)});
  return r;
}

// Where the texel lies in its w x h cell, from -1 to 1 across it.
float cellX(uint32_t x, uint32_t w) { return (float(x % w) + 0.5f) / float(w) * 2.0f - 1.0f; }
float cellY(uint32_t y, uint32_t h) { return (float(y % h) + 0.5f) / float(h) * 2.0f - 1.0f; }

class CornBubbleJellyfishGolden : public widgettest::WidgetTestOn<enginetest::GfxEngineTestOf<320, 192>> {
 protected:
  void SetUp() override {
    WidgetTestOn::SetUp();
    gameRandomSeed = 7;
    // The cob: a yellow ellipse of kernels, darker between them.
    sheet("corn", 64, 16, columns(1, 64, 16), [](uint32_t x, uint32_t y) {
      const float u = cellX(x, 64), v = cellY(y, 16);
      if (u * u + v * v >= 1.0f) return 0u;
      return (x % 6 == 0 || y % 5 == 0) ? 0xFFB08010u : 0xFFFFE040u;
    });
    // The ring's band: clear at its edges, brightest in its middle row.
    sheet("ringC", 32, 8, columns(1, 32, 8), [](uint32_t, uint32_t y) {
      const float d = std::fabs(cellY(y, 8));
      return (uint32_t(255.0f * (1.0f - d)) << 24) | 0xFFFFC0u;
    });
    for (const char* flare : {"flareBig", "flareSmall"})
      sheet(flare, 32, 32, columns(1, 32, 32), [](uint32_t x, uint32_t y) {
        const float u = cellX(x, 32), v = cellY(y, 32), r = std::sqrt(u * u + v * v);
        return r >= 1.0f ? 0u : (uint32_t(255.0f * (1.0f - r)) << 24) | 0xFFFFFFu;
      });
    // Two pieces of popcorn: white puffs with a yellow heart.
    sheet("popcorn", 16, 8, columns(2, 8, 8), [](uint32_t x, uint32_t y) {
      const float u = cellX(x, 8), v = cellY(y, 8), r = u * u + v * v;
      return r >= 1.0f ? 0u : r < 0.2f ? 0xFFFFD040u : (x < 8 ? 0xFFFFFFFFu : 0xFFF0F0E0u);
    });
    // The bubble: a thin bright rim round a faint inside.
    sheet("bubble", 32, 32, columns(1, 32, 32), [](uint32_t x, uint32_t y) {
      const float u = cellX(x, 32), v = cellY(y, 32), r = std::sqrt(u * u + v * v);
      return r >= 1.0f ? 0u : r > 0.85f ? 0xE0C0F0FFu : 0x3080C0FFu;
    });
    // The jellyfish: a pink dome, its rim at the skin's left, and the
    // tentacles' frame of pale stripes along its length.
    sheet("jellyfish", 64, 32, columns(2, 32, 32), [](uint32_t x, uint32_t y) {
      const float u = cellX(x, 32), v = cellY(y, 32);
      if (x >= 32) return (y % 8) < 2 ? 0xC0FFC0E0u : 0u;
      const float d = (u + 1.0f) * (u + 1.0f) / 4.0f + v * v;
      return d >= 1.0f ? 0u : d > 0.7f ? 0xFFFF60A0u : 0xC0FFA0D0u;
    });
  }

  template <class T>
  T& add(T* o) {
    scene.addChild(o);
    return *o;
  }

  QelBase scene;
};

TEST_F(CornBubbleJellyfishGolden, AHotCobABurstABubbleAndTwoJellyfish) {
  // The hot cob, upper left, tilted: red, and shaken off its flight's point.
  CornEnemy& cob = add(new CornEnemy());
  cob.local_construct(V3(-100, 55, 0), 0.0f, 0.0f, 1.0f, 0.0f);
  cob.rotation.z = 0.3f;
  cob.heat = 0.8f;
  cob.tick(0.1, 0.1);
  EXPECT_NE(cob.color, 0xFFFFFFFFu);
  EXPECT_NE(cob.position, cob.basePosition);

  // A burst, lower left: the flash and the ring 0.35 s in, and
  // its 32 pieces flown out from the cob's four points.
  const V3 burst(-90, -40, 0);
  CornBurst::addFlashAndRing(scene, burst, 4.0f, burst, 64.0f);
  for (int pass = 0; pass < CornBurst::kPasses; ++pass)
    for (float x : CornBurst::kPointX) {
      CollectiblePopcorn& piece = add(new CollectiblePopcorn());
      piece.local_spawn(burst + V3(0.5f * x, 0, 0), 1.0f);
      piece.netPostReplicate();
      piece.position = piece.position + piece.velocity * 0.35f;
      piece.updateXform();
    }
  for (ChildIterator it(&scene); !it.bAtEnd; it.step())
    if (auto* r = dynamic_cast<Renderable*>(it.get<QelBase>()); r && !dynamic_cast<CollectiblePopcorn*>(r))
      if (r != &cob)
        for (int step = 1; step <= 7; ++step) r->tick(0.05 * step, 0.05);

  // A bubble round an enemy, in the middle.
  Enemy& inside = add(new Enemy());
  inside.setPosition(10.0f, 10.0f, 0.0f);
  Bubble& bubble = add(new Bubble());
  bubble.local_construct(&inside, nullptr, 24.0f, 999.0, 999.0, 1.0);
  bubble.setPosition(10.0f, 10.0f, 0.0f);
  bubble.tick(0.1, 0.1);
  EXPECT_EQ(bubble.state, Bubble::STATE_UP);
  EXPECT_FALSE(bubble.bDead);

  // Two jellyfish on the right, half a pulse apart, heading left and up.
  for (const auto& [at, phase] : {std::pair{V3(110, 50, 0), 0.0f}, std::pair{V3(100, -50, 0), 0.5f}}) {
    Jellyfish& j = add(new Jellyfish());
    j.setPosition(at.x, at.y, 0.0f);
    j.rotation.z = 2.5f;
    j.updateXform();
    j.pulsePhase = phase;
    j.updateShape();
  }

  renderFacingOrigin(scene, 180.0f, 0xFF102030u);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "corn_bubble_jellyfish", kit.backBuffer()));
}

}  // namespace

}  // namespace CornBubbleJellyfishGoldenTest
