// The first wave in a solo game: its title over the slow scroll, where its
// formations hang and where their enemies fly in from, and the formations
// streaming in row by row, one formation at a time, until the wave is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/GameSessionHarness.h"
#include "ingame/ContextBackground.h"
#include "ingame/ContextHud.h"
#include "enemies/FormationGrid.h"
#include "world/GameWorld.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"

namespace WaveFirstTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kFormations = 3;
constexpr int kLeftArrow = 0xCB, kDownArrow = 0xD0;

// The server's objects of class T in the order of their UIDs, which is the
// order in which the builder made them.
template <class T>
std::vector<T*> built(NetRole& role) {
  std::vector<T*> out;
  for (const auto& [uid, object] : role.objectMap)
    if (auto* t = dynamic_cast<T*>(object)) out.push_back(t);
  std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->objectUID < b->objectUID; });
  return out;
}

class WaveFirstPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    gc = h.serverRoot()->getGameWorld();
    clientGC = h.clientRoot(0)->getGameWorld();
    ASSERT_TRUE(gc && clientGC);
    ASSERT_EQ(gc->wave, 0);
  }
  bool runUntilState(int32_t state, int maxFrames = 60 * 60) {
    return h.runUntil([&] { return gc->state == state; }, maxFrames) && !h.firstDifference;
  }
  // The wave's enemies in build order, cut into its formations of 4, 9 and 16.
  std::vector<std::vector<Enemy*>> formations() {
    std::vector<Enemy*> enemies;
    for (auto* e : built<Enemy>(h.serverRole()))
      if (dynamic_cast<MorblingEnemy*>(e) || dynamic_cast<Morblet*>(e)) enemies.push_back(e);
    std::vector<std::vector<Enemy*>> out;
    size_t at = 0;
    for (int g = 0; g < kFormations; ++g) {
      const size_t size = size_t((g + 2) * (g + 2));
      out.emplace_back(enemies.begin() + long(std::min(at, enemies.size())),
                       enemies.begin() + long(std::min(at + size, enemies.size())));
      at += size;
    }
    return out;
  }

  // The engine with its language table under the session.
  EngineWithTexts texts;
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep}};
  GameWorld* gc = nullptr;
  GameWorld* clientGC = nullptr;
};

TEST_F(WaveFirstPlay, TheTitleShowsForThreeSecondsOverTheSlowScrollAndTheMusicStays) {
  // The client's music up to the frame before the set-up.
  int32_t music = -1;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (clientGC->state == GameWorld::GAMESTATE_WAVE_SETUP) return true;
        music = clientGC->music;
        return false;
      },
      60 * 60))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  ContextHud& hud = static_cast<ContextHud&>(*clientGC->contextHud);
  const struct {
    int32_t messenger;
    const char16_t* text;
  } shown[] = {{1, u"Wave 1"}, {2, u"First Impressions"}};
  for (const auto& m : shown) {
    EXPECT_EQ(hud.shownText(ContextHud::messengerSlot(m.messenger)), m.text) << m.messenger;
    EXPECT_EQ(hud.messengers[size_t(ContextHud::messengerSlot(m.messenger))].duration, 3.0) << m.messenger;
  }
  EXPECT_EQ(clientGC->contextBackground->getStarfieldSpeed(), 25.0f);
  EXPECT_EQ(clientGC->music, music) << "the wave has no music of its own";
  const double shownAt = hud.messengers[size_t(ContextHud::messengerSlot(2))].shownAt;
  ASSERT_TRUE(h.runUntil([&] { return hud.localTime - shownAt >= 3.05; }, 400));
  for (const auto& m : shown) EXPECT_TRUE(hud.shownText(ContextHud::messengerSlot(m.messenger)).empty()) << m.messenger;
}

TEST_F(WaveFirstPlay, TheEnemiesFlyInFromAboveEitherSideOntoTheirKnotsAsTheRowsFill) {
  // Right after the build: the formations that wait in the master's reserve
  // have not moved, so their knots are where the builder read them.
  ASSERT_TRUE(runUntilState(GameWorld::GAMESTATE_WAVE_CREATE)) << h.firstDifference.describe();
  const std::vector<FormationGrid*> grids = built<FormationGrid>(h.serverRole());
  ASSERT_EQ(grids.size(), size_t(kFormations));
  const std::vector<NavGotoBezier*> entries = built<NavGotoBezier>(h.serverRole());
  const std::vector<NavGlueToGrid*> holds = built<NavGlueToGrid>(h.serverRole());
  ASSERT_EQ(entries.size(), size_t(29));
  ASSERT_EQ(holds.size(), size_t(29));
  const std::vector<std::vector<Enemy*>> f = formations();
  size_t i = 0;
  for (int g = 0; g < kFormations; ++g) {
    const int n = g + 2;
    int morblets = 0;
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c, ++i) {
        SCOPED_TRACE(testing::Message() << "formation " << g << " row " << r << " enemy " << c);
        // The first of an even row takes the last column, an odd row fills from 0.
        const int k = r % 2 == 0 ? n - 1 - c : c;
        EXPECT_EQ(holds[i]->knotX, k);
        EXPECT_EQ(holds[i]->knotY, r);
        EXPECT_EQ(holds[i]->grid.get(), grids[size_t(g)]);
        const bool bInner = c > 0 && c < n - 1 && r > 0 && r < n - 1;
        EXPECT_EQ(dynamic_cast<Morblet*>(f[size_t(g)][size_t(r * n + c)]) != nullptr, bInner);
        morblets += bInner;
        V3 start, end, tangent;
        entries[i]->path.getVertex(0, &start, &tangent);
        EXPECT_EQ(start, V3(r % 2 == 0 ? -360.0f : 360.0f, 276.0f, 0.0f));
        // The curve ends at the knot's place in the grid's own frame, taken
        // as a point of the world.
        if (g > 0) {
          V3 knot;
          grids[size_t(g)]->getKnotPosition(&knot, k, r, nullptr, true);
          entries[i]->path.getVertex(1, &end, &tangent);
          EXPECT_EQ(end, knot);
        }
      }
    }
    EXPECT_EQ(morblets, g == 0 ? 0 : g == 1 ? 1 : 4) << g;
  }
}

TEST_F(WaveFirstPlay, OneFormationAtATimeStreamsInRowByRowUntilTheWaveIsWon) {
  // The ship keeps to the lower left corner, out of the enemies' way in.
  h.script(0).at(0).keyDown(kLeftArrow).keyDown(kDownArrow);
  // From the frame of the build, in which the first formation comes into play.
  ASSERT_TRUE(runUntilState(GameWorld::GAMESTATE_WAVE_CREATE)) << h.firstDifference.describe();
  const std::vector<std::vector<Enemy*>> f = formations();
  ASSERT_EQ(f[2].size(), size_t(16));
  const std::vector<FormationGrid*> grids = built<FormationGrid>(h.serverRole());
  ASSERT_EQ(grids.size(), size_t(kFormations));
  // Formation groups and row groups alternate in build order.
  const std::vector<EnemyGroup*> groups = built<EnemyGroup>(h.serverRole());
  std::vector<EnemyGroup*> formationGroups;
  for (EnemyGroup* g : groups)
    if (!dynamic_cast<EnemyGenerator*>(g) && !dynamic_cast<EnemyGeneratorN*>(g)) formationGroups.push_back(g);
  ASSERT_EQ(formationGroups.size(), size_t(2 * kFormations));
  const std::vector<int32_t> enemyUIDs = [&] {
    std::vector<int32_t> uids;
    for (const auto& formation : f)
      for (Enemy* e : formation) uids.push_back(e->objectUID);
    return uids;
  }();
  auto alive = [&](Enemy* e, size_t index) { return h.serverRole().lookupObject(enemyUIDs[index]) == e; };
  auto released = [&](Enemy* e) { return dynamic_cast<EnemyGenerator*>(e->getParent()) != nullptr; };

  const double lastReleases[kFormations] = {0.3, 0.8, 1.5};
  size_t first = 0;
  double now = 0.0;
  for (int g = 0; g < kFormations; ++g) {
    SCOPED_TRACE(testing::Message() << "formation " << g);
    const size_t count = f[size_t(g)].size();
    auto* formationGroup = formationGroups[size_t(2 * g)];
    double activated = -1.0, lastRelease = -1.0;
    std::vector<bool> seen(count, false);
    // Until the formation's enemies have all come in and sat on their knots.
    for (int frame = 0; frame < 600 && (activated < 0.0 || now - activated < 3.0); ++frame) {
      if (activated < 0.0 && formationGroup->getParent() == built<EnemyGeneratorN>(h.serverRole()).front())
        activated = now;
      for (size_t j = 0; j < count; ++j) {
        if (!seen[j] && released(f[size_t(g)][j])) {
          seen[j] = true;
          lastRelease = now;
        }
      }
      // Nothing of the next formation is in play while this one lives.
      if (g + 1 < kFormations) {
        for (Enemy* next : f[size_t(g + 1)]) ASSERT_FALSE(released(next));
      }
      ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
      now += kStep;
    }
    ASSERT_GE(activated, 0.0);
    EXPECT_EQ(grids[size_t(g)]->navigator->position, V3(0.0f, 84.0f, 0.0f));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), long(count));
    // Each release timer runs out on the frame at or after its time, so every
    // release of a row may come a frame late.
    EXPECT_NEAR(lastRelease - activated, lastReleases[g], double(g + 2) * kStep + 1e-9);
    // One left alive holds the next formation back.
    // One left alive holds the next formation back. (The ship, left where it
    // came in, may have been rammed by one that flew in.)
    std::vector<Enemy*> living;
    for (size_t j = 0; j < count; ++j)
      if (alive(f[size_t(g)][j], first + j)) living.push_back(f[size_t(g)][j]);
    ASSERT_FALSE(living.empty());
    for (size_t j = 0; j + 1 < living.size(); ++j) {
      Enemy* e = living[j];
      h.asServer([&] { e->onKilled(nullptr); });
    }
    ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
    now += 120 * kStep;
    Enemy* last = living.back();
    ASSERT_NE(h.serverRole().lookupObject(last->objectUID), nullptr);
    if (g + 1 < kFormations) {
      for (Enemy* next : f[size_t(g + 1)]) EXPECT_FALSE(released(next));
    }
    h.asServer([&] { last->onKilled(nullptr); });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();

    now += kStep;
    for (size_t j = 0; j < count; ++j) EXPECT_FALSE(alive(f[size_t(g)][j], first + j)) << j;
    first += count;
  }
  ASSERT_TRUE(h.runUntil([&] { return gc->wave == 1; }, 600)) << h.firstDifference.describe();
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(clientGC->wave, 1);
}

}  // namespace

}  // namespace WaveFirstTest
