// Textured triangles whose w differs from vertex to vertex, drawn straight
// through the software rasteriser: every pixel takes its texel coordinates
// from a division of its own, which the vector kernel sets work out several
// pixels at a time and must round, wrap and sample exactly as the portable
// set does, in every state a draw can have.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "soft/SoftFrame.h"
#include "soft/SoftRasteriser.h"
#include "soft/SoftSpans.h"

namespace SoftPerspectiveSpanTest {

namespace {

using namespace plat;

// The target: the pixels outside the clip rectangle, and the spare columns
// of each row, are compared too, so that a kernel writing past its span is
// caught.
constexpr int kWidth = 112, kHeight = 72, kPitch = kWidth + 24;
constexpr int kClipLeft = 3, kClipTop = 2, kClipRight = 109, kClipBottom = 70;

// A vertex at screen position (sx, sy) with w (and z halfway to it).
SoftClipVertex at(float sx, float sy, float w, float u, float v) {
  SoftClipVertex c{};
  c.x = (2 * sx / kWidth - 1) * w;
  c.y = (1 - 2 * sy / kHeight) * w;
  c.z = 0.5f * w;
  c.w = w;
  c.u = u;
  c.v = v;
  for (float& ch : c.c) ch = 255;
  return c;
}

// A quad of corners a b c d (clockwise), as two triangles of a list.
void quad(std::vector<SoftClipVertex>& list, const SoftClipVertex& a, const SoftClipVertex& b,
          const SoftClipVertex& c, const SoftClipVertex& d) {
  list.insert(list.end(), {a, b, c, a, c, d});
}

struct Scene {
  std::string name;
  uint32_t texWidth, texHeight;
  std::vector<SoftClipVertex> triangles;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::vector<Scene> scenes() {
  std::vector<Scene> s;
  // Magnified where it is near, many texels to a pixel at the far end.
  s.push_back({"floor to the horizon", 64, 64, {}});
  quad(s.back().triangles, at(-20, 30, 40, 0, 0), at(130, 30, 40, 8, 0), at(130, 72, 1, 8, 30), at(-20, 72, 1, 0, 30));
  // w from near the near limit to far across a row: the coordinates race
  // across the texture within a few pixels.
  s.push_back({"wall turned steeply away", 256, 256, {}});
  quad(s.back().triangles, at(0, 0, 0.02f, 0, 0), at(112, 8, 30, 1, 0), at(112, 64, 30, 1, 1),
       at(0, 72, 0.02f, 0, 1));
  // The intro's large textures, shrunk to a few pixels per side.
  s.push_back({"512 texels into forty pixels", 512, 512, {}});
  quad(s.back().triangles, at(10, 10, 1, 0, 0), at(50, 12, 1.5f, 1, 0), at(52, 40, 1.6f, 1, 1), at(8, 38, 1.1f, 0, 1));
  quad(s.back().triangles, at(60, 20, 2, -0.5f, 0.25f), at(100, 20, 2.5f, 2.5f, 0.25f), at(100, 60, 3, 2.5f, 3.25f),
       at(60, 60, 2.2f, -0.5f, 3.25f));
  // A few texels over the whole target, from before the texture's corner:
  // bilinear samples take their second texels across the wrap.
  s.push_back({"magnified across the wrap", 16, 16, {}});
  quad(s.back().triangles, at(0, 0, 1, -0.3f, -0.2f), at(112, 0, 3, 0.7f, -0.2f), at(112, 72, 2, 0.7f, 0.8f),
       at(0, 72, 1.2f, -0.3f, 0.8f));
  // Texel coordinates whose fixed-point values pass 2^31 and wrap, and ones
  // held at 2^32 texels.
  s.push_back({"coordinates far outside the texture", 64, 32, {}});
  quad(s.back().triangles, at(0, 0, 1, 3.0e7f, -4.0e7f), at(56, 0, 2, 3.0e7f + 5, -4.0e7f),
       at(56, 36, 3, 3.0e7f + 5, -4.0e7f + 3), at(0, 36, 1.5f, 3.0e7f, -4.0e7f + 3));
  quad(s.back().triangles, at(56, 0, 1, 1.0e8f, 2.0e9f), at(112, 0, 4, -1.0e8f, 2.0e9f),
       at(112, 36, 2, -1.0e8f, -2.0e9f), at(56, 36, 1, 1.0e8f, -2.0e9f));
  quad(s.back().triangles, at(0, 36, 1, 40.0e6f, 20.0e6f), at(112, 36, 1.3f, 40.0e6f + 100, 20.0e6f),
       at(112, 72, 1.9f, 40.0e6f + 100, 20.0e6f + 50), at(0, 72, 1.2f, 40.0e6f, 20.0e6f + 50));
  // Coordinates that are not numbers, or that overflow into them.
  s.push_back({"NaN and infinite coordinates", 32, 32, {}});
  s.back().triangles = {at(0, 0, 1, kNaN, 0),       at(60, 0, 2, 1, 0),        at(0, 40, 1.5f, 0, 1),
                        at(60, 0, 1, 0, 0),         at(112, 0, 3, 1, kInfinity), at(112, 40, 2, 1, 1),
                        at(0, 40, 1, -kInfinity, 0), at(56, 72, 2, 1, 1),       at(0, 72, 1, 0, 1),
                        at(56, 40, 1, 3.0e38f, 0),  at(112, 40, 2, 1, -3.0e38f), at(112, 72, 1.5f, 1, 1)};
  // Slivers one to a few pixels wide, starting at every column of a block:
  // spans shorter than a vector, and last blocks of every length.
  s.push_back({"slivers", 64, 64, {}});
  for (int i = 0; i < 24; ++i) {
    const float x = 3.0f + float(i) * 4.3f, width = 0.6f + float(i % 9) * 0.9f;
    s.back().triangles.insert(s.back().triangles.end(),
                              {at(x, 2, 1 + float(i % 5), 0, 0), at(x + width, 2, 2, 1, 0.1f),
                               at(x + width * float(i % 3), 70, 6 - float(i % 4), 0.4f, 2)});
  }
  // Anything: turned, folded back on themselves, any w.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  s.push_back({"random triangles", 128, 64, {}});
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < 3; ++k) {
      s.back().triangles.push_back(at(unit(rng) * 140 - 14, unit(rng) * 90 - 9, 0.05f + unit(rng) * unit(rng) * 20,
                                      unit(rng) * 6 - 3, unit(rng) * 6 - 3));
    }
  }
  return s;
}

// Random texels whose alpha is the same over each tile of 4 x 4 (0, 255 or
// any), so that whole blocks of pixels sample only clear texels, or only
// opaque ones.
SoftImage texture(uint32_t w, uint32_t h) {
  SoftImage image(w, h, true, 0);
  std::mt19937 rng(w * 7919 + h);
  std::vector<uint32_t> tileAlpha((w / 4 + 1) * (h / 4 + 1));
  for (uint32_t& a : tileAlpha) a = rng() % 3 == 0 ? 0u : rng() % 2 ? 255u : rng() & 0xFF;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      image.row(y)[x] = tileAlpha[(y / 4) * (w / 4 + 1) + x / 4] << 24 | (rng() & 0xFFFFFF);
    }
  }
  image.refreshBorder();
  return image;
}

// A draw's stage, alpha test and blending, as the device sets them up.
struct States {
  std::string name;
  bool bilinear, blend;
  SoftWriteParams write;
};

std::vector<States> states() {
  const struct {
    const char* name;
    SoftWriteParams write;
  } stages[] = {
      {"the texel as it is", {0, 0xFFFFFFFF, -1}},
      {"tinted, alpha above 0", {0, 0xB0FF9060, 0}},
      {"alpha of the factor alone", {0xFF000000, 0x80FFFFFF, 0}},
      {"colour of the factor alone, alpha above 127", {0x00FFFFFF, 0xFF4080C0, 127}},
  };
  std::vector<States> all;
  for (const bool bilinear : {false, true}) {
    for (const bool blend : {false, true}) {
      for (const auto& stage : stages) {
        all.push_back({std::string(bilinear ? "bilinear" : "point") + (blend ? ", blended, " : ", ") + stage.name,
                       bilinear, blend, stage.write});
      }
    }
  }
  return all;
}

// Random pixels of any alpha.
std::vector<uint32_t> background() {
  std::vector<uint32_t> pixels(size_t(kPitch) * kHeight);
  std::mt19937 rng(99);
  for (uint32_t& p : pixels) p = rng();
  return pixels;
}

// The target after drawing the scene's triangles with the named kernel set
// over the background.
std::vector<uint32_t> draw(const std::string& set, const Scene& scene, const SoftImage& tex, const States& st) {
  std::vector<uint32_t> pixels = background();
  SoftTarget target;
  target.pixels = pixels.data();
  target.pitch = kPitch;
  target.clipLeft = kClipLeft;
  target.clipTop = kClipTop;
  target.clipRight = kClipRight;
  target.clipBottom = kClipBottom;
  target.vpWidth = kWidth;
  target.vpHeight = kHeight;
  SoftDrawState state;
  state.source = SoftDrawState::Source::Texture;
  state.texture = &tex;
  state.bilinear = st.bilinear;
  state.modulate = st.write.factor != 0xFFFFFFFF;
  state.blend = st.blend;
  state.write = st.write;
  EXPECT_TRUE(softChooseKernels(set)) << set;
  SoftFrame frame(1);
  SoftRasteriser rasteriser;
  rasteriser.draw(GfxPrimitiveType::TriangleList, scene.triangles.data(), uint32_t(scene.triangles.size()), state,
                  target, frame);
  frame.finish();
  softChooseKernels("");
  return pixels;
}

TEST(SoftPerspectiveSpan, EveryKernelSetDrawsThePortablePixels) {
  std::vector<std::string> vectorSets;
  for (const char* name : kSoftKernelSets) {
    if (std::string(name) != "portable" && softKernelSet(name)) vectorSets.emplace_back(name);
  }
  for (const Scene& scene : scenes()) {
    const SoftImage tex = texture(scene.texWidth, scene.texHeight);
    for (const States& st : states()) {
      SCOPED_TRACE(scene.name + ", " + st.name);
      const std::vector<uint32_t> expected = draw("portable", scene, tex, st);
      if (st.write.alphaRef < 0) {
        EXPECT_NE(expected, background()) << "the scene draws";
      }
      for (const std::string& set : vectorSets) {
        const std::vector<uint32_t> actual = draw(set, scene, tex, st);
        size_t differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
          if (actual[i] != expected[i] && differing++ < 3) {
            ADD_FAILURE() << set << " at " << i % kPitch << "," << i / kPitch << ": portable " << std::hex
                          << expected[i] << ", " << set << " " << actual[i];
          }
        }
        EXPECT_EQ(differing, 0u) << set;
      }
    }
  }
}

} // namespace

}  // namespace SoftPerspectiveSpanTest
