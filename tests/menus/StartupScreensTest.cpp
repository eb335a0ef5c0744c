// The start-up screens over the loaded game root: the drifting starfield
// behind the menus, the order and timing of the splash, logo and intro
// screens, the intro's timeline, the text crawl and the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "engine/ContextManager.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fx/EffectHooks.h"
#include "fx/FadingRenderable.h"
#include "gfx/BlendCamera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "ingame/StarfieldBackground.h"
#include "language/Language.h"
#include "menus/ContextCareerStatistics.h"
#include "menus/ContextCredits.h"
#include "menus/ContextScrollingText.h"
#include "menus/ContextStartupBlender.h"
#include "menus/LogoItem.h"
#include "menus/LogoScreen.h"
#include "menus/MenuFixture.h"
#include "menus/MenuItem.h"
#include "menus/ScreenFade.h"
#include "object/ChildIterator.h"
#include "session/ContextGameMainMenu.h"
#include "session/ContextIntro.h"
#include "session/Loader.h"

namespace StartupScreensTest {

namespace {

using menutest::MenuFixture;

// The detail hook is a plain function pointer and cannot carry state, so the tests vary this
// variable and testDetail() reads it on each call.
int g_detail = 1;
int testDetail() { return g_detail; }

class StartupScreensTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The hook is global to the process, so the value found here has to go back in TearDown().
    savedDetail = EffectHooks::detailSetting;
    EffectHooks::detailSetting = testDetail;
    g_detail = 1;
  }
  void TearDown() override {
    EffectHooks::detailSetting = savedDetail;
    // Only the reading-order test turns this on; resetting it here also covers a test that an
    // ASSERT ends early.
    qel->pLanguage->bRightToLeft = 0;
    MenuFixture::TearDown();
  }
  // One tick of a screen of its own, with that step.
  static void tickScreen(Context& screen, double step) {
    // The timer spans exactly 0 to step on each tick, so timings depend on the number of ticks and
    // not on the machine's speed.
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = step;
    screen.doTick(0.0, 0.0);
  }
  // Gives the labels in the order they were added. Hidden ones must be included, because a line is
  // hidden until its first tick gives it some alpha.
  static std::vector<TextLabel*> labelsOf(const ContextScrollingText& page) {
    std::vector<TextLabel*> labels;
    for (ChildIterator it(page.content, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      labels.push_back(dynamic_cast<TextLabel*>(it.get<QelBase>()));
    return labels;
  }
  // The product is formed in double and narrowed once at the end; multiplying in float could round
  // differently.
  static float lineHeight(const char16_t* font) {
    return float(double(MenuItem::gameFont(font)->fontHeight) * 1.15);
  }
  EffectHooks::DetailFunction savedDetail = nullptr;
};

TEST_F(StartupScreensTest, TheBackdropsStarfieldDriftsOnWithoutAJumpFromOnePageToTheNext) {
  ContextStartupBlender& blender = *root->startupBlender;
  // The starfield has to be the only child, since the next line takes pFirstChild for it.
  ASSERT_EQ(blender.getChildCount(), 1);
  auto* stars = dynamic_cast<StarfieldBackground*>(blender.pFirstChild);
  ASSERT_NE(stars, nullptr);
  EXPECT_FALSE(stars->bHyperspace) << "the default look";
  auto* camera = dynamic_cast<BlendCamera*>(blender.camera);
  ASSERT_NE(camera, nullptr);
  const float start = camera->basePosition.y;
  // 2.5 s on each of two pages (frames of 1/16 s) that name it as their background.
  auto* first = push(new ContextCareerStatistics());
  EXPECT_EQ(first->background, static_cast<QelBase*>(&blender));
  // The push itself runs one frame, so 1 + 39 = 40 frames of 1/16 s make the 2.5 s on this page.
  frames(39);
  auto* second = push(new ContextCareerStatistics());
  frames(39);
  EXPECT_EQ(second->background, static_cast<QelBase*>(&blender));
  // Two pages of 2.5 s are 5 s, so 80 units means a drift of 16 units a second. A restart on the
  // second page would leave only about 40.
  EXPECT_FLOAT_EQ(camera->basePosition.y - start, 80.0f);
  EXPECT_FLOAT_EQ(camera->eye.y, camera->basePosition.y) << "the view follows its base";
}

TEST_F(StartupScreensTest, ALineRisesFromItsStartHeightFadingInAndOutAndIsReleasedAboveTheBand) {
  ContextScrollingText page;
  EXPECT_EQ(page.camera->eye.y, -240.0f);
  EXPECT_EQ(page.camera->eye.z, -400.0f);
  EXPECT_EQ(page.camera->target, V3());
  EXPECT_EQ(page.nextY, -208.0f);
  // With the second text empty this is a one-column line. It starts at nextY, y = -208, where its
  // alpha is still 0.
  page.addLine(u"A line", UString());
  const std::vector<TextLabel*> labels = labelsOf(page);
  ASSERT_EQ(labels.size(), 2u) << "grey copy and white line at high detail";
  TextLabel* line = labels[1];
  EXPECT_TRUE(line->bHidden) << "invisible at its start height";
  // Frames of 1/16 s: alpha and presence at the times of the fade's bends.
  struct Sample {
    int frame;
    uint32_t alpha;
  } const samples[] = {{1, 2}, {102, 254}, {103, 255}, {256, 255}, {257, 252}, {358, 0}, {409, 0}};
  std::vector<uint32_t> seen;
  int frame = 0;
  // The samples fit a rise of 20 units a second, 1.25 a frame. Alpha grows over the first 128
  // units, stays full up to 320 and falls to 0 at 448. Frame 1 gives 255 x 1.25 / 128 = 2.49, cut
  // to 2; frame 102 gives 127.5 units and 254; frame 257 is 1.25 units into the fade-out and gives
  // 252.
  for (const Sample& s : samples) {
    while (frame < s.frame) tickScreen(page, 0.0625), ++frame;
    SCOPED_TRACE(frame);
    ASSERT_EQ(page.content->getChildCount(), 2);
    EXPECT_EQ(line->color >> 24, s.alpha);
    // Hiding follows the whole-number alpha: at frame 358 the exact value is 0.996, which is cut
    // to 0 and already hides the line.
    EXPECT_EQ(line->bHidden, s.alpha == 0);
    EXPECT_EQ(line->color & 0xFFFFFFu, 0xFFFFFFu);
  }
  // 25.625 s: above y = 304, marked dead; released by the next tick.
  tickScreen(page, 0.0625);
  // Frame 409 stands at -208 + 511.25 = 303.25 and frame 410 at 304.5, the first above 304. The
  // label is read before the next tick, because the pointer must not be used once the page has let
  // go of it.
  EXPECT_TRUE(line->bDead);
  tickScreen(page, 0.0625);
  EXPECT_EQ(page.content->getChildCount(), 0);
}

TEST_F(StartupScreensTest, LinesAndHeadingsAreLaidOutByDetailColumnsAndReadingOrder) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    g_detail = detail;
    ContextScrollingText page;
    page.addHeading(u"Title");
    page.addLine(UString(), UString());
    page.addLine(u"Role", u"Name");
    const std::vector<TextLabel*> labels = labelsOf(page);
    // A heading makes three labels at either detail, a line one at low detail and two at high: 3 +
    // 2 = 5 labels for detail 0 and 3 + 4 = 7 for detail 1.
    ASSERT_EQ(labels.size(), size_t(3 + 2 * (detail + 1)));
    // The heading: three depths, the back two with their drop shadow.
    const UColor headingColours[] = {0xFFC0C0C0u, 0xFF808080u, 0xFFFFFFFFu};
    for (int k = 0; k < 3; ++k) {
      // All three copies share one spot and differ only in depth: z is 10, 5 and 0, with the white
      // one added last.
      EXPECT_EQ(labels[size_t(k)]->position, V3(0.0f, -208.0f, 10.0f - 5.0f * float(k)));
      EXPECT_EQ(labels[size_t(k)]->color & 0xFFFFFFu, headingColours[k] & 0xFFFFFFu);
      EXPECT_EQ(labels[size_t(k)]->bShadow, k < 2);
      EXPECT_EQ(labels[size_t(k)]->font, MenuItem::gameFont(u"fontLarge"));
    }
    // The step down is taken from the font of the row just added, so the row after the heading
    // lies one large line lower, and later steps are medium ones.
    const float blankY = float(-208.0 - double(MenuItem::gameFont(u"fontLarge")->fontHeight) * 1.15);
    const float columnsY = float(double(blankY) - double(MenuItem::gameFont(u"fontMedium")->fontHeight) * 1.15);
    // Six spaces part the columns. Measuring the left text with three of them puts x = 0 in the
    // middle of the gap, whatever the two texts' widths.
    const float w = MenuItem::gameFont(u"fontMedium")->measureText(false, nullptr, 0, u"Role   ").width;
    size_t at = 3;
    for (int copy = detail ? 0 : 1; copy < 2; ++copy) {
      TextLabel* blank = labels[at];
      // Copies of one line are neighbours. At high detail the grey blank is label 3 and the white
      // one 4, the columns 5 and 6; at low detail the blank is 3 and the columns 4.
      TextLabel* columns = labels[at + size_t(detail + 1)];
      const float z = copy == 0 ? 5.0f : 0.0f;
      const UColor colour = copy == 0 ? 0x808080u : 0xFFFFFFu;
      EXPECT_EQ(blank->text, u"");
      EXPECT_EQ(blank->position, V3(0.0f, blankY, z));
      EXPECT_EQ(columns->text, u"Role      Name");
      EXPECT_EQ(columns->position, V3(-w, columnsY, z));
      EXPECT_EQ(columns->textFlags, 0x12);
      EXPECT_EQ(columns->color & 0xFFFFFFu, colour);
      EXPECT_FALSE(columns->bShadow);
      EXPECT_FALSE(blank->bShadow);
      ++at;
    }
    // Compared for exact equality, so the expected value is narrowed to float after each row just
    // as the running position is, and not once at the end.
    EXPECT_EQ(page.nextY, float(double(columnsY) - double(MenuItem::gameFont(u"fontMedium")->fontHeight) * 1.15));
  }
  // Right to left: the name stands left of the centre line, the role right of it.
  g_detail = 0;
  // The page is built after this switch, because the texts are joined and placed when a line is
  // added.
  qel->pLanguage->bRightToLeft = 1;
  ContextScrollingText page;
  page.addLine(u"Role", u"Name");
  page.addLine(u"Alone", UString());
  const std::vector<TextLabel*> labels = labelsOf(page);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text, u"Name      Role");
  // The offset is measured from the text that now stands on the left, the name, and no longer from
  // the role.
  EXPECT_EQ(labels[0]->position.x, -MenuItem::gameFont(u"fontMedium")->measureText(false, nullptr, 0, u"Name   ").width);
  // A line without a second text is neither swapped nor padded. It keeps x = 0 and has other flags
  // than a two-column row.
  EXPECT_EQ(labels[1]->text, u"Alone");
  EXPECT_EQ(labels[1]->textFlags, 4);
  EXPECT_EQ(labels[1]->position.x, 0.0f);
}

TEST_F(StartupScreensTest, TheCreditsListHasItsRowsWithTheFilledTranslatorSlotsAndTheThanksInTableOrder) {
  g_detail = 0;
  Language& language = *qel->pLanguage;
  // A reference into the loaded table and not a copy, so the texts written below are what
  // addCredits() reads.
  Language::Row& row = language.texts[size_t(language.currentLanguage)];
  const int32_t slot1 = language.keyMap.at(u"CREDITS5B1");
  const Language::Text saved[3] = {row[size_t(slot1)], row[size_t(slot1 + 1)], row[size_t(slot1 + 2)]};
  row[size_t(slot1)] = u"A";
  // The three slots are consecutive rows of the table. "--" marks an unfilled one, which must give
  // no row; the filled slot after it must still be listed, with an empty left column.
  row[size_t(slot1 + 1)] = u"--";
  row[size_t(slot1 + 2)] = u"B";
  ContextScrollingText page;
  page.addCredits();
  // The table is put back before the first assertion could leave the test. The labels keep the
  // texts they were built with.
  for (int k = 0; k < 3; ++k) row[size_t(slot1 + k)] = saved[k];

  std::vector<std::u16string> texts;
  for (TextLabel* label : labelsOf(page)) texts.push_back(label->text);
  auto text = [&](const char16_t* key) { return std::u16string(language.getText(key)); };
  auto columns = [&](const std::u16string& left, const std::u16string& right) { return left + u"      " + right; };
  // The heading's three depths give the same text three times, so these 16 labels are the heading
  // and 13 medium rows.
  const std::vector<std::u16string> head = {
      text(u"ZARNOK"),     text(u"ZARNOK"),
      text(u"ZARNOK"),     text(u"QUELVANECAPS"),
      u"",                 text(u"COPYRIGHT"),
      u"",                 columns(text(u"CREDITS1A1"), u" "),
      columns(text(u"CREDITS1A2"), u" "),
      columns(text(u"CREDITS1A3"), text(u"CREDITS1B")),
      columns(text(u"CREDITS2A"), text(u"CREDITS2B1")),
      columns(text(u"CREDITS3A"), text(u"CREDITS3B")),
      columns(text(u"CREDITS4A"), text(u"CREDITS4B")),
      columns(text(u"CREDITS5A"), u"A"),
      columns(u"", u"B"),
      columns(text(u"CREDITS10A"), text(u"CREDITS10B00"))};
  // 01 to 171 are 171 rows; 08B adds one and the absent 127 takes one away, which leaves 171.
  ASSERT_EQ(texts.size(), head.size() + 171);
  EXPECT_EQ(std::vector<std::u16string>(texts.begin(), texts.begin() + long(head.size())), head);
  // The thanks: 01 to 171 with 08B after 08, without 127.
  std::vector<std::u16string> thanks(texts.begin() + long(head.size()), texts.end());
  EXPECT_EQ(thanks.front(), columns(u"", text(u"CREDITS10B01")));
  // 01 to 08 fill the indices 0 to 7, so 08B is at index 8.
  EXPECT_EQ(thanks[8], columns(u"", text(u"CREDITS10B08B")));
  EXPECT_EQ(thanks.back(), columns(u"", text(u"CREDITS10B171")));
  EXPECT_EQ(std::count(thanks.begin(), thanks.end(), columns(u"", text(u"CREDITS10B126"))), 1);
  // 128 directly behind 126 shows that 127 is left out without a blank row in its place.
  EXPECT_EQ(std::find(thanks.begin(), thanks.end(), columns(u"", text(u"CREDITS10B126"))) + 1,
            std::find(thanks.begin(), thanks.end(), columns(u"", text(u"CREDITS10B128"))));
}

TEST_F(StartupScreensTest, TheCreditsScreenShowsTheVersionAndClosesOnceItsLastLineHasScrolledAway) {
  auto* credits = push(new ContextCredits());
  EXPECT_TRUE(credits->bCloseOnSkip && credits->bDeleteWhenDone);
  EXPECT_EQ(credits->background, static_cast<QelBase*>(root->startupBlender));
  std::vector<TextLabel*> corner;
  // This walks the screen's own children only. The crawl's labels hang below content and are not
  // met here, so a page title would be the only other label.
  for (ChildIterator it(credits); !it.bAtEnd; it.step())
    if (auto* label = dynamic_cast<TextLabel*>(it.get<QelBase>())) corner.push_back(label);
  ASSERT_EQ(corner.size(), 1u) << "no title";
  EXPECT_EQ(corner[0]->text, getVersionString() + u" 1x");
  EXPECT_EQ(corner[0]->position, V3(396.0f, -238.0f, 0.0f));
  EXPECT_EQ(corner[0]->textFlags, 0x28);
  EXPECT_EQ(corner[0]->font, MenuItem::gameFont(u"fontSmall"));
  EXPECT_EQ(credits->itemList.getChildCount(), 0) << "no BACK";

  // The last row starts 1.15 large and 181 x 1.15 medium line heights below
  // -208 and is released once above 304.
  const double travel = 512.0 + double(lineHeight(u"fontLarge")) + 181.0 * double(lineHeight(u"fontMedium"));
  const double expected = travel / 20.0;
  double t = 0.0625;  // the push's frame
  // The limit of 5 s beyond the expected time makes a screen that never closes fail the test
  // instead of hanging it. Ticking the screen directly keeps the manager from deleting it before
  // the flag is read.
  while (!credits->bCloseRequested && t < expected + 5.0) {
    tickScreen(*credits, 0.0625);
    t += 0.0625;
  }
  EXPECT_TRUE(credits->bCloseRequested);
  // 0.2 s is a little over three ticks, room for the line to pass the top, be released and the
  // screen to ask for its close on separate ticks.
  EXPECT_NEAR(t, expected, 0.2);
}

// The first frame of 0.01 s whose summed local time reaches t (or passes it, when bAfter).
int introFrameAt(double t, bool bAfter) {
  // 0.01 has no exact binary form, so the sum drifts and t / 0.01 can be a frame off. Adding up
  // the same way as the ticks do gives the same rounding.
  double time = 0.0;
  for (int frame = 1;; ++frame) {
    time += 0.01;
    if (bAfter ? time > t : time >= t) return frame;
  }
}

TEST_F(StartupScreensTest, TheIntrosEventsFireOnceEachAtTheirTimesAndItClosesAfter77Seconds) {
  ContextIntro intro;
  ScreenFade& fade = *manager().screenFade;
  // The intro is not pushed here, so the test activates it by hand. The fade it sets belongs to
  // the manager.
  intro.onActivate(true);
  EXPECT_EQ(fade.level, 1.0f);
  EXPECT_EQ(fade.target, 1.0f);
  // Lowered so that the intro's own raise at 75 s can be told from the one that activation made.
  fade.target = 0.0f;
  std::vector<std::pair<int, std::string>> events;
  std::vector<QelBase*> previous;
  int fadeFrame = 0, closeFrame = 0;
  // 7801 frames are 78.01 s, about a second more than the intro needs to close, so a late or
  // repeated event would still be recorded.
  for (int frame = 1; frame <= 7801; ++frame) {
    tickScreen(intro, 0.01);
    std::vector<QelBase*> now;
    for (ChildIterator it(&intro, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      QelBase* child = it.get<QelBase>();
      now.push_back(child);
      // A child counts as an event only in the frame it first appears; the comparison is by
      // address with the children of the frame before.
      if (std::find(previous.begin(), previous.end(), child) != previous.end()) continue;
      std::string kind = dynamic_cast<LogoItem*>(child)               ? "logo"
                         : dynamic_cast<ContextScrollingText*>(child) ? "crawl"
                         : dynamic_cast<TextLabel*>(child)             ? toUtf8(static_cast<TextLabel*>(child)->text)
                                                                       : "other";
      events.emplace_back(frame, kind);
    }
    previous = now;
    if (fade.target == 1.0f && fadeFrame == 0) fadeFrame = frame;
    if (intro.bCloseRequested && closeFrame == 0) closeFrame = frame;
    // Put back after every frame, so the intro never sees a target left over from an earlier one.
    fade.target = 0.0f;
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {introFrameAt(2.0, false), toUtf8(qel->pLanguage->getText(u"KVPRESENTS"))},
      {introFrameAt(6.0, false), "logo"},
      {introFrameAt(6.0, false), toUtf8(qel->pLanguage->getText(u"COPYRIGHT"))},
      {introFrameAt(15.0, false), "crawl"}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(fadeFrame, introFrameAt(75.0, false)) << "the fade to black at 75 s, in one frame";
  // The events fire when the time reaches their mark, but the close needs the time to be past 77,
  // hence the strict comparison.
  EXPECT_EQ(closeFrame, introFrameAt(77.0, true)) << "closing once past 77 s";
}

TEST_F(StartupScreensTest, TheIntrosTextsAndTheCrawlsRows) {
  g_detail = 0;
  ContextIntro intro;
  // Stops in the very frame that adds the crawl, before any of its lines can have been released.
  for (int frame = 1; frame <= introFrameAt(15.0, false); ++frame) tickScreen(intro, 0.01);
  std::vector<QelBase*> children;
  for (ChildIterator it(&intro, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) children.push_back(it.get<QelBase>());
  // The presentation (2 + 3 s) and the notice (6 + 4 s) have ended; the logo still runs.
  ASSERT_EQ(children.size(), 2u);
  auto* logo = dynamic_cast<LogoItem*>(children[0]);
  auto* crawl = dynamic_cast<ContextScrollingText*>(children[1]);
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(crawl, nullptr);
  // Starting at 6 s and lasting 10 s, the logo ends at 16 s, so it is still a child at 15 s.
  EXPECT_EQ(logo->total, 10.0);
  EXPECT_EQ(logo->fadeIn, 1.0);
  EXPECT_EQ(logo->fadeOut, 1.0);
  std::vector<std::u16string> texts;
  for (TextLabel* label : labelsOf(*crawl)) texts.push_back(label->text);
  // Three labels of the heading and 21 single rows, as low detail adds no grey copies.
  ASSERT_EQ(texts.size(), 3u + 21u);
  EXPECT_EQ(texts[0], qel->pLanguage->getText(u"INTRO11"));
  EXPECT_EQ(texts[3], u"");
  EXPECT_EQ(texts[4], qel->pLanguage->getText(u"INTRO21"));
  EXPECT_EQ(texts.back(), qel->pLanguage->getText(u"INTRO61"));

  // The notice and the presentation, caught in their frames.
  ContextIntro second;
  for (int frame = 1; frame <= introFrameAt(2.0, false); ++frame) tickScreen(second, 0.01);
  // In the frame of its creation a new child is the last one, so no search is needed.
  auto* presents = dynamic_cast<TextLabel*>(second.pLastChild);
  ASSERT_NE(presents, nullptr);
  EXPECT_EQ(presents->font, MenuItem::gameFont(u"fontMedium"));
  EXPECT_EQ(presents->textFlags, 0x15);
  EXPECT_FALSE(presents->bShadow);
  EXPECT_EQ(presents->duration, 3.0);
  EXPECT_EQ(presents->fadeIn, 0.5);
  EXPECT_EQ(presents->fadeOut, 0.5);
  // Goes on from the frame after the one already ticked. At 6 s the logo is added first and the
  // notice second, which makes the notice the last child.
  for (int frame = introFrameAt(2.0, false) + 1; frame <= introFrameAt(6.0, false); ++frame) tickScreen(second, 0.01);
  auto* notice = dynamic_cast<TextLabel*>(second.pLastChild);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->position, V3(0.0f, -230.0f, 0.0f));
  EXPECT_EQ(notice->font, MenuItem::gameFont(u"fontSmall"));
  EXPECT_EQ(notice->textFlags, 0x24);
  EXPECT_EQ(notice->duration, 4.0);
  EXPECT_EQ(notice->fadeIn, 1.0);
  EXPECT_EQ(notice->fadeOut, 0.5);
}

TEST_F(StartupScreensTest, AChannelLogoStandsBesideTheMakersThreeHundredUnitsApart) {
  // The picture must be registered under this name before createLogoScreen() runs, since that is
  // when the screen's children are made.
  auto* channel = new Texture(64, 32, 0);
  Loader::addResource(channel, u"channelLogo");
  Context* screen = createLogoScreen();
  ASSERT_EQ(screen->getChildCount(), 2);
  auto* maker = static_cast<FadingRenderable*>(screen->pFirstChild);
  auto* second = static_cast<FadingRenderable*>(screen->pLastChild);
  EXPECT_EQ(maker->position, V3(-150.0f, 0.0f, 0.0f));
  EXPECT_EQ(maker->scaleMode, 1);
  EXPECT_EQ(second->position, V3(150.0f, 0.0f, 0.0f));
  EXPECT_EQ(second->pSkin, channel->skins[0]);
  EXPECT_EQ(second->scaleMode, 0);
  EXPECT_EQ(second->total, 2.5);
  EXPECT_EQ(second->fadeIn, 0.25);
  EXPECT_EQ(second->fadeOut, 0.5);
  // The screen was never pushed, so no manager owns it and the test has to delete it.
  delete screen;
}

TEST_F(StartupScreensTest, SplashesLogoIntroAndMenuComeInOrderAndFireInTheLogoScreenStartsTheIntroAtZero) {
  Loader::addResource(new Texture(32, 16, 0), u"splashLogo1");
  Loader::addResource(new Texture(32, 16, 0), u"splashLogo2");
  root->initPostLoader();
  // Splash and logo screens have no type of their own to cast to. They are told apart by lifetime,
  // 3.0 against 3.5 s, and the splashes by whose first skin their picture shows.
  auto kind = [&](Context* top) -> std::string {
    if (dynamic_cast<ContextGameMainMenu*>(top)) return "menu";
    if (dynamic_cast<ContextIntro*>(top)) return "intro";
    if (top->lifetime == 3.5) return "logo";
    if (top->lifetime == 3.0 && top->pFirstChild) {
      auto* picture = static_cast<FadingRenderable*>(top->pFirstChild);
      for (int n = 1; n <= 2; ++n)
        if (static_cast<QelBase*>(picture->pSkin) ==
            static_cast<Texture*>(qel->pResourceManager->find(false, formatString(u"splashLogo%d", n)))->skins[0])
          return "splash" + std::to_string(n);
    }
    return "other";
  };
  // Frames of 1/16 s: the tops in order, with the frame each came on top.
  std::vector<std::pair<std::string, int>> tops;
  Context* last = nullptr;
  for (int frame = 1; frame <= 200 && tops.size() < 4; ++frame) {
    // The loop's counter hides the fixture's frame(), so the call needs this->.
    this->frame();
    Context* top = manager().topContext;
    if (top != last) tops.emplace_back(kind(top), frame);
    last = top;
  }
  // A splash lasts 3 s (its 48th frame is past 3.0), the logo 3.5 s.
  const std::vector<std::pair<std::string, int>> expected = {
      {"splash1", 1}, {"splash2", 50}, {"logo", 99}, {"intro", 156}};
  // Each screen stays for its lifetime in frames and one more: 1 + 49 = 50 and 50 + 49 = 99 for
  // the splashes, 99 + 57 = 156 for the logo.
  EXPECT_EQ(tops, expected);

  // Again, skipping the logo screen with fire: the intro starts at 0.
  ContextManager& m = manager();
  while (Context* top = m.getTop()) {
    // The qualified name picks BasicLink's plain unlinking, whatever the manager's class does
    // under the same name.
    m.BasicLink::removeChild(top);
    // Only screens marked this way are the manager's to delete; another may belong to someone else
    // and is just unlinked.
    if (top->bDeleteWhenDone) delete top;
  }
  // Both pointers may still name a screen deleted above, so they are cleared before the next frame
  // can use them.
  m.activeContext = m.topContext = nullptr;
  root->initPostLoader();
  while (manager().topContext == nullptr || manager().topContext->lifetime != 3.5) frame();
  frames(10);
  press(0x39);
  frame();
  auto* intro = dynamic_cast<ContextIntro*>(manager().topContext);
  ASSERT_NE(intro, nullptr);
  // The intro waited below both splashes and ten frames of the logo. Had its clock run there, it
  // would show far more than two steps.
  EXPECT_LE(intro->localTime, 2 * kStep) << "its clock did not run while it was covered";
}

} // namespace

}  // namespace StartupScreensTest
