/*
 * Turns a picture comparison into a gtest result whose message tells where the pictures part.
 * matchesGolden first asks blessingGoldenImages; when blessing, it compares nothing and the
 * picture passed in becomes the reference. Otherwise it loads the reference and checks the size,
 * then the pixels. A match or a blessing also removes an actual picture left by an earlier
 * failure.
 */
#pragma once
// Exact comparison of a picture with a checked-in reference picture (PNG). When they
// differ, the actual picture is written beside the reference as
// "<name>.actual.png". With ZK5_BLESS=1 the reference is rewritten instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/PngImage.h"

// Only the exact text "1" counts; unset, empty or "0" means compare.
inline bool blessingGoldenImages() {
  const char* bless = std::getenv("ZK5_BLESS");
  return bless && std::strcmp(bless, "1") == 0;
}

inline ::testing::AssertionResult matchesGolden(const std::string& folder, const std::string& name,
                                                const TgaImage& actual) {
  const std::string expectedPath = folder + "/" + name + ".png";
  const std::string actualPath = folder + "/" + name + ".actual.png";
  // Called only while a failure message is being built, so a match writes no file.
  auto keepActual = [&]() {
    return savePng(actual, actualPath) ? "; actual written to " + actualPath : "; cannot write " + actualPath;
  };
  if (blessingGoldenImages()) {
    if (!savePng(actual, expectedPath)) return ::testing::AssertionFailure() << "cannot write " << expectedPath;
    std::remove(actualPath.c_str());
    return ::testing::AssertionSuccess() << "blessed " << expectedPath;
  }
  TgaImage expected;
  if (!loadPng(expected, expectedPath)) {
    return ::testing::AssertionFailure() << "no reference " << expectedPath << keepActual()
                                         << " (ZK5_BLESS=1 makes it the reference)";
  }
  // Must come before the pixel loop, which indexes the reference by the actual picture's count.
  if (expected.width != actual.width || expected.height != actual.height) {
    return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                         << ", reference " << expected.width << "x" << expected.height
                                         << keepActual();
  }
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    // The increment runs only for unequal pixels, and its old value 0 marks the first of them.
    if (actual.pixels[i] != expected.pixels[i] && differing++ == 0) first = i;
  }
  if (differing == 0) {
    std::remove(actualPath.c_str());
    return ::testing::AssertionSuccess();
  }
  char detail[160];
  // Pixels lie row by row: index 250 at width 100 is (50, 2).
  std::snprintf(detail, sizeof detail, "first at (%zu, %zu): %08x, reference %08x", first % actual.width,
                first / actual.width, actual.pixels[first], expected.pixels[first]);
  return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, " << detail
                                       << keepActual();
}
