// The in-game HUD of a solo session's client over the program's own data:
// the heat bars, the rolling score, the overheat beep, the bonus notices, the
// destruction meter, the side and touch points by firing method, the
// scoreboard's names and column, and nothing on the server; then its pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "fonts/FontQuad.h"
#include "game/ProgramDataFixture.h"
#include "ingame/ContextHud.h"
#include "ingame/HudElement.h"
#include "ingame/ProgressBar.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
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
  for (int i = 0; i < 5; ++i) {
    EXPECT_GT(notices[size_t(i)]->timeInState, 0.0) << i;
    EXPECT_EQ(notices[size_t(i)]->base.x, float(kLogicalScreenWidth * shown.side / 2)) << i;
    EXPECT_EQ(notices[size_t(i)]->base.y, float(kLogicalScreenHeight / 2 - 50 - 30 * i)) << i;
    EXPECT_EQ(notices[size_t(i)]->side, shown.side);
  }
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
