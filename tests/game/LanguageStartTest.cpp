// The start-up with the language table: the loading screen makes the engine's
// single language current before the second phase, the input service then
// names its key codes, and the main menu's confirmation box reads its texts
// from the table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "menus/ContextMessageBox.h"
#include "plat/KeyCodes.h"
#include "session/ContextGameMainMenu.h"
#include "game/LoaderFixture.h"
#include "session/MyGlobal.h"
#include "support/TestUtf.h"

namespace LanguageStartTest {

namespace {

class LanguageStartTest : public loadertest::LoaderFixture {
 protected:
  // One tick of the screens, with the keys held now and none before.
  void tick(std::initializer_list<int> keys = {}) {
    QelInput& input = *qel->pQelInput;
    std::fill(std::begin(input.prevKeyState), std::end(input.prevKeyState), 0);
    std::fill(std::begin(input.keyState), std::end(input.keyState), 0);
    for (int k : keys) input.keyState[k] = 0x80;
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = 0.01;
    root->contextManager->doTick(0.0, 0.0);
  }
};

TEST_F(LanguageStartTest, TheLoadingScreenMakesTheLanguageCurrentAndTheMenuAsksInIt) {
  const Language& language = *qel->pLanguage;
  EXPECT_EQ(language.currentLanguage, -1);
  EXPECT_EQ(qel->pQelInput->getKeyName(1), u"") << "no names before a language";

  root->initPreLoader();
  while (loader()->currentStep < Loader::STEP_COUNT) tick();  // the loading screen's slices
  EXPECT_EQ(language.currentLanguage, 0);
  EXPECT_EQ(language.bRightToLeft, 0);
  EXPECT_EQ(qel->pQelInput->getKeyName(1), u"Esc");
  EXPECT_EQ(qel->pQelInput->getKeyName(84), u"UNKNOWN-84");
  EXPECT_EQ(qel->pQelInput->getKeyName(452), u"MOUSE BUTTON 0");

  // The start-up screens above the main menu go; Escape on the menu asks first.
  ContextManager& manager = *root->contextManager;
  while (manager.getTop() && !dynamic_cast<ContextGameMainMenu*>(manager.getTop())) {
    Context* top = manager.getTop();
    manager.BasicLink::removeChild(top);
    delete top;
  }
  ASSERT_NE(manager.getTop(), nullptr);
  // A named player, so that the menu does not ask for one first.
  root->profileManager.createProfile(u"Pilot");
  tick();
  tick({plat::KEY_ESCAPE});
  auto* box = dynamic_cast<ContextMessageBox*>(manager.getTop());
  ASSERT_NE(box, nullptr) << "Escape raised the confirmation box";
  EXPECT_EQ(box->text, u"Are you sure?");
  EXPECT_EQ(box->firstButtonText, u"Yes");
  EXPECT_EQ(box->secondButtonText, u"No");
  EXPECT_EQ(box->title, u"");
}

} // namespace

}  // namespace LanguageStartTest
