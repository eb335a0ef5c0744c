// Speech bubbles on the loaded game root: how long a text shows, how the
// frame is sized around it, the removal when the time is out, and pictures
// of a plain, a mirrored and a shadowless bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/FrameSkin.h"
#include "menus/ContextMenu.h"
#include "overlays/SpeechBubble.h"
#include "fonts/TextLine.h"
#include "OverlayPictureFixture.h"

namespace SpeechBubbleTest {

namespace {

class SpeechBubbleTest : public overlaytest::OverlayPictureFixture {
 protected:
  // A bubble on a screen of its own, its frame's corner at that point.
  SpeechBubble* bubbleAt(ContextMenu& screen, float x, float y, const UString& text) {
    auto* bubble = new SpeechBubble(0, false);
    bubble->setPosition(x, y, 0.0f);
    bubble->setText(text, 0.0f, 0.0);
    screen.addChild(bubble);
    return bubble;
  }
};

TEST_F(SpeechBubbleTest, TheTimeShownFollowsTheTextUnlessGiven) {
  struct Case {
    size_t characters;
    double seconds;
    double shown;
  } cases[] = {{10, 0.0, 2.5}, {40, 0.0, 4.0}, {40, -1.0, 4.0}, {10, 3.0, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characters) + " characters, " + std::to_string(c.seconds) + " s");
    SpeechBubble bubble(0, false);
    EXPECT_EQ(bubble.timeLeft, 0.0) << "a new bubble shows nothing";
    bubble.setText(UString(c.characters, u'w'), 0.0f, c.seconds);
    EXPECT_DOUBLE_EQ(bubble.timeLeft, c.shown);
  }
}

TEST_F(SpeechBubbleTest, TheFrameFitsTheWrappedTextWithinItsMarginsAndNeverBelowFortySquare) {
  SpeechBubble bubble(1, true);
  EXPECT_EQ(bubble.textColour, SpeechBubble::ALTERNATE_TEXT_COLOUR);
  bubble.setText(u"Hi", 0.0f, 0.0);
  EXPECT_GE(bubble.getFrame()->width, 40.0f);
  EXPECT_GE(bubble.getFrame()->height, 40.0f);

  const UString speech = u"Twenty words or so of a line that is much wider than a third of the screen can hold on one line";
  bubble.setText(speech, 0.0f, 0.0);
  const TextLine& block = *bubble.textBlock;
  EXPECT_LE(block.width, float(800 / 3 - 20)) << "a width of 0 is a third of the display";
  EXPECT_GT(block.getChildCount(), 1);
  EXPECT_EQ(bubble.getFrame()->width, std::floor(block.width + 20.0f));
  EXPECT_EQ(bubble.getFrame()->height, std::floor(block.height + 20.0f));
  bubble.setText(speech, 120.0f, 0.0);
  EXPECT_LE(bubble.textBlock->width, 100.0f);

  // An empty text hides the bubble at once and keeps the layout.
  const float width = bubble.getFrame()->width;
  bubble.setText(u"", 0.0f, 5.0);
  EXPECT_EQ(bubble.timeLeft, 0.0);
  EXPECT_EQ(bubble.getFrame()->width, width);
}

TEST_F(SpeechBubbleTest, ABubbleIsReleasedWhenItsTimeRunsOutUnlessItIsKept) {
  // The screen releases a child in the tick in which it marks itself dead.
  ContextMenu screen;
  SpeechBubble* kept = bubbleAt(screen, 0, 0, u"Hello there");
  kept->bRemoveWhenDone = false;
  bubbleAt(screen, 0, 0, u"Hello there")->setText(u"Hello there", 0.0f, 0.04);
  kept->setText(u"Hello there", 0.0f, 0.04);
  tickScreen(screen);
  EXPECT_EQ(screen.getChildCount(), 2);
  tickScreen(screen);
  EXPECT_EQ(screen.getChildCount(), 1);
  EXPECT_EQ(screen.pFirstChild, kept);
  EXPECT_FALSE(kept->bDead);

  // An empty text: gone at the next tick.
  kept->bRemoveWhenDone = true;
  kept->setText(u"Again", 0.0f, 0.0);
  kept->setText(u"", 0.0f, 0.0);
  tickScreen(screen);
  EXPECT_EQ(screen.getChildCount(), 0);
}

TEST_F(SpeechBubbleTest, PicturesOfAPlainAMirroredAndAShadowlessBubble) {
  const UString text = u"Watch out, pilot! They come from behind.";
  const V3 corner(-60.0f, -40.0f, 0.0f);
  struct Case {
    const char* golden;
    bool bMirrored;
    bool bShadows;
  } cases[] = {{"bubble_plain", false, true}, {"bubble_mirrored", true, true}, {"bubble_noshadow", false, false}};
  std::vector<TgaImage> pictures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ContextMenu screen;
    SpeechBubble* bubble = bubbleAt(screen, corner.x, corner.y, text);
    if (c.bMirrored) {
      // Its frame's right end at the plain frame's right end: it grows to the left.
      bubble->setPosition(corner.x + bubble->getFrame()->width, corner.y, 0.0f);
      bubble->setScale(-1.0f, 1.0f, 1.0f);
    }
    qel->pQelGraphics->bTextShadows = c.bShadows;
    // A grey ground, on which the shadow shows.
    pictures.push_back(draw(screen, 0xFF808080u));
    EXPECT_TRUE(matchesGolden(goldenFolder(), c.golden, pictures.back()));
  }
  qel->pQelGraphics->bTextShadows = false;
  // Mirrored onto the plain one's place, the bubble shows the same readable
  // text (only the frame picture itself is mirrored).
  const auto isText = [](uint32_t pixel) { return (pixel & 0xFFFFFFu) == (SpeechBubble::TEXT_COLOUR & 0xFFFFFFu); };
  size_t textPixels = 0, textDifferences = 0;
  for (size_t k = 0; k < pictures[0].pixels.size(); ++k) {
    const uint32_t plain = pictures[0].pixels[k], mirrored = pictures[1].pixels[k];
    textPixels += isText(plain);
    textDifferences += (isText(plain) || isText(mirrored)) && plain != mirrored;
  }
  EXPECT_GT(textPixels, 500u);
  EXPECT_EQ(textDifferences, 0u);
  EXPECT_FALSE(pictures[0].pixels == pictures[2].pixels) << "the shadow only with the option";
}

} // namespace

}  // namespace SpeechBubbleTest
