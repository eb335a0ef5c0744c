// The planet table's lookups, the tips in each input mode with the configured
// missile bindings, the music streams, and the fatal checks of bad planets.
#include <gtest/gtest.h>

#include "base/Format.h"
#include "engine/Qel.h"
#include "game/LoaderFixture.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "world/PlanetData.h"

namespace PlanetDataTest {

namespace {

// Checks the planet table's answers against literal values and the tip texts against strings built
// from the same language table and key names that the fixture loads. Each test starts from a fresh
// fixture set to language 0, so bindings or an input mode changed in one test are set up again for
// the next.
class PlanetDataTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    // The base set-up has to run first, because the language object is reached through qel.
    qel->pLanguage->setCurrentLanguage(0);
  }
  static UString text(const char16_t* key) { return qel->pLanguage->getText(key); }
  static UString keyName(int code) { return qel->pQelInput->getKeyName(code); }
};

TEST_F(PlanetDataTest, TheTableAnswersEachPlanet) {
  EXPECT_EQ(PlanetData::getLevelFile(0), u"");
  EXPECT_EQ(PlanetData::getLevelFile(5), u"./levels/cave.lev");
  EXPECT_EQ(PlanetData::getLevelFile(10), u"./levels/earth.lev");
  // Both arrays are indexed by planet, 0 to 11: planet 3, for example, has no hyperspace entry and
  // plays music 6.
  const bool hyperspace[12] = {true, true, true, false, true, false, true, false, true, true, false, false};
  const int music[12] = {1, 2, 3, 6, 1, 2, 3, 1, 2, 3, 6, 7};
  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(PlanetData::enterHyperspace(p), hyperspace[p]) << p;
    EXPECT_EQ(PlanetData::getPlanetMusic(p), music[p]) << p;
  }
  // Planet 12 still has a starfield style, although the hyperspace and music lookups end at 11.
  EXPECT_EQ(PlanetData::getStarfieldStyle(12), PlanetData::STARFIELD_DEFAULT);
  EXPECT_EQ(PlanetData::getPlanetCaption(3, 31), u"");
  EXPECT_EQ(PlanetData::getMusicName(7), u"musicTheme");
}

TEST_F(PlanetDataTest, BadPlanetsAreFatal) {
  // EXPECT_EXIT runs the call in a child process, so the exit with code 255 leaves this test
  // running for the next check.
  EXPECT_EXIT(PlanetData::enterHyperspace(12), testing::ExitedWithCode(255), "Assertion failed.*planet<12");
  EXPECT_EXIT(PlanetData::getStarfieldStyle(13), testing::ExitedWithCode(255),
              "Should not be here\n Function: PlanetData::getStarfieldStyle");
  EXPECT_EXIT(PlanetData::getPlanetMusic(12), testing::ExitedWithCode(255),
              "Should not be here\n Function: PlanetData::getPlanetMusic");
}

TEST_F(PlanetDataTest, MusicZeroAndNumbersFromOutsideGiveNoStream) {
  EXPECT_EQ(PlanetData::musicEnum2SoundStream(0), nullptr);
  EXPECT_EQ(PlanetData::musicEnum2SoundStream(9), nullptr);
  // This call stays last, since the check below reads only the newest log line and expects -1 in
  // it.
  EXPECT_EQ(PlanetData::musicEnum2SoundStream(-1), nullptr);
  EXPECT_EQ(data.logLines().back(), "PlanetData::musicEnum2SoundStream(): Warning: music -1 is unknown; no music.");
}

TEST_F(PlanetDataTest, TipsFillInTheConfiguredBindingsInTheirColumn) {
  qel->pQelInput->setInputMode(0);
  const UString missiles = PlanetData::getTipText(1);
  EXPECT_EQ(missiles, formatString(text(u"TIPMISSILES"), text(u"ENUMCONTROLSMOUSEBUTTON2"), keyName(28)));
  // The comparison above would also pass if both sides lacked the key's name; this one shows that
  // code 28 really yields the Return text.
  EXPECT_NE(missiles.find(text(u"DIK_RETURN")), UString::npos);
  // The stored value picks the button's text, so 0 gives ENUMCONTROLSMOUSEBUTTON0, and the next
  // call must already show the change.
  root->gameConfiguration.mouseButtons[2] = 0;
  root->gameConfiguration.controls[6][0] = 57;
  EXPECT_EQ(PlanetData::getTipText(1),
            formatString(text(u"TIPMISSILES"), text(u"ENUMCONTROLSMOUSEBUTTON0"), keyName(57)));
  EXPECT_EQ(PlanetData::getTipText(8), formatString(text(u"TIPPAUSE"), keyName(1)));
  EXPECT_EQ(PlanetData::getTipText(3), text(u"TIPSIMULTANEOUSFIRE"));
  EXPECT_EQ(PlanetData::getTipText(10), u"");

  // In mode 2 the missile tip is the plain text, without the bindings changed above.
  qel->pQelInput->setInputMode(2);
  EXPECT_EQ(PlanetData::getTipText(1), text(u"IOS_TIPMISSILES"));
  EXPECT_EQ(PlanetData::getTipText(3), text(u"CONTROLMETHODCHANGE"));
  EXPECT_EQ(PlanetData::getTipText(4), text(u"TIPOVERHEAT"));
  EXPECT_EQ(PlanetData::getTipText(8), u"");
  EXPECT_EQ(PlanetData::getTipText(10), u"");
}

} // namespace

}  // namespace PlanetDataTest
