// The game root: its start-up phases build the screen stack in the order the
// player sees it, the settings reach the engine, and the helpers' tables.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/QelAudio.h"
#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/FadingRenderable.h"
#include "gfx/BlendCamera.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "menus/ContextStartupBlender.h"
#include "object/QelBase.h"
#include "plat/Audio.h"
#include "session/ContextGameMainMenu.h"
#include "session/ContextIntro.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "game/LoaderFixture.h"

namespace GlobalTest {

namespace {

// Drives the game root through its start-up and checks the objects and numbers that come out. The
// start-up tests share one path: initPreLoader() puts up the loader, a test registers the splash
// textures it wants, and load() ticks until the remaining screens are stacked above the loader.
// The settings tests write root->gameConfiguration, then either push it out with
// applySoundSettings() or read it back through EffectHooks. The helper functions are checked
// against small tables of inputs and results, with angles written in degrees and converted to
// radians.
constexpr float kPi = 3.14159265358979f;
float degrees(float d) { return d * kPi / 180.0f; }

// load() needs initPreLoader() to have run, since it reads the loader's step counter. It stops
// after the tick that brings the counter to STEP_COUNT, and the other screens exist only from then
// on.
class GlobalTest : public loadertest::LoaderFixture {
 protected:
  // The loading screen's slices until it has run its last step.
  void load() {
    while (loader()->currentStep < Loader::STEP_COUNT) tick();
  }
  // The stack from the bottom, by kind.
  std::vector<std::string> stack() const {
    std::vector<std::string> kinds;
    // The sibling list runs from the bottom screen to the top one, so the names come out in
    // stacking order and pLastChild is the screen the player sees first.
    for (BasicLink* s = root->contextManager->pFirstChild; s; s = s->pNext) {
      if (dynamic_cast<Loader*>(s)) kinds.push_back("loader");
      else if (dynamic_cast<ContextGameMainMenu*>(s)) kinds.push_back("menu");
      else if (dynamic_cast<ContextIntro*>(s)) kinds.push_back("intro");
      else kinds.push_back(formatLifetime(static_cast<Context*>(s)->lifetime));
    }
    return kinds;
  }
  // Plain contexts have no class of their own to test for, so their lifetime tells them apart.
  // Comparing doubles with == works here because 3.5 is exact in binary. A context with another
  // lifetime counts as a splash.
  static std::string formatLifetime(double lifetime) { return lifetime == 3.5 ? "logo" : "splash"; }

};

TEST_F(GlobalTest, TheStartUpPhasesStackLoaderMenuIntroLogoAndTheSplashesHighestFirst) {
  root->initPreLoader();
  EXPECT_EQ(stack(), (std::vector<std::string>{"loader"}));
  EXPECT_NE(root->resourceHolder, nullptr);
  EXPECT_NE(root->contextManager->screenFade, nullptr);
  EXPECT_NE(root->contextManager->menuMousePointer, nullptr);

  // Only splash logos 2 and 5 are there: 5 lies lower, so 2 shows first.
  Texture logo2(16, 8, 0), logo5(16, 8, 0);
  // Both textures must be registered before load(), because the splash screens are built during
  // the loader's last step.
  qel->pResourceManager->addResource(&logo2, u"splashLogo2");
  qel->pResourceManager->addResource(&logo5, u"splashLogo5");
  load();  // the loader's last step runs the second phase
  EXPECT_EQ(stack(), (std::vector<std::string>{"loader", "menu", "intro", "logo", "splash", "splash"}));
  auto* top = static_cast<Context*>(root->contextManager->pLastChild);
  EXPECT_TRUE(top->bCloseOnSkip && top->bDeleteWhenDone && !top->bShowMousePointer);
  EXPECT_EQ(top->lifetime, 3.0);
  EXPECT_EQ(top->clearColour, 0xff000000u);
  EXPECT_TRUE(static_cast<Context*>(root->contextManager->pFirstChild)->bCloseRequested)
      << "the loader asks to close and waits under the menu";
  // Third from the bottom, after the loader and the menu. The static_cast checks nothing itself
  // and relies on the order compared above.
  auto* intro = static_cast<ContextIntro*>(root->contextManager->pFirstChild->pNext->pNext);
  EXPECT_EQ(intro->background, static_cast<QelBase*>(root->startupBlender));
  EXPECT_NE(dynamic_cast<BlendCamera*>(root->startupBlender->camera), nullptr)
      << "the backdrop is a blend screen with a gliding camera";
  EXPECT_TRUE(intro->bStartupIntro);
}

TEST_F(GlobalTest, ASplashScreenFadesItsLogoInAndOut) {
  root->initPreLoader();
  Texture logo(32, 16, 0);
  qel->pResourceManager->addResource(&logo, u"splashLogo1");
  load();
  auto* splash = static_cast<Context*>(root->contextManager->pLastChild);
  // Tells a splash from the logo screen, which lasts 3.5 seconds and would be on top if no splash
  // had been built.
  ASSERT_EQ(splash->lifetime, 3.0);
  ASSERT_EQ(splash->getChildCount(), 1) << "the logo is its only child";
  auto* picture = dynamic_cast<FadingRenderable*>(splash->pFirstChild);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pSkin, logo.skins[0]) << "the first skin of the sheet";
  EXPECT_EQ(picture->position, V3());
  EXPECT_EQ(picture->delay, 0.0);
  EXPECT_EQ(picture->total, 2.0);
  EXPECT_EQ(picture->fadeIn, 0.25);
  EXPECT_EQ(picture->fadeOut, 0.5);

  // The screen's ticks at 0.125 s: half in, then held, then out over the last half second.
  qel->frameTimer.currentTime = qel->frameTimer.previousTime + 0.125;
  std::vector<int> alpha;
  for (int tick = 1; tick <= 16; ++tick) {
    splash->doTick(0.0, 0.0);
    alpha.push_back(int(picture->color >> 24));
  }
  // Alpha is the fraction shown times 255, rounded down. Tick 1 is 0.125 / 0.25 = 0.5, giving 127.
  // The fade out starts at 2.0 - 0.5 = 1.5 s, so tick 12 is still full, and tick 13 at 1.625 s has
  // 0.375 / 0.5 = 0.75 left, giving 191.
  EXPECT_EQ(alpha, (std::vector<int>{127, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 191, 127, 63, 0}));
  splash->doTick(0.0, 0.0);
  EXPECT_EQ(splash->getChildCount(), 0) << "shown for its two seconds, it ended and the screen let it go";
  EXPECT_FALSE(splash->bCloseRequested) << "the screen itself lasts three seconds";
}

TEST_F(GlobalTest, TheLogoScreenFadesTheMakersLogoInItsMiddle) {
  root->initPreLoader();
  load();
  Context* logoScreen = nullptr;
  // Found by its lifetime and not by its place, so splash screens above it would not matter.
  for (BasicLink* s = root->contextManager->pFirstChild; s; s = s->pNext)
    if (static_cast<Context*>(s)->lifetime == 3.5) logoScreen = static_cast<Context*>(s);
  ASSERT_NE(logoScreen, nullptr);
  EXPECT_TRUE(logoScreen->bCloseOnSkip && logoScreen->bDeleteWhenDone && !logoScreen->bShowMousePointer);
  ASSERT_EQ(logoScreen->getChildCount(), 1);
  auto* logo = dynamic_cast<FadingRenderable*>(logoScreen->pFirstChild);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(static_cast<QelBase*>(logo->pSkin), qel->pResourceManager->find(false, u"kolvenorstudios:0"));
  EXPECT_EQ(logo->position, V3());
  EXPECT_EQ(logo->delay, 0.0);
  EXPECT_EQ(logo->total, 2.5);
  EXPECT_EQ(logo->fadeIn, 0.25);
  EXPECT_EQ(logo->fadeOut, 0.5);
  EXPECT_EQ(logo->scaleMode, 1) << "scaled for the window's aspect";
}

TEST_F(GlobalTest, VolumesScaleInFloatingPointAndMutingSilencesAll) {
  struct {
    int sound, music;
    bool bMute;
    uint32_t sample, stream;
  } const cases[] = {
      {24, 15, false, 10000, 6250}, {12, 1, false, 5000, 416}, {23, 0, false, 9583, 0}, {24, 24, true, 0, 0},
  };
  // A volume runs from 0 to 24 and maps to 0 to 10000, rounded down: 15 gives 15 / 24 * 10000 =
  // 6250 and 1 gives 416. Dividing as integers first would turn every setting below 24 into 0. The
  // music setting drives both the stream and the music volume.
  for (const auto& c : cases) {
    root->gameConfiguration.soundVolume = c.sound;
    root->gameConfiguration.musicVolume = c.music;
    root->gameConfiguration.bMuteAudio = c.bMute;
    root->applySoundSettings(-1, -1);
    EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalSampleVolume), c.sample) << c.sound;
    EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalStreamVolume), c.stream) << c.music;
    EXPECT_EQ(plat::audioGetConfig(plat::AudioConfig::GlobalMusicVolume), c.stream) << c.music;
  }
  root->gameConfiguration.soundQuality = 2;
  root->gameConfiguration.maximumFps = 50;
  root->applySoundSettings(-1, -1);
  EXPECT_EQ(qel->pQelAudio->frequency, 44100);
  // The frame period is the inverse of the limit, 1 / 50 s. The timer's two times are also equal
  // afterwards, so no elapsed time is left between them.
  EXPECT_DOUBLE_EQ(qel->frameTimer.period, 0.02);
  EXPECT_EQ(qel->frameTimer.currentTime, qel->frameTimer.previousTime);
}

TEST_F(GlobalTest, EffectsReadTheDetailSettingOfTheConfigurationRecord) {
  EXPECT_EQ(root->gameConfiguration.detail, 1) << "the record's default";
  EXPECT_EQ(EffectHooks::detail(), 1);
  root->gameConfiguration.detail = 0;
  EXPECT_EQ(EffectHooks::detail(), 0) << "read when asked, so a changed setting counts for the next effect";
  root->gameConfiguration.detail = 2;
  EXPECT_EQ(EffectHooks::detail(), 2);
  // The record holds 2 when the root goes, so the 1 read afterwards is the fallback without a hook
  // and not the old setting.
  root.reset();
  EXPECT_EQ(EffectHooks::detailSetting, nullptr) << "the root takes its hook with it";
  EXPECT_EQ(EffectHooks::detail(), 1);
}

TEST_F(GlobalTest, HelpersTables) {
  // The separator is a text of the current language.
  qel->pLanguage->setCurrentLanguage(0);
  struct {
    int value;
    const char* text;
  } const thousands[] = {{1234567, "1,234,567"}, {999, "999"}, {1000, "1,000"}, {0, "0"}, {100000, "100,000"}};
  for (const auto& t : thousands) EXPECT_EQ(toUtf8(formatThousands(t.value)), t.text);

  // Index 254 with a fraction of 1, up to the rounding of 1/255 in single precision.
  EXPECT_NEAR(Global::fastAsin(1.0f), root->asinTable[255], 1e-5);
  // The sign is dropped, unlike in std::asin, so a caller that needs a signed angle must restore
  // it.
  EXPECT_EQ(Global::fastAsin(-0.5f), Global::fastAsin(0.5f));
  EXPECT_NEAR(Global::fastAsin(0.5f), std::asin(0.5f), 1e-4);

  // The result is the shortest signed turn from a to b: 350 to 10 is -340 + 360 = 20, and the
  // reverse is -20.
  struct {
    float a, b, want;
  } const turns[] = {{350, 10, 20}, {10, 350, -20}, {90, 90, 0}, {-90, 80, 170}, {0, 179, 179}, {-10, 10, 20}};
  for (const auto& t : turns)
    EXPECT_NEAR(angleDifference(degrees(t.a), degrees(t.b)), degrees(t.want), 1e-4) << t.a << " " << t.b;

  // Distance 100, speed 10, braking at 5. Braking takes 10 / 5 = 2 s and covers 10, so the cruise
  // covers 90 in 9 s. At 10 s the place is 90 + 10 - 2.5 = 97.5, and it arrives at 11 s and stays
  // there.
  struct {
    double t;
    float want;
    bool bArrived;
  } const travel[] = {{0, 0, false}, {4.5, 45, false}, {9, 90, false}, {10, 97.5f, false}, {11, 100, true},
                      {20, 100, true}};
  for (const auto& t : travel) {
    // Starts as the opposite of the expected flag, so a call that left it unwritten would fail.
    bool bArrived = !t.bArrived;
    EXPECT_FLOAT_EQ(calcAcceleratedTravel(t.t, 100, 10, 5, &bArrived), t.want) << t.t;
    EXPECT_EQ(bArrived, t.bArrived) << t.t;
  }
  // Too short to cruise: D (1 - (1 - s)^2) with T = sqrt(2D / a) = 2.
  bool bArrived = true;
  // Here s = 1 / 2, so the result is 10 * (1 - 0.25) = 7.5.
  EXPECT_FLOAT_EQ(calcAcceleratedTravel(1.0, 10, 10, 5, &bArrived), 7.5f);
  EXPECT_FALSE(bArrived);

  const V3 d = directionFromAngles(degrees(90), 0);
  EXPECT_NEAR(d.x, 1, 1e-6);
  EXPECT_NEAR(d.z, 0, 1e-6);

  // The ray from the centre stops at the first side it meets. At 45 degrees it reaches the top, y
  // = 5, while x is only 5, well short of the right side at 10. -90 and 270 must give the same
  // point.
  struct {
    float angle, x, y;
  } const edges[] = {{0, 10, 0}, {90, 0, 5}, {180, -10, 0}, {-90, 0, -5}, {270, 0, -5}, {45, 5, 5}};
  for (const auto& e : edges) {
    const V3 p = rectangleEdgePointAtAngle(V3(0, 0, 3), -10, 5, 10, -5, degrees(e.angle));
    EXPECT_NEAR(p.x, e.x, 1e-4) << e.angle;
    EXPECT_NEAR(p.y, e.y, 1e-4) << e.angle;
    EXPECT_EQ(p.z, 3);
  }

  // A fixed seed makes the thousand draws the same in each run. Every colour must be opaque with
  // at least one full channel, but never pure white.
  setGameRandomSeed(7);
  for (int k = 0; k < 1000; ++k) {
    const UColor c = randomColour();
    const uint32_t r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
    EXPECT_EQ(c >> 24, 0xffu);
    EXPECT_TRUE(r == 255 || g == 255 || b == 255);
    EXPECT_FALSE(r == 255 && g == 255 && b == 255);
  }
}

} // namespace

}  // namespace GlobalTest
