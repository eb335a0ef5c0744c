// Text labels: waiting, fading in and out at a fixed step, removal when done,
// the shadow's alpha, and a picture of labels with their shadows.

#include <gtest/gtest.h>

#include <vector>

#include "FontFixture.h"
#include "fonts/TextLabel.h"
#include "gfx/Renderable.h"
#include "support/GoldenImage.h"

namespace TextLabelTest {

namespace {

using fonttest::FontTest;
using fonttest::goldenFolder;

// Runs text labels through ticks and counts the glyphs they draw. The fixture fetches one font and
// switches text shadows on, and drawsOf turns the running draw counter into a figure for one
// render. Some labels are ticked directly; others hang under a parent, which is what shows their
// removal. The last two tests compare pixels instead: one against text drawn straight through the
// font, one against a stored picture.
class TextLabels : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    f = font();
    graphics().bTextShadows = true;
  }
  // The glyph draws of one render of the label.
  int32_t drawsOf(TextLabel& label) {
    // The counter runs on across renders, so only the difference belongs to this label; a glyph
    // and its shadow count as two.
    const int32_t before = core->FrameCounters[COUNTER_RENDERABLES_DRAWN];
    label.render();
    return core->FrameCounters[COUNTER_RENDERABLES_DRAWN] - before;
  }
  FontQuad* f = nullptr;
};

TEST_F(TextLabels, DefaultsShowAtOnceInTheCallersColour) {
  // An alpha of 0x80, neither clear nor opaque, would reveal a tick that wrote its own alpha over
  // the caller's.
  TextLabel label(V3(10, 20, 0), u"AB", f, 0x80FFFFFF);
  EXPECT_TRUE(label.bRemoveWhenDone);
  EXPECT_TRUE(label.bShadow);
  EXPECT_EQ(label.delay, 0.0);
  EXPECT_EQ(label.duration, 999999.0);
  EXPECT_EQ(label.textFlags, 5);
  EXPECT_EQ(label.position, V3(10, 20, 0));
  EXPECT_EQ(label.xform.m[3][0], 10.0f) << "the transform is brought up to date";
  EXPECT_EQ(label.getClass(), Renderable::staticClass());
  EXPECT_EQ(drawsOf(label), 4) << "two glyphs and their shadows";
  for (int k = 0; k < 40; ++k) label.tick(0, 0.25);
  EXPECT_EQ(label.color, 0x80FFFFFFu) << "without fades the alpha is the caller's";
  EXPECT_FALSE(label.bDead);
}

TEST_F(TextLabels, WaitsFadesInStaysFadesOutAndGoes) {
  QelBase parent;
  TextLabel* label = new TextLabel(V3(0, 0, 0), u"AB", f, 0xFFFFFFFF);
  parent.addChild(label);
  label->delay = 1.0;
  label->duration = 2.0;
  label->fadeIn = 0.5;
  label->fadeOut = 0.5;
  graphics().bTextShadows = false;
  // After each tick of 0.25 s: whether the label draws, and its alpha.
  struct Step {
    bool drawn;
    uint32_t alpha;
  };
  // The tick that ends the wait counts its whole step: tick 4 leaves age 0.25, half of the 0.5 s
  // fade, so trunc(255 x 0.5) = 127. Tick 10 has age 1.75 with 0.25 s left, again 127, and tick 11
  // reaches 2.0 with alpha 0 and no draw.
  const Step steps[] = {{false, 255}, {false, 255}, {false, 255}, {true, 127}, {true, 255}, {true, 255},
                        {true, 255},  {true, 255},  {true, 255},  {true, 127}, {false, 0}};
  int tick = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "tick " << ++tick);
    parent.tick(0, 0.25);
    // Stops the test if the parent has dropped the label, since the lines below read through its
    // pointer.
    ASSERT_EQ(parent.getChildCount(), 1);
    EXPECT_EQ(drawsOf(*label), s.drawn ? 2 : 0);
    EXPECT_EQ(label->color >> 24, s.alpha);
    EXPECT_FALSE(label->bDead);
  }
  EXPECT_EQ(label->age, 2.0);
  // The next tick marks it dead; its parent lets it go.
  parent.tick(0, 0.25);
  EXPECT_EQ(parent.getChildCount(), 0);
}

TEST_F(TextLabels, KeptLabelStopsDrawingAndStays) {
  QelBase parent;
  TextLabel* label = new TextLabel(V3(0, 0, 0), u"AB", f, 0xFFFFFFFF);
  parent.addChild(label);
  label->duration = 1.0;
  label->fadeOut = 0.5;
  label->bRemoveWhenDone = false;
  for (int k = 0; k < 10; ++k) parent.tick(0, 0.25);
  EXPECT_EQ(parent.getChildCount(), 1);
  EXPECT_FALSE(label->bDead);
  // Ten ticks make 2.5 s, yet the age stops at the duration.
  EXPECT_EQ(label->age, 1.0);
  EXPECT_EQ(drawsOf(*label), 0);
  // Switched off, a running label draws nothing either.
  TextLabel other(V3(0, 0, 0), u"AB", f, 0xFFFFFFFF);
  other.bNoRender = true;
  EXPECT_EQ(drawsOf(other), 0);
  other.bNoRender = false;
  // A shadow needs both switches: the fixture's global one is still on here, and the label's own
  // flag alone halves the four draws.
  other.bShadow = false;
  EXPECT_EQ(drawsOf(other), 2);
}

TEST_F(TextLabels, ShadowAlphaIsAQuarterOfTheLabels) {
  struct Case {
    UColor colour;
    UColor shadow;
  };
  // trunc(64 x 255 / 255) = 64, trunc(64 x 127 / 255) = 31.
  for (const Case& c : {Case{0xFFFFE080, 0x40000000}, Case{0x7FFFE080, 0x1F000000}, Case{0x00FFFFFF, 0}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour);
    TextLabel label(V3(-20, 10, 0), u"AB", f, c.colour);
    label.textFlags = 0;
    beginPicture();
    label.render();
    const TgaImage drawn = picture();

    Renderable placer;
    placer.color = c.colour;
    placer.setPosition(-20, 10, 0);
    beginPicture();
    f->drawTextWithShadow(&placer, 0, V3(0, -2, 0), c.shadow, u"AB");
    EXPECT_EQ(drawn.pixels, picture().pixels);
  }
}

TEST_F(TextLabels, ShadowPicture) {
  beginPicture();
  TextLabel opaque(V3(0, 30, 0), u"Andromeda", f, 0xFFFFE080);
  TextLabel faded(V3(0, 0, 0), u"Andromeda", f, 0x7FFFE080);
  TextLabel plain(V3(0, -30, 0), u"Andromeda", f, 0xFFFFE080);
  // This label has no light band behind it: the bands cover y 34 to 18 and 4 to -12.
  plain.bShadow = false;
  // Light bands behind the labels show the shadows' darkening.
  for (int y = 34; y >= 18; --y) {
    drawLine(-100, float(y), 100, float(y), 0xFFC0C0C0);
    drawLine(-100, float(y - 30), 100, float(y - 30), 0xFFC0C0C0);
  }
  for (TextLabel* label : {&opaque, &faded, &plain}) label->render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "label_shadow", picture()));
}

} // namespace

}  // namespace TextLabelTest
