// The formation grid's level items: the grid-glue item's walk through its
// rectangle of knots (row by row, zigzag, spiral, column by column, mirrored
// pairs, reversed and wrapped), the dividers that share one grid among
// spawns (below 1 counting as 1), and the grid item's settings written to a
// level file and read back, a knot count below 2 raised by the preview; a
// deleted grid empties the glue item's link.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BareCore.h"
#include "LevelGenerator.h"
#include "editor/EditorFormationGrid.h"
#include "editor/EditorLevel.h"
#include "editor/EditorNavGlueToGrid.h"
#include "gfx/MeshSkin.h"
#include "object/QelCore.h"

namespace FormationGridItemsTest {

namespace {

using Knot = EditorNavGlueToGrid::Knot;

// The editor items here are made with an engine core in place. Gtest builds a new fixture for each
// test, and a test's local items are gone before the fixture's own core is.
class FormationGridItems : public ::testing::Test {
 protected:
  // A core that is already there is used as it is, and the optional then stays empty, so the
  // fixture ends only a core it started itself.
  void SetUp() override {
    if (!qelCore) core.emplace();
  }
  std::optional<BareCore> core;
};

}  // namespace

// Each case gets a fresh grid and glue item, so a pattern set by one case can't leak into the
// next.
TEST_F(FormationGridItems, TheWalkFillsTheRectangleInEachPatternsOrder) {
  // The entry knots[s] is the knot expected for spawn s. The setter is a plain function pointer,
  // so the lambdas below can't capture anything.
  struct Case {
    const char* what;
    int32_t columns, rows;
    void (*set)(EditorNavGlueToGrid&);
    std::vector<Knot> knots;
  };
  // Each list is longer than its rectangle has knots, to pin down what follows a full walk. The 3
  // x 3 spiral ends on (1, 1) at spawn 8, and spawn 9 keeps x = 1 but goes back to row 0, giving
  // (1, 0). For mirrored pairs the odd spawn takes the even one's mirror image: in 4 columns,
  // spawn 2 gets x = 1 and spawn 3 gets x = 2, so 8 spawns visit each knot twice.
  const Case cases[] = {
      {"row by row, then again", 3, 2, [](EditorNavGlueToGrid&) {},
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
      {"a zigzag", 3, 2, [](EditorNavGlueToGrid& g) { g.spawnPattern = EditorNavGlueToGrid::PATTERN_BOUNCE; },
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}},
      {"a spiral inwards, then the rows again with x kept", 3, 3,
       [](EditorNavGlueToGrid& g) { g.spawnPattern = EditorNavGlueToGrid::PATTERN_TURN; },
       {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 0}}},
      {"mirrored pairs", 4, 1, [](EditorNavGlueToGrid& g) { g.bSpawnOppositePairs = true; },
       {{0, 0}, {3, 0}, {1, 0}, {2, 0}, {2, 0}, {1, 0}, {3, 0}, {0, 0}}},
      {"column by column", 2, 3,
       [](EditorNavGlueToGrid& g) {
         g.initialSpawnDX = 0;
         // A first step of (0, 1) makes y the fast axis: spawns 0 to 2 go through column 0, and
         // spawn 3 starts column 1 at (1, 0).
         g.initialSpawnDY = 1;
       },
       {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFormationGrid grid;
    grid.knotsX = c.columns;
    grid.knotsY = c.rows;
    EditorNavGlueToGrid glue;
    glue.pGrid.set(&grid);
    c.set(glue);
    for (int32_t s = 0; s < int32_t(c.knots.size()); ++s) {
      const Knot k = glue.walk(s);
      EXPECT_EQ(k, c.knots[size_t(s)]) << "spawn " << s << ": (" << k.x << ", " << k.y << ")";
    }
    // Empties the link while both items are still alive, before the grid and the glue item leave
    // scope.
    glue.pGrid.set(nullptr);
  }
}

// Reversed, spawn s counts from the rectangle's end; past its count it wraps
// round instead of going negative.
TEST_F(FormationGridItems, AReversedSequenceCountsFromTheEndAndWrapsPastTheCount) {
  // The 3 x 2 rectangle holds 6 knots, so spawn 0 maps to 5, which is (2, 1) row by row, spawn 5
  // maps to 0, and spawn 6 starts over at 5.
  EditorFormationGrid grid;
  grid.knotsX = 3;
  grid.knotsY = 2;
  EditorNavGlueToGrid glue;
  glue.pGrid.set(&grid);
  glue.bSpawnInReverse = true;
  const std::vector<Knot> knots{{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}};
  for (int32_t s = 0; s < 8; ++s) {
    const int32_t reversed = glue.reversedSequence(s);
    EXPECT_GE(reversed, 0) << s;
    EXPECT_LT(reversed, 6) << s;
    // The walk takes the number as given and doesn't reverse it again, even with the flag set;
    // otherwise 5 would lead back to (0, 0). Reversing is a separate step before the walk.
    EXPECT_EQ(glue.walk(reversed), knots[size_t(s)]) << s;
  }
  glue.pGrid.set(nullptr);
}

// Both sequences are whole-number divisions: with a divider of 3, spawns 0 to 2 share grid 0 and
// spawn 7 uses grid 2.
TEST_F(FormationGridItems, DividersShareOneGridAmongSpawnsAndBelowOneCountAsOne) {
  EditorFormationGrid grid;
  grid.spawnSequenceDivider = 3;
  for (auto [s, recorded] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 1}, std::pair{7, 2}})
    EXPECT_EQ(grid.gridSequence(s), recorded) << s;
  // The glue item has a divider of its own and needs no linked grid for this: by 4, spawns 4 and 7
  // both use grid 1.
  EditorNavGlueToGrid glue;
  glue.gridSpawnSequenceDivider = 4;
  for (auto [s, used] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{4, 1}, std::pair{7, 1}})
    EXPECT_EQ(glue.gridSequence(s), used) << s;
  // Taken literally, 0 would divide by zero and -2 would turn spawn 5 into -2; counted as 1, both
  // leave it at 5.
  for (int32_t divider : {0, -2}) {
    grid.spawnSequenceDivider = divider;
    glue.gridSpawnSequenceDivider = divider;
    EXPECT_EQ(grid.gridSequence(5), 5);
    EXPECT_EQ(glue.gridSequence(5), 5);
  }
}

// Every setting written to a level file comes back (the 16-bit ones exact for
// values a half float holds); a grid of 1 knot across comes back with 2, and
// a knot count beyond the grid's most leaves the preview empty.
TEST_F(FormationGridItems, EverySettingReadsBackFromALevelFileAndThePreviewRaisesOneKnotToTwo) {
  auto level = std::make_unique<EditorLevel>();
  auto* grid = new EditorFormationGrid();
  // The UID is how the item is found again in the level read back, where it is a different object.
  grid->editorObjectUID = 7;
  level->miscList->addChild(grid);
  grid->spawnSequenceDivider = 3;
  grid->knotsX = 1;
  grid->knotsY = 5;
  // The fractions are powers of two, so a half float loses nothing: near 321.5 its steps are 0.25
  // wide. That lets the comparison below be exact, without a tolerance.
  grid->gridWidth = 321.5f;
  grid->gridHeight = 77.25f;
  grid->bColumnMajorHeadings = grid->bInvertHeadings = grid->bRadialGrid = true;
  grid->radialGridRadiusInner = 12.5f;
  grid->radialGridRadiusOuter = 140.0f;
  grid->postEffectWaveLocal_bEnable = true;
  grid->postEffectWaveLocal_timeFactor = 2.5;
  grid->postEffectWaveLocal_phase = 0.75f;
  grid->postEffectWaveLocal_amplitude = 12.0f;
  grid->postEffectWaveLocal_cycles1 = 3.0f;
  grid->postEffectWaveLocal_cycles2 = 1.5f;
  // Each corner has its own pair of values, so swapped corners or swapped x and y would show in
  // the comparison.
  grid->postEffectWaveLocal_intensityTL = {0.5f, 0.25f};
  grid->postEffectWaveLocal_intensityTR = {2.0f, 0.125f};
  grid->postEffectWaveLocal_intensityBL = {-1.0f, 4.0f};
  grid->postEffectWaveLocal_intensityBR = {0.0f, 1.5f};
  grid->postEffectRippleLocal_bEnable = true;
  grid->postEffectRippleLocal_timeFactor = -0.5;
  grid->postEffectRippleLocal_center = V3(20.0f, -8.0f, 0.0f);
  grid->postEffectRippleLocal_phase = 1.25f;
  grid->postEffectRippleLocal_amplitude = 6.0f;
  grid->postEffectRippleLocal_waveLength = 48.0f;
  grid->postEffectRippleLocal_decayDistance = 200.0f;
  grid->postEffectRippleLocal_bPositiveOnly = false;
  grid->thicknessOffCenter_bEnable = grid->thicknessBulge_bEnable = true;
  grid->thicknessOffCenter_factor = -0.5f;
  grid->thicknessBulge_leftValue = 0.5f;
  grid->thicknessBulge_rightValue = 2.0f;
  grid->thicknessBulge_sineAmplitude = 0.25f;
  grid->deformBezierAlignment = 0.75f;

  std::string problem;
  // The level goes straight from writer to reader; the reader's message is shown if no level comes
  // back.
  std::unique_ptr<EditorLevel> back(LevelGenerator::read(LevelGenerator::write(level.get()), problem));
  ASSERT_TRUE(back) << problem;
  auto* read = dynamic_cast<EditorFormationGrid*>(back->findItemByUID(7));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->knotsX, 2) << "raised by the preview after loading";
  EXPECT_EQ(read->previewMesh->knotsX, 2);
  // The written grid still has its 1 knot across, so it is brought to the raised count here; any
  // other difference then comes from writing or reading.
  grid->knotsX = 2;
  // The settings are split over two tuples, and each intensity becomes a pair so that both its
  // parts are compared. Of the ripple's centre only x and y count. A new setting must be added on
  // both sides to be checked.
  const auto same = [](const FormationGridSettings& a, const FormationGridSettings& b) {
    auto pair = [](FormationGridSettings::Intensity i) { return std::pair{i.x, i.y}; };
    return std::tuple{a.knotsX, a.knotsY, a.gridWidth, a.gridHeight, a.bColumnMajorHeadings, a.bInvertHeadings,
                      a.bRadialGrid, a.radialGridRadiusInner, a.radialGridRadiusOuter, a.postEffectWaveLocal_bEnable,
                      a.postEffectWaveLocal_timeFactor, a.postEffectWaveLocal_phase, a.postEffectWaveLocal_amplitude,
                      a.postEffectWaveLocal_cycles1, a.postEffectWaveLocal_cycles2,
                      pair(a.postEffectWaveLocal_intensityTL), pair(a.postEffectWaveLocal_intensityTR),
                      pair(a.postEffectWaveLocal_intensityBL), pair(a.postEffectWaveLocal_intensityBR)} ==
               std::tuple{b.knotsX, b.knotsY, b.gridWidth, b.gridHeight, b.bColumnMajorHeadings, b.bInvertHeadings,
                          b.bRadialGrid, b.radialGridRadiusInner, b.radialGridRadiusOuter,
                          b.postEffectWaveLocal_bEnable, b.postEffectWaveLocal_timeFactor,
                          b.postEffectWaveLocal_phase, b.postEffectWaveLocal_amplitude, b.postEffectWaveLocal_cycles1,
                          b.postEffectWaveLocal_cycles2, pair(b.postEffectWaveLocal_intensityTL),
                          pair(b.postEffectWaveLocal_intensityTR), pair(b.postEffectWaveLocal_intensityBL),
                          pair(b.postEffectWaveLocal_intensityBR)} &&
           std::tuple{a.postEffectRippleLocal_bEnable, a.postEffectRippleLocal_timeFactor,
                      a.postEffectRippleLocal_center.x, a.postEffectRippleLocal_center.y,
                      a.postEffectRippleLocal_phase, a.postEffectRippleLocal_amplitude,
                      a.postEffectRippleLocal_waveLength, a.postEffectRippleLocal_decayDistance,
                      a.postEffectRippleLocal_bPositiveOnly, a.thicknessOffCenter_bEnable,
                      a.thicknessOffCenter_factor, a.thicknessBulge_bEnable, a.thicknessBulge_leftValue,
                      a.thicknessBulge_rightValue, a.thicknessBulge_sineAmplitude, a.deformBezierAlignment} ==
               std::tuple{b.postEffectRippleLocal_bEnable, b.postEffectRippleLocal_timeFactor,
                          b.postEffectRippleLocal_center.x, b.postEffectRippleLocal_center.y,
                          b.postEffectRippleLocal_phase, b.postEffectRippleLocal_amplitude,
                          b.postEffectRippleLocal_waveLength, b.postEffectRippleLocal_decayDistance,
                          b.postEffectRippleLocal_bPositiveOnly, b.thicknessOffCenter_bEnable,
                          b.thicknessOffCenter_factor, b.thicknessBulge_bEnable, b.thicknessBulge_leftValue,
                          b.thicknessBulge_rightValue, b.thicknessBulge_sineAmplitude, b.deformBezierAlignment};
  };
  EXPECT_TRUE(same(*read, *grid));
  // Checked separately because the comparison above doesn't include the divider.
  EXPECT_EQ(read->spawnSequenceDivider, 3);
  // Defaults differ from the grid's own: 4 x 4 knots.
  EditorFormationGrid fresh;
  // The 2 x 5 knots read back differ from these defaults on both axes, so they can't be values the
  // reader left untouched.
  EXPECT_EQ(fresh.knotsX, 4);
  EXPECT_EQ(fresh.knotsY, 4);
  // A damaged count allocates nothing huge.
  read->knotsX = 100000;
  // Together the counts ask for 10,000,000,000 knots, more than a 32-bit integer holds. The
  // rebuild is expected to leave no knot array at all, not a clipped grid.
  read->knotsY = 100000;
  read->rebuildPreview();
  EXPECT_FALSE(read->previewMesh->knots);
}

// A grid item deleted from the level empties the glue item's link to it, so
// that no later spawn reads the freed item.
TEST_F(FormationGridItems, DeletingTheGridEmptiesTheGlueItemsLink) {
  auto level = std::make_unique<EditorLevel>();
  auto* grid = new EditorFormationGrid();
  grid->editorObjectUID = 7;
  level->miscList->addChild(grid);
  auto* glue = new EditorNavGlueToGrid();
  glue->editorObjectUID = 8;
  level->miscList->addChild(glue);
  glue->pGrid.set(grid);
  // Confirms that the link was filled, so the null after the release shows that it was emptied.
  ASSERT_EQ(glue->pGrid.get(), grid);
  // The glue item and the level stay alive here; only the link's target goes, and nothing calls
  // set(nullptr) on the link.
  grid->release();
  EXPECT_EQ(glue->pGrid.get(), nullptr);
}

}  // namespace FormationGridItemsTest
