// Where a texture's texels are not clear, by tiles: the block of whole tiles
// inside an asked block that holds all its texels that are not clear, with
// blocks past the texture's sides taken where the texture wraps round.

#include <gtest/gtest.h>

#include "soft/SoftAlphaCover.h"
#include "soft/SoftImage.h"

namespace SoftAlphaCoverTest {

namespace {

using plat::SoftAlphaCover;
using Block = SoftAlphaCover::Block;

// A clear 32 x 16 texture with the listed texels not clear (alpha 1).
SoftAlphaCover coverWith(std::initializer_list<std::pair<uint32_t, uint32_t>> texels) {
  plat::SoftImage image(32, 16, true, 0x00FFFFFFu);
  for (const auto& [x, y] : texels) image.row(y)[x] = 0x01000000u;
  image.refreshBorder();
  SoftAlphaCover cover;
  cover.build(image);
  return cover;
}

struct Case {
  const char* what;
  Block asked;
  bool visible;
  Block found;
};

TEST(SoftAlphaCover, FindsTheTilesOfTheTexelsThatAreNotClearInsideTheAskedBlock) {
  // Texels at (13, 6) and (20, 9): tiles (3, 1) and (5, 2) of 4 x 4 texels.
  const SoftAlphaCover cover = coverWith({{13, 6}, {20, 9}});
  const Case cases[] = {
      {"the whole texture", {0, 0, 31, 15}, true, {12, 4, 23, 11}},
      {"one texel's tile, cut to the asked block", {13, 5, 14, 7}, true, {13, 5, 14, 7}},
      {"the first texel alone", {0, 0, 16, 7}, true, {12, 4, 15, 7}},
      {"a clear block beside them", {0, 0, 11, 15}, false, {}},
      {"the tile beside one, holding no such texel", {16, 4, 19, 7}, false, {}},
      {"the texture's next copy to the right", {32, 0, 63, 15}, true, {44, 4, 55, 11}},
      {"the copy above and left", {-32, -16, -1, -1}, true, {-20, -12, -9, -5}},
      {"across the left side: the copy left and this one", {-16, 0, 15, 15}, true, {-12, 4, 15, 11}},
      {"more than two copies wide: found whole", {-40, 0, 40, 15}, true, {-40, 0, 40, 15}},
      {"an empty block", {5, 5, 4, 5}, false, {}},
  };
  for (const Case& c : cases) {
    Block found{};
    EXPECT_EQ(cover.visible(c.asked, found), c.visible) << c.what;
    if (!c.visible) continue;
    EXPECT_EQ(found.c0, c.found.c0) << c.what;
    EXPECT_EQ(found.r0, c.found.r0) << c.what;
    EXPECT_EQ(found.c1, c.found.c1) << c.what;
    EXPECT_EQ(found.r1, c.found.r1) << c.what;
  }
}

TEST(SoftAlphaCover, AClearTextureHasNothingToDrawAndAnOpaqueOneIsFoundWhole) {
  Block found{};
  EXPECT_FALSE(coverWith({}).visible({-5, -5, 40, 20}, found));

  plat::SoftImage image(8, 8, true, 0xFF000000u);
  image.refreshBorder();
  SoftAlphaCover cover;
  cover.build(image);
  EXPECT_TRUE(cover.visible({-3, 2, 9, 5}, found));
  EXPECT_EQ(found.c0, -3);
  EXPECT_EQ(found.r0, 2);
  EXPECT_EQ(found.c1, 9);
  EXPECT_EQ(found.r1, 5);
}

// A texture whose texels that are not clear lie in its four corner tiles: a
// block of its size or more is found whole, a smaller one searched.
TEST(SoftAlphaCover, ABlockOfATexturesSizeWhoseTexelsReachEverySideIsFoundWhole) {
  const SoftAlphaCover cover = coverWith({{1, 1}, {30, 1}, {1, 14}, {30, 14}});
  Block found{};
  ASSERT_TRUE(cover.visible({-2, -2, 33, 17}, found));
  EXPECT_EQ(found.c0, -2);
  EXPECT_EQ(found.r1, 17);
  ASSERT_TRUE(cover.visible({0, 0, 20, 15}, found)) << "narrower than the texture";
  EXPECT_EQ(found.c0, 0);
  EXPECT_EQ(found.c1, 3);
  EXPECT_FALSE(cover.visible({8, 4, 23, 11}, found)) << "the middle, clear";
}

// A texture whose sides are not whole tiles: its last tile column holds the
// texels left over.
TEST(SoftAlphaCover, ATextureOfPartTilesKeepsItsLastTexels) {
  plat::SoftImage image(10, 6, true, 0u);
  image.row(5)[9] = 0x80000000u;
  image.refreshBorder();
  SoftAlphaCover cover;
  cover.build(image);
  Block found{};
  ASSERT_TRUE(cover.visible({0, 0, 9, 5}, found));
  EXPECT_EQ(found.c0, 8);
  EXPECT_EQ(found.r0, 4);
  EXPECT_EQ(found.c1, 9);
  EXPECT_EQ(found.r1, 5);
  EXPECT_FALSE(cover.visible({10, 6, 10, 6}, found)) << "the next copy's texel (0, 0)";
  ASSERT_TRUE(cover.visible({19, 11, 19, 11}, found)) << "the next copy's texel (9, 5)";
  EXPECT_EQ(found.c0, 19);
  EXPECT_EQ(found.r1, 11);
}

}  // namespace

}  // namespace SoftAlphaCoverTest
