// Message areas at a fixed step: a text shown as letters that enter from the
// middle of their line and leave outward, or as fading labels; the timing of
// each letter by its place in the line, a text replaced or cleared, lines too
// narrow to measure along, and a picture of one message at three moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "TextLayoutFixture.h"
#include "fonts/EffectGroup.h"
#include "fonts/TextLabel.h"
#include "fonts/TextLineObject.h"
#include "gfx/Skin.h"
#include "support/GoldenImage.h"

namespace EffectGroupTest {

namespace {

using fonttest::goldenFolder;
using fonttest::TextLayoutTest;

// A step that sums without rounding: the letters' times land on exact values.
constexpr double kStep = 1.0 / 64.0;

class EffectGroups : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    f = layoutFont();
  }

  template <class T>
  static std::vector<T*> childrenOf(QelBase& area) {
    std::vector<T*> out;
    for (ChildIterator it(&area, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (T* t = dynamic_cast<T*>(static_cast<QelBase*>(it.pCurrent))) out.push_back(t);
    return out;
  }

  // For every letter of the area: the first tick after which it had begun
  // to enter (its width above 0), the first after which it was dead (0:
  // never within the ticks). The letter itself is gone once released.
  struct Seen {
    TextLineObject* letter;
    float linePosition;
    double startDelay, holdTime;
    int enteredAt = 0, deadAt = 0;
  };
  std::vector<Seen> run(EffectGroup& area, int ticks) {
    std::vector<Seen> seen;
    for (TextLineObject* l : childrenOf<TextLineObject>(area)) seen.push_back({l, l->linePosition, l->startDelay, l->holdTime});
    for (int k = 1; k <= ticks; ++k) {
      area.tick(0, kStep);
      const std::vector<TextLineObject*> live = childrenOf<TextLineObject>(area);
      for (Seen& s : seen) {
        if (s.deadAt) continue;
        if (std::find(live.begin(), live.end(), s.letter) == live.end() || s.letter->bDead) {
          s.deadAt = k;
          continue;
        }
        if (!s.enteredAt && s.letter->scale.x > 0.0f) s.enteredAt = k;
      }
    }
    return seen;
  }
  // The first tick whose time is past t.
  static int firstTickPast(double t) { return int(std::floor(t / kStep)) + 1; }

  FontQuad* f = nullptr;
};

TEST_F(EffectGroups, LettersEnterAndLeaveByTheirPlaceInTheLine) {
  // "ABA": the B's target is the line's middle. Then a line 160 wide.
  struct Case {
    const char* name;
    std::u16string text;
    double duration;
  };
  const Case cases[] = {{"short line", u"ABA", 2.0}, {"long line", word(u'A', 40), 2.0},
                        {"long line, short duration", word(u'A', 40), 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectGroup area(f, V3(0, 0, 0), true, FontQuad::FLAG_CENTRED);
    area.showText(c.text, c.duration);
    const std::vector<Seen> seen = run(area, firstTickPast(c.duration) + 2);
    ASSERT_EQ(seen.size(), c.text.size());
    for (const Seen& s : seen) {
      const float p = s.linePosition;
      EXPECT_EQ(s.startDelay, std::fabs(double(p)) * 0.25);
      EXPECT_EQ(s.holdTime, c.duration - 2 * s.startDelay);
      // Dead at the first tick past the duration minus its delay.
      EXPECT_EQ(s.deadAt, firstTickPast(c.duration - s.startDelay)) << "letter at " << p;
      // Entering from the first tick past its delay, unless it has ended by then.
      const int entry = firstTickPast(s.startDelay);
      EXPECT_EQ(s.enteredAt, entry < s.deadAt ? entry : 0) << "letter at " << p;
    }
    if (c.text == u"ABA") {
      const Seen& middle = seen[1];
      EXPECT_EQ(middle.linePosition, 0.0f);
      EXPECT_EQ(middle.enteredAt, 1) << "it enters at once";
      EXPECT_EQ(middle.deadAt, firstTickPast(2.0)) << "and ends exactly at the duration";
      EXPECT_EQ(middle.deadAt - 1, int(2.0 / kStep)) << "alive at t = 2.0";
    } else {
      // The outermost letters start almost 0.25 s late and end almost 0.25 s early.
      for (const Seen* s : {&seen.front(), &seen.back()}) {
        EXPECT_GT(s->startDelay, 0.24);
        EXPECT_LT(s->startDelay, 0.25);
        if (c.duration < 0.5) {
          EXPECT_LT(double(s->deadAt) * kStep, s->startDelay + TextLineObject::FLIGHT_TIME)
              << "ended before its entry would have finished";
        }
      }
    }
    EXPECT_EQ(area.getChildCount(), 0);
    EXPECT_TRUE(area.bDead) << "an empty area marks itself dead";
  }
}

TEST_F(EffectGroups, TheFlightOvershootsThenStretchesOutward) {
  // One letter resting 20 to the right of its line's middle, 2 s shown.
  Skin* glyph = f->getSymbol(u'A')->pBaseQuad;
  const float w = glyph->width;
  auto letterAt = [&](double t) {
    auto l = std::make_unique<TextLineObject>();
    l->setSkin(glyph);
    l->lineCentreX = 10;
    l->targetPosition = V3(30, 5, 1);
    l->startDelay = 0.125;
    l->holdTime = 1.75;
    l->tick(0, t);
    return l;
  };
  // Entry at p = 0.8: past the target by 8 percent, nearly full width.
  const double s = std::sin(0.8 * 1.9634955) / std::sin(1.9634955);
  ASSERT_NEAR(s, 1.082, 0.001);
  auto l = letterAt(0.125 + 0.8 * 0.25);
  EXPECT_NEAR(l->scale.x, 1.0 - (1.0 - s) * (1.0 - s), 1e-6);
  EXPECT_NEAR(l->position.x + w * l->scale.x * 0.5f, 10 + 20 * s, 1e-4) << "the letter's middle";
  EXPECT_EQ(l->position.y, 5.0f);
  EXPECT_EQ(l->position.z, 1.0f);
  EXPECT_NEAR(double(l->color >> 24), 0.8 * 0.8 * 255, 1.0);
  EXPECT_FLOAT_EQ(l->xform.m[3][0], l->position.x - l->pSkin->origin.x * l->scale.x) << "the transform follows";
  // Resting: at its place, its own width, opaque.
  l = letterAt(1.0);
  EXPECT_EQ(l->scale.x, 1.0f);
  EXPECT_EQ(l->position.x, 30 - w * 0.5f);
  EXPECT_EQ(l->color >> 24, 255u);
  // Halfway through the exit: q = 0.75.
  l = letterAt(1.75);
  EXPECT_EQ(l->scale.x, 1 + 7 * 0.75f);
  EXPECT_EQ(l->position.x, 30 + 20 * 4 * 0.75f - w * l->scale.x * 0.5f);
  EXPECT_EQ(l->color >> 24, 63u);
  // At its end: 8 times as wide, 80 farther out, transparent; then dead.
  l = letterAt(1.875);
  EXPECT_EQ(l->scale.x, 8.0f);
  EXPECT_EQ(l->position.x, 30 + 80 - w * 4);
  EXPECT_EQ(l->color >> 24, 0u);
  EXPECT_FALSE(l->bDead);
  l->tick(0, kStep);
  EXPECT_TRUE(l->bDead);
}

TEST_F(EffectGroups, ShowingATextReplacesTheOldOneAndAnEmptyTextClears) {
  EffectGroup area(f, V3(0, 0, 0), true, 0);
  area.showText(u"ABC", 2.0);
  EXPECT_EQ(childrenOf<TextLineObject>(area).size(), 3u);
  area.tick(0, kStep);
  area.showText(u"D E", 2.0);
  const std::vector<TextLineObject*> letters = childrenOf<TextLineObject>(area);
  ASSERT_EQ(letters.size(), 2u) << "the space has no glyph";
  EXPECT_EQ(letters[0]->pSkin, f->getSymbol(u'D')->pBaseQuad);
  EXPECT_EQ(letters[1]->pSkin, f->getSymbol(u'E')->pBaseQuad);
  EXPECT_TRUE(letters[0]->bDecoration) << "never left out by the visibility test";
  area.showText(u"", 2.0);
  EXPECT_EQ(area.getChildCount(), 0) << "cleared at once";
  area.tick(0, kStep);
  EXPECT_TRUE(area.bDead);
  // An area kept by its screen stays when empty.
  EffectGroup kept(f, V3(0, 0, 0), true, 0);
  EXPECT_TRUE(kept.bRemoveWhenEmpty);
  EXPECT_EQ(kept.wrapWidth, float(graphics().screenWidth));
  kept.bRemoveWhenEmpty = false;
  kept.tick(0, kStep);
  EXPECT_FALSE(kept.bDead);
}

TEST_F(EffectGroups, LettersRestWhereTheFontWouldDrawThem) {
  f->addCompositeChars();
  // Two lines 1.25 x 10 apart, anchored at the middle of the block, centred.
  EffectGroup area(f, V3(5, 7, 2), true, FontQuad::FLAG_CENTRED | FontQuad::FLAG_MIDDLE_OF_CELL);
  area.wrapWidth = 30;
  const std::u16string first = u"Caf\u00e9", second = u"AB";
  area.showText(first + u" " + second, 3.0);
  const float lineHeight = 12.5f, height = 2 * lineHeight - (lineHeight - 10);
  const float firstWidth = f->measureMarkedText(first).width, secondWidth = f->measureMarkedText(second).width;
  std::vector<V3> expected;
  auto lineOf = [&](const std::u16string& text, float width, float y) {
    const float x0 = 5 - float(int(width * 0.5f));
    float x = x0;
    for (char16_t c : text) {
      const FontSymbol& s = *f->getSymbol(c);
      expected.push_back(V3(x + float(int(s.pBaseQuad->width * 0.5f)), y, 2));
      if (s.pAccentQuad)
        expected.push_back(V3(x + float(int(s.pAccentQuad->width * 0.5f)) + float(s.accentOffsetX),
                              y + float(s.accentOffsetY), 2));
      x += float(f->getAdvance(s, true));
    }
    return x0 + float(int(width * 0.5f));
  };
  const float y0 = 7 + float(int(height * 0.5f));
  const float centre1 = lineOf(first, firstWidth, y0);
  const float centre2 = lineOf(second, secondWidth, y0 - lineHeight);
  const std::vector<TextLineObject*> letters = childrenOf<TextLineObject>(area);
  ASSERT_EQ(letters.size(), expected.size());
  ASSERT_EQ(letters.size(), 7u) << "six glyphs and the accent of the e";
  for (size_t k = 0; k < letters.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(letters[k]->targetPosition, expected[k]);
    const float centre = k < 5 ? centre1 : centre2;
    const float width = k < 5 ? firstWidth : secondWidth;
    EXPECT_EQ(letters[k]->lineCentreX, centre);
    EXPECT_EQ(letters[k]->linePosition, (expected[k].x - centre) / (width * 0.5f));
  }
  EXPECT_EQ(letters[4]->pSkin, f->getSymbol(0xB4)->pBaseQuad) << "the accent follows its letter";
}

TEST_F(EffectGroups, LabelsFadeInRightToLeftLanguagesAndWithoutLetters) {
  const std::u16string text = u"AB \x1E{00ff00}CD";
  struct Case {
    const char* name;
    bool bAnimateLetters, bRightToLeft;
  };
  for (const Case& c : {Case{"right to left", true, true}, Case{"letters off", false, false}}) {
    SCOPED_TRACE(c.name);
    setRightToLeft(c.bRightToLeft);
    EffectGroup area(f, V3(-20, 10, 1), c.bAnimateLetters, 0);
    area.showText(text, 3.0);
    const std::vector<TextLabel*> labels = childrenOf<TextLabel>(area);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(area.getChildCount(), 2);
    EXPECT_EQ(labels[0]->text, u"AB ");
    EXPECT_EQ(labels[1]->text, u"CD");
    EXPECT_EQ(labels[0]->color, 0xFFFFFFFFu) << "the default colour is opaque white";
    EXPECT_EQ(labels[1]->color, 0xFF00FF00u);
    EXPECT_EQ(labels[0]->position, V3(-20, 10, 1));
    EXPECT_EQ(labels[1]->position, V3(-20 + f->measureMarkedText(u"AB ").width, 10, 1));
    for (TextLabel* l : labels) {
      EXPECT_EQ(l->duration, 3.0);
      EXPECT_EQ(l->fadeIn, 1.0);
      EXPECT_EQ(l->fadeOut, 1.0);
      EXPECT_EQ(l->textFlags, 0x03);
      EXPECT_FALSE(l->bShadow);
      EXPECT_TRUE(l->bRemoveWhenDone);
    }
    // Half faded in after half a second; gone after the duration.
    for (int k = 0; k < 32; ++k) area.tick(0, kStep);
    EXPECT_EQ(labels[0]->color >> 24, 127u);
    for (int k = 0; k < 200 && area.getChildCount() > 0; ++k) area.tick(0, kStep);
    EXPECT_EQ(area.getChildCount(), 0);
  }
}

TEST_F(EffectGroups, DefaultColourLettersAreOpaqueWhite) {
  EffectGroup area(f, V3(0, 0, 0), true, 0);
  area.showText(u"AB\x1E{00ff00}CD\x1E{000001}E", 2.0);
  for (int k = 0; k < 40; ++k) area.tick(0, kStep);
  std::vector<UColor> colours;
  for (TextLineObject* l : childrenOf<TextLineObject>(area)) colours.push_back(l->color);
  EXPECT_EQ(colours, (std::vector<UColor>{0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF}));
}

TEST_F(EffectGroups, EveryLetterOfALineOfNoWidthEnds) {
  // 'A' is 3 pixels wide: with spacing -3 it takes no room, with -4 less than none.
  struct Case {
    std::u16string text;
    int32_t spacing;
  };
  for (const Case& c : {Case{u"A", -3}, Case{u"AA", -3}, Case{u"A", -4}, Case{u"A|AA", -3}}) {
    SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << ", " << c.text.size() << " characters");
    FontQuad* narrow = layoutFont(c.spacing);
    EffectGroup area(narrow, V3(0, 0, 0), true, FontQuad::FLAG_CENTRED);
    area.showText(c.text, 1.0);
    const std::vector<Seen> seen = run(area, firstTickPast(1.0) + 2);
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
      EXPECT_EQ(s.linePosition, 0.0f);
      EXPECT_EQ(s.startDelay, 0.0);
      EXPECT_EQ(s.deadAt, firstTickPast(1.0));
    }
    EXPECT_EQ(area.getChildCount(), 0);
  }
}

TEST_F(EffectGroups, OneMessageAtThreeMoments) {
  f->addCompositeChars();
  // The same message entering, resting and leaving.
  const std::u16string text = u"Caf\u00e9 \x1E{ffc040}gold\x1E{000001} |jump queue";
  const double moments[] = {0.125, 1.0, 1.375};
  std::vector<std::unique_ptr<EffectGroup>> areas;
  float y = 52;
  for (double t : moments) {
    auto area = std::make_unique<EffectGroup>(f, V3(0, y, 0), true, FontQuad::FLAG_CENTRED);
    area->showText(text, 1.5);
    for (int k = 0; k < int(t / kStep); ++k) area->tick(0, kStep);
    areas.push_back(std::move(area));
    y -= 40;
  }
  beginPicture();
  for (auto& area : areas) area->render();
  EXPECT_TRUE(matchesGolden(goldenFolder(), "effectgroup_letters", picture()));
}

} // namespace

}  // namespace EffectGroupTest
