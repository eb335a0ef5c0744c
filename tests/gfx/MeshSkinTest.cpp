// Mesh skins without drawing: the grid's set-up and its shortcut, texture
// coordinates, column shaping, the layouts, the deformers, freezing, and the
// point mapping between the frame rectangle and the grid.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "support/object/ObjectProbe.h"
#include "TestPaths.h"

namespace MeshSkinTest {

namespace {

constexpr float kPi = 3.14159265358979f;

using MeshSkinTest = ObjectTest;
using MeshSkinDeathTest = ObjectTest;

// Knots are stored row by row, with i as the column and j as the row. In a grid of five columns,
// knot (1, 2) is at index 2 * 5 + 1 = 11.
V3 at(const MeshSkin& m, int i, int j) {
  const Vertex& k = m.knots[j * m.knotsX + i];
  return V3(k.x, k.y, k.z);
}

// The tolerance applies to each coordinate by itself, not to the distance between the points.
void expectNear(V3 actual, V3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A grid over no texture, frame w x h.
void plainGrid(MeshSkin& m, int columns, int rows, float w, float h) {
  // init has to come first because it provides the knots that resetUV fills. resetUV also records
  // w and h as the frame size, which a layout called with -1 falls back on. Positions still need a
  // layout call.
  m.init(columns, rows);
  m.resetUV(w, h);
}

TEST_F(MeshSkinDeathTest, AGridNeedsTwoColumnsAndTwoRows) {
  const char* message = "Assertion failed.\n Statement: _knotsX>=2 && _knotsY>=2\n Function: MeshSkin::init\\(\\)";
  MeshSkin m;
  EXPECT_EXIT(m.init(1, 5), testing::ExitedWithCode(255), message);
  EXPECT_EXIT(m.init(5, 1), testing::ExitedWithCode(255), message);
  // An unchanged size takes a shortcut in init, so 0 x 0 on a skin that was never set up must fail
  // the size check instead of passing as the current size.
  EXPECT_EXIT(m.init(0, 0), testing::ExitedWithCode(255), message) << "a fresh skin is no grid of that size";
}

TEST_F(MeshSkinDeathTest, UnfreezingBeforeFreezingIsFatal) {
  MeshSkin m;
  // The grid itself is valid here, so the missing frozen copy is the one thing that can stop
  // unfreezeGrid.
  plainGrid(m, 3, 2, 10, 10);
  EXPECT_EXIT(m.unfreezeGrid(), testing::ExitedWithCode(255),
              "Statement: frozenGrid!=NULL\n Function: MeshSkin::unfreezeGrid\\(\\)");
}

TEST_F(MeshSkinTest, InitAtTheCurrentSizeResetsOnlyScalesAndOffsets) {
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  // A strip for one row of cells needs both of its knot rows, so inner rows are stored twice: 2
  // strips * 5 columns * 2 knots = 20 vertices for 15 knots.
  EXPECT_EQ(m.vertexBuffer.vertices, 2 * 5 * 2) << "two rows of cells, five pairs each";
  EXPECT_EQ(m.cellRows, 2);
  EXPECT_EQ(m.cellColumns, 4);
  // The scale is set before the layout, which reads it: the corner knot (4, 0) lands at y = 10 * 2
  // = 20. The second init puts the scale back to 1 but must leave that y alone, as knots move only
  // with a new layout.
  m.setColumnScale(2);
  m.columnOffset[2] = 0.1f;
  m.layoutGrid(-1, -1);
  m.freezeGrid();
  // Comparing the addresses, not just the contents, shows that init at the same size keeps its
  // arrays and does not allocate new ones.
  const Vertex* knots = m.knots;
  const Vertex* frozen = m.frozenGrid;
  const V3 corner = at(m, 4, 0);

  m.init(5, 3);
  EXPECT_EQ(m.knots, knots);
  EXPECT_EQ(m.frozenGrid, frozen) << "the frozen copy survives";
  EXPECT_EQ(at(m, 4, 0), corner) << "the knots are kept";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.firstRowScale[i], 1.0f);
    EXPECT_EQ(m.lastRowScale[i], 1.0f);
    EXPECT_EQ(m.columnOffset[i], 0.0f);
  }

  m.init(4, 3);
  EXPECT_EQ(m.frozenGrid, nullptr) << "a new size drops the frozen copy";
  EXPECT_EQ(m.vertexBuffer.vertices, 2 * 4 * 2);
  EXPECT_EQ(m.cellColumns, 3);
  EXPECT_EQ(m.columnOffset[3], 0.0f);
}

TEST_F(MeshSkinTest, FreezeAndUnfreezeKeepKnotsAndSize) {
  MeshSkin m;
  plainGrid(m, 4, 3, 60, 30);
  m.layoutGrid(-1, -1);
  m.freezeGrid();
  // A copy of the 4 * 3 knots is needed, since the wave changes them in place. Entry 5 is knot (1,
  // 1).
  const std::vector<Vertex> rest(m.knots, m.knots + 12);
  // The amplitude of 5 can push knots out on both sides, so the width grows by 2 * 5, from 60 to
  // 70. Unfreezing has to undo this as well as the positions.
  m.addWave(0.3f, 5, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(m.width, 70.0f);
  EXPECT_NE(at(m, 1, 1), V3(rest[5].x, rest[5].y, rest[5].z));
  m.unfreezeGrid();
  EXPECT_EQ(m.width, 60.0f);
  EXPECT_EQ(m.height, 30.0f);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(at(m, k % 4, k / 4), V3(rest[size_t(k)].x, rest[size_t(k)].y, 0)) << k;
}

TEST_F(MeshSkinTest, FrameCoordinatesWithFlipsAndRotation) {
  Quad frame;
  // The order is u1, v1, u2, v2. The four values differ from one another, so a swapped axis or
  // edge shows up in the corners.
  frame.texRect = TexRect{0.25f, 0.5f, 0.75f, 1.0f};
  frame.width = 40;
  frame.height = 10;
  const struct {
    bool flipX, flipY, rotate;
    // The expected corners are knot (0, 0) and the opposite knot (2, 1), index 5 in a 3 x 2 grid,
    // followed by the grid's size. Rotation swaps that size, from 40 x 10 to 10 x 40, while flipX
    // still reverses u and flipY still reverses v.
    float u00, v00, u21, v21, gw, gh;
  } cases[] = {
      {false, false, false, 0.25f, 0.5f, 0.75f, 1.0f, 40, 10},
      {true, false, false, 0.75f, 0.5f, 0.25f, 1.0f, 40, 10},
      {false, true, false, 0.25f, 1.0f, 0.75f, 0.5f, 40, 10},
      // Rotated: u runs down the rows from u1, v along the columns.
      {false, false, true, 0.75f, 0.5f, 0.25f, 1.0f, 10, 40},
      {true, true, true, 0.25f, 1.0f, 0.75f, 0.5f, 10, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << c.rotate);
    MeshSkin m;
    m.init(3, 2);
    m.setFrameUV(&frame, c.flipX, c.flipY, c.rotate);
    EXPECT_EQ(m.knots[0].u, c.u00);
    EXPECT_EQ(m.knots[0].v, c.v00);
    EXPECT_EQ(m.knots[5].u, c.u21);
    EXPECT_EQ(m.knots[5].v, c.v21);
    // Unrotated, u runs across the columns, so the middle is (0.25 + 0.75) / 2 = 0.5. Rotated, u
    // changes only from row to row, so a knot of the first row has the same u as the corner.
    EXPECT_EQ(m.knots[1].u, (c.rotate ? c.u00 : 0.5f)) << "the middle column";
    EXPECT_EQ(m.gridWidth, c.gw);
    EXPECT_EQ(m.gridHeight, c.gh);
    EXPECT_EQ(m.knots[3].diffuse, 0xFFFFFFFFu);
  }

  MeshSkin plain;
  plain.init(3, 2);
  plain.setFrameUV(&frame, false, false, false);
  // This follows setFrameUV on purpose: resetUV must drop the texture and return to the full 0 to
  // 1 range, not keep the frame's part of the sheet.
  plain.resetUV(60, 30);
  EXPECT_EQ(plain.pTexture, nullptr);
  EXPECT_EQ(plain.texRect.u1, 1.0f);
  EXPECT_EQ(plain.knots[1].u, 0.5f);
  EXPECT_EQ(plain.knots[4].v, 1.0f);
  EXPECT_EQ(plain.gridWidth, 60.0f);
}

TEST_F(MeshSkinTest, TiledCoordinatesRepeatTheFrame) {
  Quad frame;
  frame.texRect = TexRect{0.25f, 0.5f, 0.75f, 1.0f};
  frame.width = 40;
  frame.height = 10;
  // u, v of knots (0, 0), (1, 0), (2, 1).
  const struct {
    bool flipX, rotate;
    // The lengths are in the grid's units, so 120 over a frame 40 wide gives 3 repeats, and -1
    // keeps the frame's own range. Flipped, u is -(0.5 + 3t), that is -0.5, -2 and -3.5, while v
    // becomes 0.5 + 0.25 = 0.75 to 1.25. Rotated, the grid is 10 wide, so a length of 30 again
    // gives 3.
    float offsetX, offsetY, lengthX, lengthY;
    float u[3], v[3];
  } cases[] = {
      // Three frames along the band, the frame's own v range down it.
      {false, false, 0, 0, 120, -1, {0, 1.5f, 3}, {0.5f, 0.5f, 1.0f}},
      // Flipped: offset and extent negated; the own v range shifted by the offset.
      {true, false, 0.5f, 0.25f, 120, -1, {-0.5f, -2.0f, -3.5f}, {0.75f, 0.75f, 1.25f}},
      // Rotated (a 10 x 40 grid): u down the rows over the frame's own range, v along the columns.
      {false, true, 0, 0, 30, -1, {0.75f, 0.75f, 0.25f}, {0, 1.5f, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flipX << c.rotate);
    MeshSkin m;
    m.init(3, 2);
    m.setFrameUV(&frame, c.flipX, false, c.rotate);
    // The colour is set after setFrameUV, which makes the knots white, and before setTiledUV,
    // which must not touch it.
    m.knots[5].diffuse = 0x12345678;
    m.setTiledUV(c.offsetX, c.offsetY, c.lengthX, c.lengthY, c.rotate);
    const int index[3] = {0, 1, 5};
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(m.knots[index[k]].u, c.u[k]) << k;
      EXPECT_FLOAT_EQ(m.knots[index[k]].v, c.v[k]) << k;
    }
    EXPECT_EQ(m.knots[5].diffuse, 0x12345678u) << "colours are kept";
  }
}

TEST_F(MeshSkinTest, ColumnShaping) {
  // Five columns at t = 0, 0.25, 0.5, 0.75, 1.
  const struct {
    const char* what;
    // A fade whose start and end are equal, such as 0, 0 or 1, 1, has no effect. In the faded-in
    // case the plain bump of 0.5 at t = 0.25 is multiplied by 0.25, giving a scale of 1.125; in
    // the last case the one at t = 0.75 is halved to 1.25.
    float centre, width, amplitude, fadeInStart, fadeInEnd, fadeOutStart, fadeOutEnd;
    float scale[5];
  } bumps[] = {
      {"width 0 changes nothing", 0.5f, 0, 1, 0, 0, 1, 1, {1, 1, 1, 1, 1}},
      {"the window's edges are untouched", 0.5f, 0.5f, 1, 0, 0, 1, 1, {1, 1, 2, 1, 1}},
      {"faded in up to 1", 0.5f, 1, 1, 0, 1, 1, 1, {1, 1.125f, 1.5f, 1.375f, 1}},
      {"faded out from 0.5", 0.5f, 1, 1, 0, 0, 0.5f, 1, {1, 1.5f, 2, 1.25f, 1}},
  };
  for (const auto& b : bumps) {
    MeshSkin m;
    plainGrid(m, 5, 2, 100, 20);
    m.scaleColumnsBump(b.centre, b.width, b.amplitude, b.fadeInStart, b.fadeInEnd, b.fadeOutStart, b.fadeOutEnd);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(m.firstRowScale[i], b.scale[i], 1e-6) << b.what << ", column " << i;
      EXPECT_EQ(m.lastRowScale[i], m.firstRowScale[i]);
      EXPECT_EQ(m.columnOffset[i], 0.0f);
    }
    // The same bump is added to the offsets but multiplies the scales as 1 + bump. Starting from
    // offset 0 and scale 1, the offset is therefore the expected scale minus 1.
    m.offsetColumnsBump(b.centre, b.width, b.amplitude, b.fadeInStart, b.fadeInEnd, b.fadeOutStart, b.fadeOutEnd);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m.columnOffset[i], b.scale[i] - 1, 1e-6) << b.what << ", offset " << i;
  }

  MeshSkin m;
  plainGrid(m, 5, 2, 100, 20);
  // The taper multiplies the scales it finds, so this 2 stays in the result as a factor. At t =
  // 0.5 that is 2 * 1.5 * 2 = 6, and at t = 1 the sine vanishes and leaves 2 * 3 = 6.
  m.setColumnScale(2);
  m.taperColumnScales(1, 3, 0.5f);
  // 2 (1 + 0.5 sin(pi t)) (1 + 2 t).
  const float taper[5] = {2, 2 * (1 + 0.5f * std::sin(kPi / 4)) * 1.5f, 6, 2 * (1 + 0.5f * std::sin(kPi / 4)) * 2.5f,
                          6};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(m.lastRowScale[i], taper[i], 1e-5) << i;
}

TEST_F(MeshSkinTest, ColumnsPlacedDirectly) {
  MeshSkin m;
  plainGrid(m, 2, 3, 10, 10);
  // The line runs from the first row to the last, so the middle of three rows gets the halfway
  // point (10, 0, 2). With two columns, knot (1, 1) is index 3.
  m.setColumnLine(1, V3(0, 10, 0), V3(20, -10, 4));
  EXPECT_EQ(at(m, 1, 1), V3(10, 0, 2));
  EXPECT_EQ(m.knots[3].u, 1.0f) << "the line moves positions only";

  // The fields are x, y, z, colour, u, v. Unlike setColumnLine, setColumnKnots interpolates all of
  // them down the column.
  Vertex first{0, 0, 0, 0x10FF0080u, 0, 0.5f};
  Vertex last{8, 4, 0, 0xFF000001u, 1, 1.5f};
  m.setColumnKnots(0, first, last);
  const Vertex& mid = m.knots[2];
  EXPECT_EQ(V3(mid.x, mid.y, mid.z), V3(4, 2, 0));
  EXPECT_EQ(mid.u, 0.5f);
  EXPECT_EQ(mid.v, 1.0f);
  // Each channel halfway and truncated: A 135.5, R 127.5, G 0, B 64.5.
  EXPECT_EQ(mid.diffuse, 0x877F0040u);
  // The last row takes the given colour unchanged; truncation affects just the knots in between.
  EXPECT_EQ(m.knots[4].diffuse, 0xFF000001u);
}

TEST_F(MeshSkinTest, TheStraightBandAndTheArcBelowItsThreshold) {
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  // For a straight band an offset is a fraction of the length: column 1 moves from 0.25 to 0.35,
  // and 0.35 * 200 = 70. The scale below touches the first row alone, so column 4 reaches from 20
  // * 2 = 40 down to -20.
  m.columnOffset[1] = 0.1f;
  m.firstRowScale[4] = 2;
  m.layoutGrid(200, 40);
  expectNear(at(m, 1, 0), V3(70, 20, 0), 1e-4f, "an offset column");
  EXPECT_EQ(at(m, 4, 0), V3(200, 40, 0)) << "a first-row scale";
  EXPECT_EQ(at(m, 4, 2), V3(200, -20, 0));
  EXPECT_EQ(at(m, 3, 1), V3(150, 0, 0));
  EXPECT_EQ(m.centre, V3(100, 0, 0));
  EXPECT_EQ(m.origin, V3(100, 0, 0)) << "the band's middle";
  EXPECT_EQ(m.width, 200.0f);
  EXPECT_EQ(m.height, 40.0f);

  // A tiny angle: the straight grid of the frame's size, with the arc's size and origin.
  MeshSkin arc;
  plainGrid(arc, 5, 3, 100, 20);
  // Bending 100 units by 0.0005 radians would need a radius of 200000, where neighbouring floats
  // are 1/64 apart. Below the threshold the knots are laid out straight, which is why they can be
  // compared exactly.
  arc.layoutArc(0.0005f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(at(arc, i, 0), V3(25.0f * float(i), 10, 0)) << i;
    EXPECT_EQ(at(arc, i, 2), V3(25.0f * float(i), -10, 0)) << i;
  }
  EXPECT_EQ(arc.centre, V3());
  // An arc's width comes from the frame alone, twice its width plus half its height, 210 here. It
  // does not depend on the angle, as the half circle further down shows.
  EXPECT_EQ(arc.width, 2 * 100 + 20 / 2.0f);
  EXPECT_EQ(arc.height, 20.0f);
  EXPECT_EQ(arc.origin, V3()) << "alignment 4: the start of the centre line";
}

TEST_F(MeshSkinTest, ArcsBendAroundTheirCentre) {
  // Half a circle of centre line 100: radius 100 / pi around (0, r).
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  m.layoutArc(kPi);
  const float r = 100 / kPi;
  // The centre (0, r) lies above the start, so the inner first row has radius r - 10. It starts at
  // r - (r - 10) = 10 and ends at r + (r - 10) = 2r - 10.
  expectNear(at(m, 0, 0), V3(0, 10, 0), 1e-4f, "the start, first row inside");
  expectNear(at(m, 0, 2), V3(0, -10, 0), 1e-4f, "the start, last row outside");
  expectNear(at(m, 2, 1), V3(r, r, 0), 1e-4f, "a quarter along");
  expectNear(at(m, 4, 0), V3(0, 2 * r - 10, 0), 1e-4f, "the end, inside");
  expectNear(at(m, 4, 2), V3(0, 2 * r + 10, 0), 1e-4f, "the end, outside");
  expectNear(m.origin, V3(), 1e-4f, "the start of the centre line");
  EXPECT_EQ(m.width, 210.0f);

  MeshSkin down;
  plainGrid(down, 5, 3, 100, 20);
  down.layoutArc(-kPi);
  expectNear(at(down, 4, 1), V3(0, -2 * r, 0), 1e-4f, "a negative angle bends to the right");
}

TEST_F(MeshSkinTest, ARingWithoutOffsetsCloses) {
  MeshSkin m;
  // Nine columns make eight steps of 45 degrees, so column 2 is a quarter round and column 8 falls
  // on column 0. The seam needs both, because texture coordinates differ at its two ends.
  plainGrid(m, 9, 2, 100, 20);
  m.layoutRing(30, 50);
  expectNear(at(m, 0, 0), V3(50, 0, 0), 1e-4f, "the first row outside");
  expectNear(at(m, 0, 1), V3(30, 0, 0), 1e-4f, "the last row inside");
  expectNear(at(m, 2, 0), V3(0, 50, 0), 1e-4f, "a quarter round");
  for (int j = 0; j < 2; ++j) expectNear(at(m, 8, j), at(m, 0, j), 1e-4f, "the last column meets the first");
  EXPECT_EQ(m.width, 100.0f);
  EXPECT_EQ(m.height, 100.0f);
  EXPECT_EQ(m.origin, V3());

  m.columnOffset[1] = 0.1f;
  m.firstRowScale[1] = 0.5f;
  m.layoutRing(30, 50);
  // In a ring the offset is an angle, added to the column's 45 degrees. The scale works from the
  // middle radius 40: half of the 10 to the outer edge gives 45.
  const float theta = kPi / 4 + 0.1f;
  expectNear(at(m, 1, 0), V3(std::cos(theta), std::sin(theta), 0) * 45, 1e-4f, "offset in radians, half scale");
}

TEST_F(MeshSkinTest, BandsAlongPaths) {
  // The path starts away from zero to show that the layout subtracts its first point: the centres
  // run from 0 to 200 although the path begins at (10, 20).
  const gfxtest::StraightPath line(V3(10, 20, 0), 0.0f, 200);
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  m.layoutAlongWholePath(line);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.columnCentres[i], V3(50.0f * float(i), 0, 0)) << "shifted so that it starts at zero, column " << i;
    expectNear(at(m, i, 0), V3(50.0f * float(i), 10, 0), 1e-4f, "the first row on the left of the way");
    expectNear(at(m, i, 2), V3(50.0f * float(i), -10, 0), 1e-4f, "the last row on the right");
  }
  EXPECT_EQ(m.centre, V3(100, 0, 0)) << "the mean of the centres";
  EXPECT_EQ(m.width, 200.0f);
  EXPECT_EQ(m.height, 20.0f);
  EXPECT_EQ(m.origin, V3()) << "alignment 4";

  // The origin is interpolated between column centres: 0.6 lies 0.4 of the way from column 2 at
  // 100 to column 3 at 150, giving 120. Values outside 0 to 1 are clamped to the ends, as the
  // table below checks.
  m.setOriginAlongColumns(0.6f);
  EXPECT_EQ(m.origin, V3(120, 0, 0));
  const struct {
    float t, x;
  } along[] = {{-1, 0}, {0, 0}, {0.25f, 50}, {1, 200}, {2, 200}};
  for (const auto& a : along) {
    m.setOriginAlongColumns(a.t);
    EXPECT_FLOAT_EQ(m.origin.x, a.x) << a.t;
  }

  // The ranged form: parameters from -50 to 250, clamped to 0..150.
  m.layoutAlongPath(line, -50, 250, 0, 150);
  const float ranged[5] = {0, 25, 100, 150, 150};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(m.columnCentres[i].x, ranged[i]) << i;

  // Half a circle of radius 100 from its bottom, heading +x.
  const gfxtest::CirclePath circle(V3(0, 0, 0), 100, -kPi / 2, kPi);
  m.layoutAlongWholePath(circle);
  expectNear(m.columnCentres[2], V3(100, 100, 0), 1e-3f, "the quarter point, from the start");
  expectNear(m.columnCentres[4], V3(0, 200, 0), 1e-3f, "the top, heading -x");
  expectNear(at(m, 4, 0), V3(0, 190, 0), 1e-3f, "the first row on the left of the way: inside");
  expectNear(at(m, 4, 2), V3(0, 210, 0), 1e-3f, "the last row outside");
  // The x values 0, 70.71, 100, 70.71 and 0 add up to 241.42, and a fifth of that is 48.28.
  expectNear(m.centre, V3(48.28427f, 100, 0), 1e-3f, "the mean of the centres");
  MeshSkin editor;
  plainGrid(editor, 5, 3, 100, 20);
  // For this path the editor variant must give exactly the same knots, hence the comparison
  // without a tolerance.
  editor.layoutAlongEditorPath(circle);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(at(editor, k % 5, k / 5), at(m, k % 5, k / 5)) << k;
}

TEST_F(MeshSkinTest, BandsAlongABezierCurve) {
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  // Straight along x, slow at both ends; at the end the end handle's direction (up).
  m.layoutAlongBezier(V3(), V3(100, 0, 0), V3(0, 1e-6f, 0));
  expectNear(m.columnCentres[1], V3(15.625f, 0, 0), 1e-3f, "3t^2 - 2t^3 of the way");
  expectNear(at(m, 1, 0), V3(15.625f, 10, 0), 1e-3f, "across the chord");
  expectNear(at(m, 4, 0), V3(90, 0, 0), 1e-3f, "the last column across the end handle");
  expectNear(at(m, 4, 2), V3(110, 0, 0), 1e-3f, "");
  EXPECT_EQ(m.columnCentres[0], V3()) << "no shift: the curve starts at zero";
  expectNear(m.origin, V3(), 1e-4f, "alignment 4");
}

TEST_F(MeshSkinTest, WavesAndRipples) {
  MeshSkin m;
  plainGrid(m, 3, 2, 100, 20);
  m.layoutGrid(-1, -1);
  // The angle is 0.5 + 1 * fx + 3 * fy, with fx and fy from 0 to 1 across the grid, and 2 is the
  // amplitude. The weight pairs belong to the corners: w0 and w1 to the first row, w2 and w3 to
  // the last. With an x weight of 0, w1 leaves knot (2, 0) at x = 100.
  m.addWave(0.5f, 2, 1, 3, /*w0*/ 1, 0, /*w1*/ 0, 1, /*w2*/ 1, 1, /*w3*/ 0.5f, 0.25f);
  // Knot (2, 0): fx 1, fy 0, angle 1.5, weights w1. Knot (0, 1): angle 3.5, w2. Knot (1, 0): angle 1, (w0 + w1) / 2.
  expectNear(at(m, 2, 0), V3(100, 10 + std::sin(1.5f) * 2, 0), 1e-5f, "knot (2, 0)");
  expectNear(at(m, 0, 1), V3(std::cos(3.5f) * 2, -10 + std::sin(3.5f) * 2, 0), 1e-5f, "knot (0, 1)");
  expectNear(at(m, 1, 0), V3(50 + std::cos(1.0f), 10 + std::sin(1.0f), 0), 1e-5f, "knot (1, 0)");
  EXPECT_EQ(m.width, 104.0f);
  EXPECT_EQ(m.height, 24.0f);

  // The ripple works from the knots' rest points in the frame, not their
  // places: the grid lies from x = 0 to 100, the frame from -50 to 50.
  for (bool shifted : {false, true}) {
    MeshSkin r;
    plainGrid(r, 5, 3, 100, 20);
    r.layoutGrid(-1, -1);
    // The amplitude is 3 and the radius 40. Knot (3, 1) rests 25 from the centre, so its angle is
    // 25 / 10 = 2.5 and its strength 1 - 25 / 40 = 0.375. The flag adds 1 to the cosine, so knots
    // move outwards only, by up to twice the amplitude; the width then grows by 12 instead of 6.
    r.addRipple(0, 3, V3(), 10, 40, shifted);
    const float shift = shifted ? 1.0f : 0.0f;
    // This knot's rest point is the ripple's centre itself, so there is no direction to push it in
    // and it must stay put.
    EXPECT_EQ(at(r, 2, 1), V3(50, 0, 0)) << "at the centre: no direction";
    expectNear(at(r, 3, 1), V3(75 + (std::cos(2.5f) + shift) * 3 * 0.375f, 0, 0), 1e-5f, "25 out, fade 0.625");
    EXPECT_EQ(at(r, 0, 0), V3(0, 10, 0)) << "beyond the radius";
    EXPECT_EQ(r.width, 100 + 6 * (1 + shift));
  }
}

TEST_F(MeshSkinTest, PointsMapBetweenFrameAndGrid) {
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  m.layoutArc(1.0f);
  m.addWave(0.2f, 1.5f, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  // The points are in frame coordinates, x from -50 to 50 and y from -10 to 10, and are spread
  // over several cells of the bent and waved grid. modelToSkin has to find the right cell before
  // it can undo the mapping.
  for (V3 p : {V3(-40, 7, 0), V3(-13, -3, 0), V3(0.3f, 2, 0), V3(22, -8.5f, 0), V3(47, 9, 0), V3(-49, -9.5f, 0)}) {
    const V3 back = m.modelToSkin(m.skinToModel(p));
    expectNear(back, p, 1e-4f, "round trip");
    EXPECT_TRUE(m.isPointInside(back));
  }
  // Beyond the right edge on the first row: 1.4 cells into the last cell, whose
  // upper triangle carries it on along the cell's edges.
  const V3 beyond = m.skinToModel(V3(60, 10, 0));
  // Columns are 25 wide, so x = 60 is (60 + 50) / 25 = 4.4 columns in, 0.4 past the last one. The
  // step beyond knot (4, 0) follows the second row's edge from knot (3, 1) to (4, 1), because that
  // edge belongs to the upper triangle.
  expectNear(beyond, at(m, 4, 0) + (at(m, 4, 1) - at(m, 3, 1)) * 0.4f, 1e-4f, "extrapolated");
  EXPECT_GT((beyond - at(m, 4, 0)).length(), 9.0f) << "beyond the last column";
  // Off the grid: just outside the frame, which the hit test rejects.
  const V3 off = m.modelToSkin(V3(1000, -1000, 0));
  // A miss gives half the frame size plus 1 on both axes, (50 + 1, 10 + 1), whichever side the
  // point was on: here y was negative. Callers must check the result with isPointInside before
  // using it as a position.
  EXPECT_EQ(off, V3(51, 11, 0));
  EXPECT_FALSE(m.isPointInside(off));

  EXPECT_TRUE(m.isPointInside(V3(-50, -10, 0)));
  // The frame includes its left and lower edges but not the right and upper ones, so neighbouring
  // frames that share an edge do not both claim a point on it.
  EXPECT_FALSE(m.isPointInside(V3(50, 0, 0))) << "the right and upper edges are outside";
  EXPECT_FALSE(m.isPointInside(V3(0, 10, 0)));
}

TEST_F(MeshSkinTest, AlignmentPointsOfTheFrameOnTheGrid) {
  MeshSkin m;
  plainGrid(m, 5, 3, 100, 20);
  m.layoutGrid(-1, -1);
  const struct {
    int code;
    V3 origin;
  } cases[] = {{0, {50, 0, 0}},  {1, {0, -10, 0}},  {2, {50, -10, 0}}, {3, {100, -10, 0}}, {4, {0, 0, 0}},
               {5, {50, 0, 0}},  {6, {100, 0, 0}},  {7, {0, 10, 0}},   {8, {50, 10, 0}},   {9, {100, 10, 0}}};
  // Codes 1 to 9 go from left to right and from the bottom row up, like a numeric keypad, and 0
  // gives the same point as 5. Frame x runs from -50 to 50 while this grid starts at 0, so code 7,
  // the frame's (-50, 10), becomes (0, 10).
  for (const auto& c : cases) {
    m.setAlignment(c.code);
    expectNear(m.origin, c.origin, 1e-4f, "code " + std::to_string(c.code));
  }
}

} // namespace

}  // namespace MeshSkinTest
