// The help screen over the loaded game root: where its widgets stand, what its
// two help buttons leave for the program to open after exit, the address of
// the online help from the configuration, and the way in from the options hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/MemoryIniFile.h"
#include "fonts/TextLabel.h"
#include "menus/CloseButton.h"
#include "menus/ContextHelp.h"
#include "menus/HelpButton.h"
#include "menus/MenuFixture.h"
#include "session/ContextOptions.h"

namespace HelpScreenTest {

namespace {

using menutest::MenuFixture;

// The tests press buttons at their places on the top screen and then look at what is left behind:
// the screen on top, the document to open on exit, and the manager's flag that no screen is left.
// Going back must leave the last two untouched, while either help button sets both. The link of
// the online help is also checked on its own, through the static function that builds it from the
// user configuration.
class HelpScreenTest : public MenuFixture {
 protected:
  Context* top() const { return manager().getTop(); }
  void pressOn(const Renderable* widget) { pressAt(top(), widget->position); }
};

TEST_F(HelpScreenTest, TheOptionsHubsHelpButtonOpensTheScreenAndBackReturns) {
  auto* hub = push(new ContextOptions());
  ASSERT_NE(hub->helpButton, nullptr);
  EXPECT_FLOAT_EQ(hub->helpButton->position.x, 305.0f);
  EXPECT_FLOAT_EQ(hub->helpButton->position.y, -200.0f);
  pressOn(hub->helpButton);
  // The cast gives null while the hub is still on top, so the check after it also proves that the
  // press opened the help screen.
  auto* help = dynamic_cast<ContextHelp*>(top());
  ASSERT_NE(help, nullptr);

  EXPECT_EQ(help->titleLabel->text, u"Help");
  EXPECT_EQ(help->titleLabel->position, V3(0.0f, 200.0f, 0.0f));
  // The caption of the back button is compared with its leading tab and two spaces, so a change in
  // that spacing fails here too.
  const struct {
    MenuButton* button;
    V3 at;
    std::u16string caption;
  } widgets[] = {
      {help->documentationButton, V3(0.0f, 50.0f, 0.0f), u"Documentation"},
      {help->onlineHelpButton, V3(0.0f, 0.0f, 0.0f), u"On-line help"},
      {help->backButton, V3(-305.0f, -200.0f, 0.0f), u"\t  Back"},
  };
  for (const auto& w : widgets) {
    SCOPED_TRACE(toUtf8(w.caption));
    ASSERT_NE(w.button, nullptr);
    EXPECT_EQ(w.button->position, w.at);
    EXPECT_EQ(w.button->caption, w.caption);
  }
  EXPECT_NE(help->documentationButton->hint.find(u"the game will close"), std::u16string::npos);
  EXPECT_NE(help->onlineHelpButton->hint.find(u"the game will close"), std::u16string::npos);

  pressOn(help->backButton);
  // The return is checked after two more frames, which leaves time for the closed screen to go.
  // The empty document and the clear flag then tell this way out from the help buttons' way.
  frames(2);
  EXPECT_EQ(top(), hub) << "BACK returns to the hub";
  EXPECT_FALSE(manager().bNoScreenLeft);
  EXPECT_TRUE(root->documentToOpenOnExit.empty());
}

TEST_F(HelpScreenTest, DocumentationEndsTheProgramAndLeavesTheReadmeBesideTheProgramToOpen) {
  auto* help = push(new ContextHelp());
  // The build puts the readme beside the program.
  const UString readme = getProgramFolder() + u"readme.htm";
  // Without the file the checks of the enabled button and its link would mean nothing, so the test
  // stops here if it is absent.
  ASSERT_TRUE(fileExists(readme));
  EXPECT_FALSE(help->documentationButton->bDisabled);
  EXPECT_EQ(help->documentationButton->link, readme);
  pressOn(help->documentationButton);
  EXPECT_EQ(root->documentToOpenOnExit, readme);
  // The flag is raised although the help screen is still on the stack, so it stands for the wish
  // to end and not for an empty stack.
  EXPECT_TRUE(manager().bNoScreenLeft);
  EXPECT_TRUE(root->isNoScreenLeft()) << "the shell ends the program after this frame";
  EXPECT_EQ(top(), help) << "the screen itself stays until the end";
}

TEST_F(HelpScreenTest, TheOnlineHelpAddressComesFromTheWebServiceSettingWhenItIsASafeWebAddress) {
  // An accepted setting is the front part of the link, before "/zk5/onlinehelp.php"; a refused one
  // yields the same link as no setting. Refused here are other schemes, text without a scheme, a
  // space and a control character. The literal with \x01 is split in two because the b after it
  // would otherwise be read as another hex digit.
  const struct {
    const char16_t* setting;  // null: not in the file
    const char16_t* link;
  } cases[] = {
      {nullptr, u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
      {u"https://help.example.org", u"https://help.example.org/zk5/onlinehelp.php"},
      {u"http://10.0.0.2:8080", u"http://10.0.0.2:8080/zk5/onlinehelp.php"},
      {u"ftp://files.example.org", u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
      {u"-help", u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
      {u"http://a b", u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
      {u"http://a\x01" u"b", u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
      {u"file:///etc/passwd", u"http://127.0.0.1:23017/zk5/onlinehelp.php"},
  };
  // The case without a setting has to come first: the loop only writes the setting and does not
  // remove it, so each value stays until the next one replaces it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? toUtf8(c.setting) : "none");
    if (c.setting) qel->pUserConfig->setString(u"QelNetwork", u"webService", c.setting);
    EXPECT_EQ(ContextHelp::onlineHelpLink(), c.link);
  }
  // The configuration still holds the last, refused value of the table, so the button is expected
  // to leave the default link.
  auto* help = push(new ContextHelp());
  pressOn(help->onlineHelpButton);
  EXPECT_EQ(root->documentToOpenOnExit, u"http://127.0.0.1:23017/zk5/onlinehelp.php");
  EXPECT_TRUE(manager().bNoScreenLeft);
}

} // namespace

} // namespace HelpScreenTest
