// The in-game HUD of a solo session's client over the program's own data:
// the heat bars, the rolling score, the overheat beep, the bonus notices, the
// destruction meter, the side and touch points by firing method, the
// scoreboard's names and column, nothing on the server, every readout inside
// its panel at every value, the tips' and the overheat warning's font; then its
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/ResourceManager.h"
#include "fonts/EffectGroup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLine.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "HudPainter.h"
#include "SkinContrast.h"
#include "game/ProgramDataFixture.h"
#include "ingame/ContextHud.h"
#include "ingame/HudElement.h"
#include "ingame/ProgressBar.h"
#include "input/QelInput.h"
#include "language/ResourceManifest.h"
#include "language/Language.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "weapons/Weapon.h"
#include "world/FloatingTextLabel.h"
#include "world/GameServices.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ServicesOverride.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/PlayerInfo.h"

namespace ContextHudTest {

namespace {

constexpr double kStep = 1.0 / 60;

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

// A rectangle in screen units, y up.
struct Box {
  float left, bottom, right, top;
  bool contains(const Box& o) const { return o.left >= left && o.right <= right && o.bottom >= bottom && o.top <= top; }
  bool overlaps(const Box& o) const { return o.left < right && left < o.right && o.bottom < top && bottom < o.top; }
  Box inset(float d) const { return {left + d, bottom + d, right - d, top - d}; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.bottom << ") - (" << b.right << ", " << b.top << ")";
}
const Box kScreen{-float(kLogicalScreenWidth / 2), -float(kLogicalScreenHeight / 2), float(kLogicalScreenWidth / 2),
                  float(kLogicalScreenHeight / 2)};

// What a skin covers when drawn at a place with an x scale: its rectangle
// around its centre, moved so that its origin lies at the place.
Box skinBox(const char16_t* name, V3 at, float scaleX) {
  auto* skin = dynamic_cast<Skin*>(qel->pResourceManager->find(false, name));
  if (!skin) {
    ADD_FAILURE() << "no skin " << toUtf8(name);
    return {};
  }
  const float x0 = at.x + scaleX * (skin->centre.x - skin->width / 2 - skin->origin.x);
  const float x1 = at.x + scaleX * (skin->centre.x + skin->width / 2 - skin->origin.x);
  const float y0 = at.y + skin->centre.y - skin->height / 2 - skin->origin.y;
  return {std::min(x0, x1), y0, std::max(x0, x1), y0 + skin->height};
}

// Where a readout's ink can lie: its measured width placed by its flags, from
// the top of the capitals to the bottom of the cell.
Box textBox(const ContextHud::Readout& r) {
  FontQuad& f = *r.font;
  const float width = f.measureText(false, nullptr, r.flags, r.text).width;
  float left = r.at.x, top = r.at.y;
  if (r.flags & FontQuad::FLAG_CENTRED) left -= std::trunc(width / 2);
  if (r.flags & FontQuad::FLAG_RIGHT) left -= width;
  if (r.flags & FontQuad::FLAG_MIDDLE_OF_CELL) top += float(f.fontHeight / 2);
  if (r.flags & FontQuad::FLAG_BOTTOM_OF_CELL) top += float(f.fontHeight);
  if (r.flags & FontQuad::FLAG_MIDDLE_OF_CAPITALS) top += float((f.fontUppercaseLine + f.fontBaseline) / 2);
  if (r.flags & FontQuad::FLAG_BASELINE) top += float(f.fontBaseline);
  return {left, top - float(f.fontHeight), left + width, top - float(f.fontUppercaseLine)};
}

// A screen box in the pixels of a panel's picture drawn at the panel box (x
// right, y down from its top-left corner), mirrored or not.
struct PixelRect {
  float left, top, right, bottom;
};
PixelRect inPicture(const Box& b, const Box& panel, bool bMirrored) {
  const float x0 = bMirrored ? panel.right - b.right : b.left - panel.left;
  const float x1 = bMirrored ? panel.right - b.left : b.right - panel.left;
  return {x0, panel.top - b.top, x1, panel.top - b.bottom};
}

// The manifest's text rows: where the data generator holds the text colours
// on the HUD's pictures to their contrast.
const std::vector<SkinContrast::Row>& textRows() {
  static const std::vector<SkinContrast::Row> rows = [] {
    std::ifstream in(std::string(ZK5_SOURCE_DATA) + "/resources.manifest", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ResourceManifest manifest;
    UString error;
    EXPECT_TRUE(manifest.parse(text, error)) << toUtf8(error);
    std::vector<SkinContrast::Row> out;
    std::string problem;
    EXPECT_TRUE(SkinContrast::readRows(text, manifest, out, problem)) << problem;
    return out;
  }();
  return rows;
}

// Whether a text row of the "hud" sheet's skin in the colour covers the rectangle.
bool contrastChecked(int skin, UColor colour, const PixelRect& r) {
  for (const SkinContrast::Row& row : textRows())
    if (row.sheet == "hud" && row.skin == skin && row.colour == colour && r.left >= float(row.left) &&
        r.top >= float(row.top) && r.right <= float(row.left + row.width) && r.bottom <= float(row.top + row.height))
      return true;
  return false;
}

std::vector<HudElement*> noticesOf(ContextHud& hud) {
  std::vector<HudElement*> out;
  for (ChildIterator it(&hud.bonusNotices); !it.bAtEnd; it.step()) out.push_back(it.get<HudElement>());
  return out;
}

// A session of the game type over the program's data, its ships in play.
class HudSession : public programdata::ProgramDataTest {
 protected:
  void startSession(int32_t gameType, int clients = 1) {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = gameType, .clients = clients, .timeStep = kStep});
    h->profile().startChapter = 1;
    h->start();
    ASSERT_FALSE(h->runFrames(20)) << h->firstDifference.describe();
    ASSERT_TRUE(runUntilShipsInPlay(*h)) << h->firstDifference.describe();
  }
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  ContextHud& hud(int client = 0) { return static_cast<ContextHud&>(*h->clientRoot(client)->getGameWorld()->contextHud); }
  ContextHud& serverHud() { return static_cast<ContextHud&>(*h->serverRoot()->getGameWorld()->contextHud); }
  PlayerInfo& me(int client = 0) {
    return *h->clientRoot(client)->findPlayerInfoByHost(h->clientRole(client).hostUID);
  }
  PlayerObject& myShip() { return *PlayerObject::of(&me()); }
  // The client's HUD alone ticks for that many frames.
  void tickHud(int frames, double step = kStep) {
    h->asClient(0, [&] {
      for (int i = 0; i < frames; ++i) {
        hudTime += step;
        hud().tickContents(hudTime, step);
      }
    });
  }

  std::unique_ptr<GameSessionHarness> h;
  double hudTime = 100.0;
};

TEST_F(HudSession, TheHeatBarsFollowTheGaugeAndTurnGreyWhileOverheated) {
  startSession(0);
  ContextHud& shown = hud();
  for (const auto& bar : shown.heatBars) ASSERT_NE(bar, nullptr);
  const struct {
    float g;
    bool bOverheated;
    float bars[5];
  } cases[] = {
      {1.0f, false, {0, 0, 0, 0, 0}},
      {0.04f, false, {1.0f, float(0.86 / 0.87), float(0.76 / 0.78), float(0.66 / 0.69), float(0.56 / 0.60)}},
      {0.5f, false, {float(0.5 / 0.96), float(0.4 / 0.87), float(0.3 / 0.78), float(0.2 / 0.69), float(0.1 / 0.60)}},
      {0.0f, true, {1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    myShip().heat = c.g;
    myShip().bOverheated = c.bOverheated;
    tickHud(1);
    for (int k = 0; k < ContextHud::HEAT_BARS; ++k) {
      EXPECT_NEAR(shown.heatBars[size_t(k)]->value, c.bars[k], 1e-6) << c.g << " bar " << k;
      EXPECT_EQ(shown.heatBars[size_t(k)]->color, c.bOverheated ? ContextHud::OVERHEATED_BAR_COLOUR : 0xFFFFFFFFu)
          << c.g;
    }
  }
}

TEST_F(HudSession, TheScoreRollsUpInEightTenthsAndNeverShowsMoreThanTheScore) {
  startSession(0);
  tickHud(60);
  me().score = 5000;
  int frames = 0;
  while (hud().shownScore(me()) < 5000 && frames < 100) {
    tickHud(1);
    ++frames;
    EXPECT_LE(hud().shownScore(me()), 5000);
  }
  // 0.8 s at the 60th of a second, give or take the frame that reaches it.
  EXPECT_NEAR(frames, 48, 1);
  tickHud(60);
  EXPECT_EQ(hud().shownScore(me()), 5000) << "the target lies 3 beyond the score";
  EXPECT_EQ(hud().rollingScore.to, 5003.0f);

  // Near the top of the int range the target does not overflow.
  me().score = INT32_MAX;
  tickHud(120);
  EXPECT_EQ(hud().rollingScore.to, float(double(INT32_MAX) + 3.0));
  EXPECT_EQ(hud().shownScore(me()), INT32_MAX);
}

TEST_F(HudSession, TheOverheatBeepSoundsBelowFifteenHundredthsAndRearmsAboveThreeTenths) {
  startSession(0);
  int beeps = 0;
  for (float g : {0.5f, 0.14f, 0.1f, 0.2f, 0.05f, 0.31f, 0.12f, 0.13f}) {
    const bool bArmed = hud().bOverheatBeepArmed;
    myShip().heat = g;
    tickHud(1);
    if (bArmed && !hud().bOverheatBeepArmed) ++beeps;
    if (g < 0.15f) {
      EXPECT_FALSE(hud().bOverheatBeepArmed) << g;
    }
  }
  EXPECT_EQ(beeps, 2);
}

TEST_F(HudSession, ASixthNoticeWaitsUntilTheFirstHasScrolledAway) {
  startSession(0);
  ContextHud& shown = hud();
  h->asClient(0, [&] {
    for (int i = 0; i < 6; ++i) shown.addNotice(formatString(u"title %d", i), u"sub", 0xFF00FF00u);
  });
  std::vector<HudElement*> notices = noticesOf(shown);
  ASSERT_EQ(notices.size(), 6u);
  tickHud(1);
  // The plates stack 30 apart below the top panel, each clear of the next.
  const Box top = skinBox(u"hud:0", shown.topPanelAt(), -float(shown.side));
  for (int i = 0; i < 5; ++i) {
    EXPECT_GT(notices[size_t(i)]->timeInState, 0.0) << i;
    EXPECT_EQ(notices[size_t(i)]->base.x, float(kLogicalScreenWidth * shown.side / 2)) << i;
    EXPECT_EQ(notices[size_t(i)]->base.y, notices[0]->base.y - 30.0f * float(i)) << i;
    EXPECT_EQ(notices[size_t(i)]->side, shown.side);
  }
  const Box plate = skinBox(u"hud:3", notices[0]->base, -float(shown.side));
  EXPECT_LE(plate.top, top.bottom) << "the first notice below the top panel";
  EXPECT_LE(plate.top - plate.bottom, 30.0f) << "plates 30 apart do not overlap";
  EXPECT_EQ(notices[5]->timeInState, 0.0) << "not ticked, so not drawn";
  // One second shown, then a second of scrolling at 30 units a second.
  tickHud(110);
  EXPECT_EQ(noticesOf(shown).size(), 6u);
  EXPECT_EQ(notices[5]->timeInState, 0.0);
  tickHud(15);
  ASSERT_EQ(noticesOf(shown).size(), 5u);
  EXPECT_EQ(noticesOf(shown).front(), notices[1]);
  EXPECT_GT(notices[5]->timeInState, 0.0);
}

TEST_F(HudSession, TheDestructionMeterShowsAQuarterSecondsDamageAndFallsBack) {
  startSession(0);
  ContextHud& shown = hud();
  h->clientRoot(0)->getGameWorld()->unlockables[14] = true;
  me().damageDealt = 2000;
  tickHud(1);
  EXPECT_EQ(me().damageDealt, 0) << "the HUD empties the accumulator";
  EXPECT_EQ(shown.destructionLevel.value, 1.0f);
  // The arrow glyph points at the gauge.
  EXPECT_EQ(shown.destructionLabel.text, shown.side < 0 ? UString(u"\x04" u"8000") : UString(u"8000\x03"));
  EXPECT_EQ(shown.destructionLabel.color, 0xFF00FFFFu);
  // After a quarter second the record is gone and the level falls at 4 a
  // second to the gauge's floor.
  tickHud(8);
  EXPECT_GT(shown.destructionLevel.value, 0.5f);
  tickHud(22);
  EXPECT_TRUE(shown.destructionLabel.text.empty());
  EXPECT_FLOAT_EQ(shown.destructionLevel.value, 0.025f);
}

TEST_F(HudSession, NothingIsTickedOnTheServerOrWithoutALocalPlayer) {
  startSession(0);
  h->serverRoot()->findPlayerInfoByHost(h->clientRole(0).hostUID)->score = 5000;
  ContextHud& onServer = serverHud();
  h->asServer([&] {
    onServer.addNotice(u"a", u"b", 0xFFFFFFFFu);
    onServer.tickContents(1.0, 1.0);
    onServer.tickContents(2.0, 1.0);
  });
  EXPECT_EQ(onServer.rollingScore.to, 0.0f);
  EXPECT_EQ(noticesOf(onServer).front()->timeInState, 0.0);

  // A client whose session has no record of its own.
  PlayerListOverride noPlayers(nullptr);
  h->asClient(0, [&] {
    EXPECT_EQ(ContextHud::localPlayer(), nullptr);
    hud().addNotice(u"a", u"b", 0xFFFFFFFFu);
    hud().tickContents(1.0, 1.0);
  });
  EXPECT_EQ(noticesOf(hud()).back()->timeInState, 0.0);
}

// The side and the touch points by the game type, the firing method and the
// secondary flag of the role that builds the HUD.
struct FiringMethodOverride : ServicesOverride {
  InputSettings inputSettings() override {
    InputSettings s = GameServices::inputSettings();
    s.firingMethod = firingMethod;
    return s;
  }
  int32_t firingMethod = 0;
};

TEST_F(HudSession, TheSideAndTheTouchPointsFollowTheFiringMethod) {
  startSession(0);
  const struct {
    int32_t gameType, firingMethod;
    bool bSecond;
    int32_t side, margin;
  } cases[] = {
      {0, 0, false, -1, 30}, {0, 1, false, 1, 30}, {0, 2, false, -1, 30}, {2, 1, false, 1, 30},
      {1, 2, false, 1, 60},  {1, 1, false, -1, 60}, {1, 0, true, 1, 60},
  };
  FiringMethodOverride firing;
  NetRole& role = h->clientRole(0);
  const int32_t keptType = role.gameType;
  const bool keptSecond = role.bSecondLocalClient;
  for (const auto& c : cases) {
    firing.firingMethod = c.firingMethod;
    role.gameType = c.gameType;
    role.bSecondLocalClient = c.bSecond;
    h->asClient(0, [&] {
      ContextHud built;
      EXPECT_EQ(built.side, c.side) << c.gameType << " " << c.firingMethod;
      const float s = float(c.side);
      EXPECT_EQ(ContextHud::touchPointA, V3(-200.0f * s, float(240 - c.margin), 0.0f)) << c.gameType;
      EXPECT_EQ(ContextHud::touchPointB, V3(-370.0f * s, float(240 - c.margin), 0.0f)) << c.gameType;
      EXPECT_EQ(ContextHud::touchPointC, V3(-370.0f * s, float(c.margin - 240), 0.0f)) << c.gameType;
      EXPECT_EQ(built.getTouchPoint(HudScreen::TOUCH_BUTTON_FIRE), ContextHud::touchPointC);
    });
  }
  role.gameType = keptType;
  role.bSecondLocalClient = keptSecond;
}

// The counts and the score that the bottom and top panels show.
struct PanelValues {
  int32_t score, lives, missiles, power, food;
  float heat;
};

// A HUD built on a side (by the firing method) with the values, its score
// rolled up to them.
class HudPanels : public HudSession {
 protected:
  std::unique_ptr<ContextHud> builtOnSide(int32_t side) {
    firing.firingMethod = side == 1 ? 1 : 0;
    std::unique_ptr<ContextHud> built;
    h->asClient(0, [&] { built = std::make_unique<ContextHud>(); });
    EXPECT_EQ(built->side, side);
    return built;
  }
  void show(ContextHud& shown, const PanelValues& v) {
    me().score = v.score;
    me().lives = v.lives;
    me().missiles = v.missiles;
    me().food = v.food;
    myShip().heat = v.heat;
    myShip().bOverheated = v.heat <= 0.0f;
    auto* weapon = dynamic_cast<Weapon*>(myShip().getWeapon());
    ASSERT_NE(weapon, nullptr);
    weapon->powerLevel = v.power;
    h->asClient(0, [&] {
      for (int i = 0; i < 70; ++i) {
        hudTime += kStep;
        // The screen's clock, as its own tick keeps it.
        shown.localTime = hudTime;
        shown.tickContents(hudTime, kStep);
      }
    });
  }
  FiringMethodOverride firing;
};

TEST_F(HudPanels, EveryReadoutStaysInsideItsPanelAndOnScreenAtEveryValue) {
  startSession(0);
  const int32_t scores[] = {0, 85600, 6965870, 999999999};
  const char16_t* const shownScores[] = {u"0", u"85,600", u"6,965,870", u"999,999,999"};
  // Lives, missiles, weapon power and food: none, one digit, the most a count reaches in play.
  const int32_t counts[][4] = {{0, 0, 0, 0}, {9, 9, 5, 9}, {99, 999, 20, 99}};
  for (int32_t side : {-1, 1}) {
    std::unique_ptr<ContextHud> built = builtOnSide(side);
    ContextHud& shown = *built;
    const Box top = skinBox(u"hud:0", shown.topPanelAt(), -float(side));
    const Box bottom = skinBox(shown.bottomPanelName(), shown.bottomPanelAt(), 1.0f);
    EXPECT_TRUE(kScreen.contains(top)) << top;
    EXPECT_TRUE(kScreen.contains(bottom)) << bottom;
    // The heat gauge's layers, each at its full length, inside the top
    // panel's trough but for a pixel each way.
    const bool bTopMirrored = side == 1;
    for (const auto& bar : shown.heatBars) {
      ASSERT_NE(bar, nullptr);
      const Skin& fill = *bar->pSheet->skins[size_t(bar->fillSkinIndex)];
      const Box gauge{bar->position.x - fill.width / 2, bar->position.y - fill.height / 2,
                      bar->position.x + fill.width / 2, bar->position.y + fill.height / 2};
      EXPECT_TRUE(top.inset(2.0f).contains(gauge)) << "side " << side << " gauge " << gauge << " in " << top;
      const PixelRect at = inPicture(gauge, top, bTopMirrored);
      EXPECT_EQ(at.left, float(HudPainter::kTroughLeft + 1)) << "side " << side;
      EXPECT_EQ(at.right, float(HudPainter::kTroughLeft + HudPainter::kTroughWidth - 1)) << "side " << side;
      EXPECT_EQ(at.top, float(HudPainter::kTroughTop + 1)) << "side " << side;
      EXPECT_EQ(at.bottom, float(HudPainter::kTroughTop + HudPainter::kTroughHeight - 1)) << "side " << side;
    }
    for (size_t k = 0; k < std::size(scores); ++k)
      for (const auto& c : counts) {
        show(shown, {scores[k], c[0], c[1], c[2], c[3], 0.5f});
        const std::array<ContextHud::Readout, 5> readouts = shown.readouts(me());
        SCOPED_TRACE(testing::Message() << "side " << side << ", score " << scores[k] << ", lives " << c[0]);
        EXPECT_EQ(readouts[0].text, shownScores[k]) << "the whole score";
        std::vector<Box> inked;
        for (size_t i = 0; i < readouts.size(); ++i) {
          if (i > 0) {
            EXPECT_EQ(readouts[i].text, formatString(u"%d", c[i - 1]));
          }
          ASSERT_NE(readouts[i].font, nullptr);
          const Box text = textBox(readouts[i]);
          const Box& panel = i == 0 ? top : bottom;
          EXPECT_TRUE(panel.inset(2.0f).contains(text)) << toUtf8(readouts[i].text) << " " << text << " in " << panel;
          // Where the data generator holds the readout's colour to 4.5:1 on the picture.
          const int skin = i == 0 ? 0 : (side == -1 ? 1 : 2);
          EXPECT_TRUE(contrastChecked(skin, readouts[i].colour, inPicture(text, panel, i == 0 && bTopMirrored)))
              << toUtf8(readouts[i].text);
          for (const Box& other : inked) EXPECT_FALSE(other.overlaps(text)) << toUtf8(readouts[i].text);
          inked.push_back(text);
        }
        // Each count's icon on the bottom panel, clear of every text.
        for (int32_t i = 0; i < ContextHud::COUNTS; ++i) {
          const Box icon = skinBox(formatString(u"hud:%d", 4 + i).c_str(), shown.iconAt(i), 1.0f);
          EXPECT_TRUE(bottom.inset(2.0f).contains(icon)) << "icon " << i << " " << icon;
          for (const Box& text : inked) EXPECT_FALSE(icon.overlaps(text)) << "icon " << i;
        }
      }
  }
}

// Readouts from the smallest values to the largest, on both sides, with a
// cool, a warm, a hot and an overheated gauge; the left one with the tips
// board's movement hint.
TEST_F(HudPanels, PicturesOfThePanelsFromTheSmallestValuesToTheLargest) {
  startSession(0);
  GameWorld* gc = h->clientRoot(0)->getGameWorld();
  ASSERT_TRUE(h->runUntil([&] { return gc->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 1200))
      << h->firstDifference.describe();
  qel->pQelInput->setInputMode(QelInput::INPUT_MOUSE);
  const struct {
    const char* golden;
    int32_t side;
    PanelValues values;
    bool bHint;
  } scenes[] = {
      {"hud_score_0_left", -1, {0, 0, 0, 0, 0, 1.0f}, false},
      {"hud_score_85600_right", 1, {85600, 9, 9, 5, 9, 0.6f}, false},
      {"hud_score_6965870_left", -1, {6965870, 99, 12, 10, 42, 0.2f}, true},
      {"hud_score_999999999_right", 1, {999999999, 99, 999, 20, 99, 0.0f}, false},
  };
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.golden);
    std::unique_ptr<ContextHud> built = builtOnSide(scene.side);
    built->localTime = hudTime;
    if (scene.bHint)
      h->asClient(0, [&] {
        built->showMessage(3, formatString(qelCore->pLanguage->getText(u"TIPFLYAROUND"), u"W", u"A", u"S", u"D"), 10.0);
      });
    show(*built, scene.values);
    h->asClient(0, [&] { EXPECT_TRUE(matchesGolden(goldenFolder(), scene.golden, picture(*built, 0xFF203048u))); });
  }
}

// Over the brightest play field (white), the tips' text reads at 4.5:1 or
// better on the black laid behind it: every pixel along the plate's inner
// edge, above the first line's capitals, against white and yellow text.
TEST_F(HudPanels, TheTipsReadAtFourAndAHalfToOneOverAWhitePlayField) {
  startSession(0);
  qel->pQelInput->setInputMode(QelInput::INPUT_MOUSE);
  std::unique_ptr<ContextHud> built = builtOnSide(-1);
  const UString hint = u"Use your mouse or keyboard (\x1E{ffff00}W\x1E{000001}) to fly around.";
  built->localTime = hudTime;
  h->asClient(0, [&] { built->showMessage(3, hint, 10.0); });
  show(*built, {0, 3, 0, 0, 0, 1.0f});
  TgaImage shot;
  h->asClient(0, [&] { shot = picture(*built, 0xFFFFFFFFu); });
  const EffectGroup& board = *built->messengers[3].area;
  const TextLine block(board.pFont, hint, board.wrapWidth, 1.25f * float(board.pFont->fontHeight));
  ASSERT_GT(block.height, float(board.pFont->fontHeight)) << "two lines or more";
  // The first line's capitals start below its cell's top: the row above them.
  const int row = kLogicalScreenHeight / 2 - int(board.textPosition.y + block.height) + board.pFont->fontUppercaseLine / 2;
  const int left = kLogicalScreenWidth / 2 - int(block.width / 2) + 2, right = kLogicalScreenWidth / 2 + int(block.width / 2) - 2;
  double lowest = 99.0;
  for (int x = left; x <= right; ++x) {
    const uint32_t under = shot.pixels[size_t(row) * shot.width + size_t(x)];
    lowest = std::min({lowest, SkinContrast::contrast(0xFFFFFFFFu, under), SkinContrast::contrast(0xFFFFFF00u, under)});
  }
  EXPECT_GE(lowest, 4.5) << "row " << row << " from " << left << " to " << right;
}

// The tips board and the overheat warning read as the menu buttons do: in
// their font (at 800 x 480 the menus use the medium font).
TEST_F(HudSession, TheTipsAndTheOverheatWarningAreInTheMenuButtonsFont) {
  startSession(0);
  FontQuad* menuFont = GameServices::get().gameFont(u"fontMedium");
  ASSERT_NE(menuFont, nullptr);
  h->asClient(0, [&] { hud().showMessage(3, u"Use your mouse or keyboard to fly around.", 3.0); });
  ASSERT_NE(hud().messengers[3].area, nullptr);
  EXPECT_EQ(hud().messengers[3].area->pFont, menuFont);
  // The board wraps between the bottom panels.
  const Box bottom = skinBox(hud().bottomPanelName(), hud().bottomPanelAt(), 1.0f);
  EXPECT_LE(hud().messengers[3].area->wrapWidth / 2, std::min(std::fabs(bottom.left), std::fabs(bottom.right)));

  GameWorld* gc = h->clientRoot(0)->getGameWorld();
  ASSERT_NE(gc->effectLayer, nullptr);
  h->asClient(0, [&] { myShip().local_setOverheated(true); });
  FloatingTextLabel* warning = nullptr;
  for (ChildIterator it(gc->effectLayer); !it.bAtEnd; it.step())
    if (auto* label = dynamic_cast<FloatingTextLabel*>(it.get<QelBase>())) warning = label;
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(toUtf8(warning->text), "OVERHEAT!");
  EXPECT_GE(warning->font->fontBaseline - warning->font->fontUppercaseLine,
            menuFont->fontBaseline - menuFont->fontUppercaseLine) << "capitals as tall as the menu buttons'";
}

TEST_F(HudSession, TheScoreboardCutsLongNamesAndTurnsItsColumnEveryThreeSeconds) {
  startSession(0);
  FontQuad* font = root->fontSmall;
  for (uint32_t flags : {0x03u, 0x203u}) {
    const auto width = [&](const UString& text) { return font->measureText(false, nullptr, flags, text).width; };
    for (const UString& name : {UString(), UString(u"Ann"), UString(u"Bartholomew Montgomery-Smythe the Third")}) {
      const UString cut = ContextHud::cutName(font, flags, name);
      if (width(name) <= 128.0f) {
        EXPECT_EQ(cut, name) << flags;
        continue;
      }
      ASSERT_GE(cut.size(), 3u);
      ASSERT_EQ(cut.substr(cut.size() - 3), u"...") << flags;
      const UString start = cut.substr(0, cut.size() - 3);
      EXPECT_EQ(name.substr(0, start.size()), start);
      EXPECT_LE(width(start), 128.0f) << flags;
      EXPECT_GT(width(name.substr(0, start.size() + 1)), 128.0f) << "the longest start that fits, " << flags;
    }
  }
  for (const auto& [time, column] : {std::pair{0.5, 0}, {3.0, 1}, {5.9, 1}, {6.0, 2}, {9.1, 0}, {31.0, 1}}) {
    h->asClient(0, [&] { hud().tickContents(time, kStep); });
    EXPECT_EQ(hud().column, column) << time;
  }
}

TEST_F(HudSession, PictureOfTheSoloHud) {
  startSession(0);
  ContextHud& shown = hud();
  GameWorld* gc = h->clientRoot(0)->getGameWorld();
  ASSERT_TRUE(h->runUntil([&] { return gc->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 1200))
      << h->firstDifference.describe();
  me().score = 123456;
  me().lives = 3;
  me().missiles = 2;
  me().food = 17;
  myShip().heat = 0.45f;
  h->asClient(0, [&] {
    shown.addNotice(u"Extra missile!", u"", 0xFF00C0FFu);
    shown.addNotice(u"Multi-kill", u"2,500", 0xFFFF8000u);
  });
  tickHud(90);
  // A third of the wave's enemies' health dealt, the bar shown in play.
  gc->waveStats.enemyHealthSpawned = 300;
  gc->waveStats.enemyDamageDealt = 100;
  gc->unlockables[GameWorld::UNLOCKABLE_PROGRESS_INDICATOR] = true;
  tickHud(1);
  ASSERT_EQ(gc->state, GameWorld::GAMESTATE_WAVE_PLAY);
  EXPECT_EQ(shown.shownScore(me()), 123456);
  // The mouse's mode: no touch buttons.
  qel->pQelInput->setInputMode(QelInput::INPUT_MOUSE);
  h->asClient(0, [&] { EXPECT_TRUE(matchesGolden(goldenFolder(), "hud_solo", picture(shown, 0xFF203048u))); });
}

TEST_F(HudSession, PictureOfTheScoreboardOfThreeLanPlayers) {
  startSession(2, 3);
  const char16_t* names[] = {u"Ann", u"Bartholomew Montgomery-Smythe the Third", u"Cy"};
  const uint32_t paints[] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4080FFu};
  int i = 0;
  for (ChildIterator it(h->clientRoot(0)->getPlayerInfoList()); !it.bAtEnd; it.step(), ++i) {
    auto* player = it.get<PlayerInfo>();
    player->name = names[i];
    player->score = 1000 * (i + 1);
    player->lives = 3 - i;
    player->shipPaintColour = paints[i];
  }
  tickHud(60);
  qel->pQelInput->setInputMode(QelInput::INPUT_MOUSE);
  h->asClient(0, [&] { EXPECT_TRUE(matchesGolden(goldenFolder(), "hud_scoreboard", picture(hud(), 0xFF203048u))); });
}

}  // namespace

}  // namespace ContextHudTest
