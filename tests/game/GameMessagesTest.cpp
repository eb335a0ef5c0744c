// What the game controller shows and plays: the HUD's messengers (a wave's
// title, language keys over texts, the host filter, unknown messengers from
// the wire), the in-game music on the null output, and the shake that only
// the clients' cameras take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "engine/ContextBlender.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/BlendCamera.h"
#include "language/Language.h"
#include "language/LanguageTable.h"
#include "plat/Audio.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/EngineTestSupport.h"
#include "support/NullMixPeak.h"
#include "support/ScopedEnv.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/GameSessionHarness.h"
#include "ingame/ContextBackground.h"
#include "ingame/ContextHud.h"
#include "world/GameController.h"
#include "world/Wave.h"

namespace GameMessagesTest {

namespace {

// Sixty frames make a second, so runFrames(10) in the tests below covers about 0.17 seconds.
constexpr double kStep = 1.0 / 60;
// Positions in ContextHud::messengers, not the ids that setMessage takes: the tests send id 9 and
// read slot 3, and send id 2 and read slot 1.
constexpr int32_t kTitle = 0, kTips = 3;

// Runs one server with two clients. Tests call the server's controller through gc inside asServer,
// let some frames pass so that the call can travel, then read the result from each client's own
// copy through clientGC and hud.
class GameMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    gc = h.serverRoot()->getGameController();
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests use gc
    // without checking it again.
    ASSERT_NE(gc, nullptr);
  }
  GameController* clientGC(int i) { return h.clientRoot(i)->getGameController(); }
  ContextHud& hud(int i) { return static_cast<ContextHud&>(*clientGC(i)->contextHud); }

  // The engine with its language table under the session.
  EngineWithTexts texts;
  // Declared after texts, so the session is built on top of it and is gone before it.
  GameSessionHarness h{{.gameType = 2, .clients = 2, .timeStep = kStep}};
  GameController* gc = nullptr;
};

}  // namespace

TEST_F(GameMessages, AWaveWithoutTitleKeysShowsItsNumberForThreeSeconds) {
  // Wave numbers count from 0 here, so wave 11 is the one that the title calls "Wave 12".
  h.asServer([&] { gc->setWave(11); });
  Wave* w = nullptr;
  // The returned holder gives the wave up, so the plain pointer stays valid past the lambda;
  // w->release() at the end of the test lets go of it.
  h.asServer([&] { w = gc->createWaveObject(11).release(); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  Wave* copy = h.onClient<Wave>(0, w->objectUID);
  ASSERT_NE(copy, nullptr);
  // Cleared by hand on the server's wave and on the client's copy, so that no title key is left on
  // either side when setup picks the heading. With all three at 0 the title falls back to the
  // number.
  for (Wave* each : {w, copy}) each->headingTextId = each->titleTextId = each->subtitleTextId = 0;
  h.asServer([&] { w->setup(); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  const ContextHud::Messenger& title = hud(0).messengers[kTitle];
  EXPECT_EQ(hud(0).shownText(kTitle), u"Wave 12");
  EXPECT_EQ(title.duration, 3.0);
  EXPECT_TRUE(hud(0).messengers[1].text.empty());
  EXPECT_TRUE(hud(0).messengers[2].text.empty());
  // Copied as a value, because title is a reference to the live messenger. A later message would
  // change title.shownAt, which the comparison further down would catch.
  const double shownAt = title.shownAt;
  // The two waits bracket the 3.0 seconds: at 2.95 the text must still be there, at 3.05 it must
  // be gone. The second wait needs about 6 frames, so its limit of 20 is ample.
  ASSERT_TRUE(h.runUntil([&] { return hud(0).localTime - shownAt >= 2.95; }, 400));
  EXPECT_EQ(hud(0).shownText(kTitle), u"Wave 12");
  ASSERT_TRUE(h.runUntil([&] { return hud(0).localTime - shownAt >= 3.05; }, 20));
  EXPECT_EQ(title.shownAt, shownAt) << "no other message came in between";
  EXPECT_TRUE(hud(0).shownText(kTitle).empty());
  h.asServer([&] { w->release(); });
  EXPECT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
}

TEST_F(GameMessages, AKeyOverridesTheTextAnEmptyTextClearsAndOnlyTheClientsShowThem) {
  // The key is looked up by its name. The search begins at 1 because 0 stands for "no key" in
  // setMessage, and it ends at the first match.
  int32_t key = 0;
  for (int32_t i = 1; i < LanguageTable::KEYS && key == 0; ++i)
    if (LanguageTable::keys[i].name && UString(LanguageTable::keys[i].name) == u"GAMEOVER") key = i;
  const UString keyText = qelCore->pLanguage->getTextById(key);
  ASSERT_FALSE(keyText.empty());
  // Key and text are both given, so the check below can tell which of them wins.
  h.asServer([&] { gc->setMessage(9, key, u"ignored", 5.0f); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(hud(i).shownText(kTips), keyText) << i;
  EXPECT_TRUE(static_cast<ContextHud*>(gc->contextHud)->messengers[kTips].text.empty()) << "the server shows nothing";
  // Key 0 leaves the text in charge, and an empty text empties the messenger long before the 5
  // seconds are over.
  h.asServer([&] { gc->setMessage(9, 0, UString(), 5.0f); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_TRUE(hud(0).shownText(kTips).empty());
}

TEST_F(GameMessages, AMessageForOneHostShowsOnThatMachineOnly) {
  // The message carries the second client's hostUID, so only that client may show it. Id 2 lands
  // in slot 1.
  h.asServer([&] { gc->setMessageWithText(h.clientRole(1).hostUID, 2, 0, u"for you", 4.0f); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(hud(1).shownText(1), u"for you");
  EXPECT_TRUE(hud(0).shownText(1).empty());
}

TEST_F(GameMessages, AnUnknownMessengerFromTheWireIsDroppedAndPlayGoesOn) {
  // No slot belongs to id 7. Every messenger must stay empty on both clients, and 30 more frames
  // without a difference show that the session survived the call.
  h.asServer([&] { gc->setMessage(7, 0, u"seven", 2.0f); });
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  for (int i = 0; i < 2; ++i)
    for (const ContextHud::Messenger& m : hud(i).messengers) EXPECT_TRUE(m.text.empty()) << i;
}

TEST_F(GameMessages, AShakeRollsTheClientsCamerasOnly) {
  // The call is made on the server, yet its own camera must stay at exactly 0. The clients are
  // compared with a tolerance, since 0.05f is not exactly the double 0.05.
  h.asServer([&] { gc->shakeScreen(0.05f, 1.0f); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (int i = 0; i < 2; ++i)
    for (Context* screen : {static_cast<Context*>(clientGC(i)->contextBackground),
                            static_cast<Context*>(clientGC(i)->contextPlayfield)})
      EXPECT_NEAR(static_cast<BlendCamera*>(screen->camera)->shakeAmplitude, 0.05, 1e-4) << i;
  EXPECT_EQ(static_cast<BlendCamera*>(gc->contextPlayfield->camera)->shakeAmplitude, 0.0);
}

namespace {

// A game controller outside any session over the engine with the game's
// loaded resources, heard through the null output.
class GameMusic : public ::testing::Test {
 protected:
  // The order matters: the engine comes first, then the global root on top of it, then the loading
  // steps that supply the music resources, and the controller last.
  void SetUp() override {
    engine = std::make_unique<Qel>();
    root = std::make_unique<MyGlobal>();
    root->initPreLoader();
    // The cast is unchecked: it relies on initPreLoader having made the loader the context
    // manager's first child.
    auto* loader = static_cast<Loader*>(root->contextManager->pFirstChild);
    while (loader->currentStep < 15) loader->loadStuff(false);
    // Starts from no current music, so what a test finds there was set by gc.
    audio().setMusic(nullptr);
    gc = std::make_unique<GameController>();
  }
  // Takes things down in the reverse order. A controller that goes silences the audio channels, so
  // it must go while the engine is still there.
  void TearDown() override {
    gc.reset();
    root.reset();
    engine.reset();
  }
  QelAudio& audio() { return *qel->pQelAudio; }
  // Null when the name is not found or the resource is no stream, hence the check before the first
  // use.
  SoundStream* stream(const char16_t* name) {
    return dynamic_cast<SoundStream*>(qel->pResourceManager->find(false, name));
  }
  double peakOf(double seconds) { return nullMixPeak(seconds); }

  // Set when the fixture is constructed, before SetUp creates the engine, and kept until the
  // engine is gone.
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  TestDataFolder data;
  std::unique_ptr<Qel> engine;
  std::unique_ptr<MyGlobal> root;
  std::unique_ptr<GameController> gc;
};

}  // namespace

TEST_F(GameMusic, TheSameMusicKeepsPlayingMusic0StopsAtOnceAndAStopSlidesOut) {
  SoundStream* first = stream(u"musicGame1");
  ASSERT_NE(first, nullptr);
  gc->local_setMusic(1);
  EXPECT_EQ(audio().pCurrentMusic, first);
  EXPECT_GT(peakOf(0.5), 0.01);
  // The position after half a second of sound. A restart would put it back near 0, below this
  // value; the check that it is above 0 keeps the comparison meaningful.
  const int64_t played = plat::audioChannelGetPosition(first->getStream());
  gc->local_setMusic(1);
  EXPECT_GE(plat::audioChannelGetPosition(first->getStream()), played) << "not restarted";
  EXPECT_GT(played, 0);

  gc->local_setMusic(0);
  EXPECT_EQ(gc->music, 0);
  EXPECT_EQ(audio().pCurrentMusic, nullptr);
  EXPECT_EQ(peakOf(0.1), 0.0) << "music 0 stops at once";

  gc->local_setMusic(2);
  ASSERT_NE(audio().pCurrentMusic, nullptr);
  // Proves that music 2 is really audible before the slide, or the silence at the end would show
  // nothing.
  const double full = peakOf(0.25);
  ASSERT_GT(full, 0.01);
  // The controller and the audio forget the music at once, while the stream itself goes on
  // sounding for the 2 seconds of the slide.
  gc->local_stopMusic(2.0f);
  EXPECT_EQ(gc->music, 0);
  EXPECT_EQ(audio().pCurrentMusic, nullptr);
  // The two windows cover 0 to 0.95 and 0.95 to 1.9 seconds of the slide, so both end before it
  // does and the second must be quieter.
  const double firstSecond = peakOf(0.95);
  const double secondSecond = peakOf(0.95);
  EXPECT_GT(secondSecond, 0.0) << "still sliding";
  EXPECT_LT(secondSecond, firstSecond);
  // The result is dropped; the call only moves the output on to 2.1 seconds, past the end of the
  // slide, so the next window must be fully silent.
  peakOf(0.2);
  EXPECT_EQ(peakOf(0.5), 0.0);
}

TEST_F(GameMusic, WithTheSwitchOffTheMusicIsRecordedButNotPlayedAndOutOfRangeIsDropped) {
  theGlobal->gameConfiguration.bInGameMusic = false;
  gc->local_setMusic(3);
  EXPECT_EQ(gc->music, 3);
  EXPECT_EQ(audio().pCurrentMusic, nullptr);
  EXPECT_EQ(peakOf(0.25), 0.0);
  // Back on, so the switch cannot be the reason why the next values are ignored. Valid music runs
  // from 0 to 8; -1 and 9 lie just outside, and 3 has to stay.
  theGlobal->gameConfiguration.bInGameMusic = true;
  for (int32_t bad : {-1, 9}) gc->local_setMusic(bad);
  EXPECT_EQ(gc->music, 3);
}

}  // namespace GameMessagesTest
