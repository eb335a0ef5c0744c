// Reference pictures of the spaceship model and the energy pull on the
// windowless device: ships owned by a small test owner in a scene of their
// own (it places each ship, feeds it bank and thrust, ticks and draws it),
// drawn from sheets the test paints itself (a hull that leans with the
// frame's bank, cockpit, shine, paint jobs B and C, a tapering flame), with
// the game generator seeded.
#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "fx/EnergyPull.h"
#include "game/WidgetFixture.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "session/MyRootObject.h"
#include "ship/SpaceshipModel.h"
#include "support/GoldenImage.h"
#include "support/game/GameSessionHarness.h"
#include "ingame/ContextBackground.h"
#include "world/GameWorld.h"

namespace ShipDrawGoldenTest {

namespace {

constexpr int kFrames = 16;
constexpr int kCell = 64;
constexpr double kStep = 1.0 / 60;
constexpr uint32_t kBackground = 0xFF182030;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// A texel of a ship frame: cell-local coordinates from the cell's middle, y up.
struct ShipTexel {
  int frame;
  float x, y;
  // The frame's bank, -1 to 1.
  float bank() const { return 2.0f * float(frame) / float(kFrames - 1) - 1.0f; }
  // Half the hull's width at x, on this texel's side: the wing on the side
  // the ship banks toward is drawn shorter.
  float hullHalfWidth() const {
    const float side = y >= 0.0f ? 1.0f : -1.0f;
    return 24.0f * (1.0f + 0.35f * side * bank()) * (22.0f - x) / 44.0f;
  }
  bool inHull() const { return x >= -22.0f && x <= 22.0f && std::fabs(y) <= hullHalfWidth(); }
};

using ShipPainter = std::function<uint32_t(const ShipTexel&)>;

uint32_t hull(const ShipTexel& t) {
  if (!t.inHull()) return 0;
  const bool edge = std::fabs(t.y) > t.hullHalfWidth() - 1.5f || t.x < -20.5f;
  return edge ? 0xFF505860u : 0xFFB0B8C0u;
}
uint32_t cockpit(const ShipTexel& t) {
  const float dx = (t.x - 6.0f) / 7.0f, dy = t.y / 3.5f, d = dx * dx + dy * dy;
  return d <= 1.0f ? (d > 0.6f ? 0xFF808080u : 0xFFFFFFFFu) : 0u;
}
uint32_t shine(const ShipTexel& t) {
  return t.inHull() && t.y >= 1.5f && t.y <= 3.0f && t.x >= -8.0f && t.x <= 12.0f ? 0x90FFFFFFu : 0u;
}
// Paint jobs B (solid) and C (striped) of the fuselage, the pods and the wings.
uint32_t fuselage(const ShipTexel& t, bool striped) {
  if (!t.inHull() || std::fabs(t.y) > 2.5f || t.x < -20.0f || t.x > 16.0f) return 0;
  return !striped || int(t.x + 32.0f) % 4 < 2 ? 0xFFFFFFFFu : 0u;
}
uint32_t pods(const ShipTexel& t, bool striped) {
  const float ay = std::fabs(t.y), h = t.hullHalfWidth();
  if (!t.inHull() || t.x > -12.0f || ay < h - 6.0f) return 0;
  return !striped || int(t.y + 32.0f) % 2 == 0 ? 0xFFFFFFFFu : 0u;
}
uint32_t wing(const ShipTexel& t, bool striped) {
  const float ay = std::fabs(t.y);
  if (!t.inHull() || ay < 6.0f || ay > 11.0f || t.x > 4.0f) return 0;
  return !striped || int(t.x - t.y + 64.0f) % 4 < 2 ? 0xFFFFFFFFu : 0u;
}

uint32_t blob(float dx, float dy, float radius, uint32_t rgb) {
  const float a = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / radius);
  return uint32_t(a * 255.0f) << 24 | rgb;
}

// A ship owner: places its model, gives it bank and thrust, ticks and draws it.
class ShipOwner : public QelBase {
 public:
  ShipOwner(V3 at, float heading, float bank, int32_t frameMode, float thrust)
      : heading(heading), bank(bank), frameMode(frameMode), thrust(thrust) {
    model.setPosition(at.x, at.y, 0.0f);
    model.setPaintColours(0xFFC0C8D0u, 0xFF40C0FFu, 0xFFE04020u, 0xFF20C060u, 0xFFF0C020u, 0x80FFFFFFu,
                          0x40FFFFFFu, 0xFFFFA040u, 0xFFFFF0C0u);
  }
  void tick(double time, double delta) override {
    model.rotation.z = heading;
    model.updateXform();
    model.setBank(bank, frameMode);
    model.exhaust.setThrust(16.0f, thrust);
    model.tick(time, delta);
  }
  void render() override { model.render(); }

  SpaceshipModel model;
  float heading, bank;
  int32_t frameMode;
  float thrust;
};

class ShipDrawGoldenTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    gameRandomSeed = 20261216u;
    const std::pair<const char*, ShipPainter> layers[] = {
        {"spaceshipClassicPlain", hull},
        {"spaceshipClassicCockpit", cockpit},
        {"spaceshipClassicSpecular", shine},
        {"spaceshipClassicPaintjobFuselageB", [](const ShipTexel& t) { return fuselage(t, false); }},
        {"spaceshipClassicPaintjobFuselageC", [](const ShipTexel& t) { return fuselage(t, true); }},
        {"spaceshipClassicPaintjobPodsB", [](const ShipTexel& t) { return pods(t, false); }},
        {"spaceshipClassicPaintjobPodsC", [](const ShipTexel& t) { return pods(t, true); }},
        {"spaceshipClassicPaintjobWingB", [](const ShipTexel& t) { return wing(t, false); }},
        {"spaceshipClassicPaintjobWingC", [](const ShipTexel& t) { return wing(t, true); }},
    };
    std::vector<IntRect> cells;
    for (int k = 0; k < kFrames; ++k) {
      const int left = kCell * (k % 4), top = kCell * (k / 4);
      cells.push_back(IntRect{left, top, top + kCell, left + kCell});
    }
    for (const auto& [name, paint] : layers) {
      sheet(name, 4 * kCell, 4 * kCell, cells, [&paint](uint32_t x, uint32_t y) {
        const int frame = int(y) / kCell * 4 + int(x) / kCell;
        const float cx = float(int(x) % kCell) - kCell / 2 + 0.5f, cy = kCell / 2 - float(int(y) % kCell) - 0.5f;
        return paint(ShipTexel{frame, cx, cy});
      });
    }
    // The flame (outer, then the narrower core) fading toward its tail on the
    // left; its origin is the nozzle end on the right, so it trails behind.
    Texture* flame = sheet("exhaustSpaceship", 64, 16, {IntRect{0, 0, 16, 32}, IntRect{32, 0, 16, 64}},
                           [](uint32_t x, uint32_t y) {
                             const bool core = x >= 32;
                             const float u = float(x % 32) / 31.0f, dy = std::fabs(float(y) - 7.5f);
                             const float half = (core ? 4.0f : 7.5f) * (0.3f + 0.7f * u);
                             return dy <= half ? uint32_t(255.0f * u) << 24 | 0xFFFFFFu : 0u;
                           });
    for (Skin* s : flame->skins) s->origin = V3(16.0f, 0.0f, 0.0f);
    sheet("particleExhaust", 8, 8, {IntRect{0, 0, 8, 8}}, [](uint32_t x, uint32_t y) {
      return blob(float(x) - 3.5f, float(y) - 3.5f, 4.0f, 0xFFFFFFu);
    });
    std::vector<IntRect> bubbles;
    for (int k = 0; k < 4; ++k) bubbles.push_back(IntRect{8 * k, 0, 8, 8 * k + 8});
    sheet("airBubble", 32, 8, bubbles, [](uint32_t x, uint32_t y) {
      const float dx = float(x % 8) - 3.5f, dy = float(y) - 3.5f, d = std::sqrt(dx * dx + dy * dy);
      return d <= 3.6f && d >= 2.4f ? 0xC0E0F0FFu : 0u;
    });
    sheet("flareBig", 32, 32, {IntRect{0, 0, 32, 32}}, [](uint32_t x, uint32_t y) {
      // A soft disc with a brighter cross, so that its turning shows.
      const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
      const bool cross = std::fabs(dx) < 1.5f || std::fabs(dy) < 1.5f;
      return blob(dx, dy, 16.0f, cross ? 0xFFFFFFu : 0xA0A0A0u);
    });
    // The streak brightens toward its head on the right, where its origin is.
    Texture* pull = sheet("energyPull5", 64, 8, {IntRect{0, 0, 4, 32}, IntRect{32, 0, 8, 40}}, [](uint32_t x, uint32_t y) {
      if (x < 32) return y < 4 ? uint32_t(8 * x + 7) << 24 | 0xFFFFFFu : 0u;
      return x < 40 ? blob(float(x) - 35.5f, float(y) - 3.5f, 4.0f, 0xFFFFFFu) : 0u;
    });
    pull->skins[0]->origin = V3(16.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    harness.reset();
    WidgetTest::TearDown();
  }

  // Ticks the scene at 60 Hz for the frames, drawing each, and gives the last picture.
  TgaImage run(QelBase& scene, int frames, float eyeDistance) {
    camera->eye = ::V3(0, 0, -eyeDistance);
    camera->target = ::V3(0, 0, 0);
    TgaImage img;
    for (int frame = 1; frame <= frames; ++frame) {
      scene.tick(double(frame) * kStep, kStep);
      camera->tick(0, 0);
      kit.clear(kBackground);
      camera->apply();
      scene.render();
      img = kit.backBuffer();
    }
    return img;
  }
  // Two ships at different headings and thrusts, the second with a wider jet.
  void addExhaustShips(QelBase& scene) {
    auto* slow = new ShipOwner(V3(-45, -10, 0), 0.6f, 0.0f, 0, 1.0f);
    auto* fast = new ShipOwner(V3(50, 15, 0), 2.4f, 0.6f, 0, 2.5f);
    fast->model.applyPaintJobs(2, 3, 2);
    scene.addChild(slow);
    scene.addChild(fast);
  }

  std::unique_ptr<GameSessionHarness> harness;
};

TEST_F(ShipDrawGoldenTest, FramesZeroAQuarterAndLastWithPaintJobsBAndCAndSideFlames) {
  QelBase scene;
  // Frame mode 1 by the bank alone: -1 gives frame 0, -0.5 frame N / 4, 1 the last.
  const float banks[] = {-1.0f, -0.5f, 1.0f};
  std::vector<ShipOwner*> ships;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      auto* ship = new ShipOwner(V3(-85.0f + 85.0f * float(column), 36.0f - 72.0f * float(row), 0), 0.0f,
                                 banks[column], 1, 1.0f);
      const int32_t job = 2 + row;
      ship->model.applyPaintJobs(job, job, job);
      ships.push_back(ship);
      scene.addChild(ship);
    }
  }
  const TgaImage img = run(scene, 12, 130.0f);
  const int expectedFrames[] = {0, kFrames / 4, kFrames - 1};
  for (int i = 0; i < 6; ++i) {
    const SpaceshipModel& m = ships[size_t(i)]->model;
    EXPECT_EQ(m.plainLayer.pSkin, m.plainSheet->skins[size_t(expectedFrames[i % 3])]) << i;
    EXPECT_NE(m.wingPaintLayer.pSkin, nullptr) << i;
  }
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_frames", img));
}

TEST_F(ShipDrawGoldenTest, ExhaustsAtTwoThrusts) {
  QelBase scene;
  addExhaustShips(scene);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_exhaust", run(scene, 30, 100.0f)));
}

TEST_F(ShipDrawGoldenTest, ExhaustsUnderWaterMakeBubblesAndNoSideFlames) {
  harness = std::make_unique<GameSessionHarness>(GameSessionHarness::Options{.gameType = 0});
  harness->start();
  // The session's ships drew from the generator: the scene starts from the seed.
  gameRandomSeed = 20261216u;
  harness->clientRoot(0)->getGameWorld()->contextBackground->local_setSceneryStyle(2);
  QelBase scene;
  addExhaustShips(scene);
  TgaImage img;
  harness->asClient(0, [&] { img = run(scene, 30, 100.0f); });
  auto* fast = static_cast<ShipOwner*>(scene.pLastChild);
  EXPECT_GT(fast->model.exhaust.bubbles.getChildCount(), 0);
  EXPECT_EQ(fast->model.exhaust.thrust, 2.5f * 0.125f);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_exhaust_water", img));
}

TEST_F(ShipDrawGoldenTest, AnEnergyPullGrowingWithItsStreaks) {
  QelBase scene;
  scene.addChild(new EnergyPull(V3(0, 0, 0), 0xFFFF60C0u, 0xFF8040FFu, 6.0, 3.0, -1.0, 0.6f));
  const TgaImage img = run(scene, 36, 100.0f);
  EXPECT_GT(static_cast<EnergyPull*>(scene.pFirstChild)->getChildCount(), 5);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "energy_pull", img));
}

} // namespace

}  // namespace ShipDrawGoldenTest
