// The chat line of a LAN game's client, driven by the client's own keys: the
// chat key going up opens it, typed characters fill it (25 at most), Enter
// going up sends a non-empty line to every player and closes it, Escape going
// up closes it unsent, and the Escape that closes it opens no pause menu;
// and its picture over the bottom of the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/MenuPicturesFixture.h"
#include "menus/MessageViewer.h"
#include "menus/TextField.h"
#include "session/ContextChatEntry.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "world/PlayerInfo.h"

namespace ChatEntryTest {

namespace {

constexpr int kKeyT = 0x14, kKeyReturn = 0x1C, kKeyEscape = 0x01;

class ChatEntryPictureTest : public menutest::MenuPicturesFixture {};

TEST_F(ChatEntryPictureTest, ThePanelAndTheFieldWithATypedMessage) {
  ContextChatEntry entry;
  entry.field->text = u"Hello there";
  entry.doTick(0.0, kStep);
  ASSERT_EQ(entry.text, u"Hello there") << "the field edits the line";
  ASSERT_TRUE(entry.field->bCaretOn);
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "chat_entry", draw(entry, 0xFF405070u)));
}

class ChatEntryTest : public menutest::MenuPicturesFixture {
 protected:
  void SetUp() override {
    MenuPicturesFixture::SetUp();
    h = std::make_unique<GameSessionHarness>(GameSessionHarness::Options{.gameType = 2, .clients = 2});
    h->start();
    ASSERT_FALSE(h->runFrames(10)) << h->firstDifference.describe();
    h->asClient(0, [&] { name = h->clientRoot(0)->findLocalPlayerInfo()->name; });
  }

  // The next frames of client 0's script, from now on.
  GameSessionHarness::Script& from(int frame) { return h->script(0).at(h->frames + frame); }
  // A key down in one frame and up in the next, from now on.
  void tap(int frame, int key) { from(frame).keyDown(key).at(h->frames + frame + 1).keyUp(key); }
  void type(int frame, const std::u16string& text) {
    for (size_t k = 0; k < text.size(); ++k) from(frame + int(k)).typeChar(text[k]);
  }
  ContextChatEntry* entry() { return h->clientRoot(0)->chatEntry.get(); }
  // The chat lines of a player in a client's message list.
  int linesOf(int client, const UString& text) {
    int n = 0;
    for (const UString& line : h->client(client).messageList->lines) n += line == name + u": " + text;
    return n;
  }

  void TearDown() override {
    h.reset();
    MenuPicturesFixture::TearDown();
  }

  std::unique_ptr<GameSessionHarness> h;
  UString name;
};

TEST_F(ChatEntryTest, EnterUpSendsTheLineToEveryPlayerAndCloses) {
  tap(0, kKeyT);
  ASSERT_FALSE(h->runFrames(2));
  ASSERT_NE(entry(), nullptr) << "the chat key went up";
  EXPECT_TRUE(entry()->text.empty());
  EXPECT_EQ(h->clientRoot(1)->chatEntry, nullptr) << "only on the machine that pressed it";
  type(0, u"Hello");
  ASSERT_FALSE(h->runFrames(5));
  EXPECT_EQ(entry()->text, u"Hello");

  // Held, Enter does nothing until it goes up.
  from(0).keyDown(kKeyReturn);
  ASSERT_FALSE(h->runFrames(10));
  ASSERT_NE(entry(), nullptr);
  EXPECT_FALSE(entry()->bCloseRequested);
  from(0).keyUp(kKeyReturn);
  ASSERT_FALSE(h->runFrames(2));
  EXPECT_EQ(entry(), nullptr);
  ASSERT_FALSE(h->runFrames(20)) << h->firstDifference.describe();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(linesOf(i, u"Hello"), 1) << "client " << i;
}

TEST_F(ChatEntryTest, AnEmptyLineClosesUnsentAndTheTwentySixthCharacterIsRefused) {
  const size_t before = h->client(1).messageList->lines.size();
  tap(0, kKeyT);
  tap(3, kKeyReturn);
  ASSERT_FALSE(h->runFrames(6));
  EXPECT_EQ(entry(), nullptr);
  ASSERT_FALSE(h->runFrames(20));
  EXPECT_EQ(h->client(1).messageList->lines.size(), before) << "nothing was sent";

  const std::u16string typed = u"abcdefghijklmnopqrstuvwxyz";
  tap(0, kKeyT);
  type(2, typed);
  ASSERT_FALSE(h->runFrames(30));
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->text, typed.substr(0, ContextChatEntry::MAX_CHARACTERS));
  tap(0, kKeyReturn);
  ASSERT_FALSE(h->runFrames(22)) << h->firstDifference.describe();
  EXPECT_EQ(linesOf(1, typed.substr(0, 25)), 1);
}

TEST_F(ChatEntryTest, EscapeUpDiscardsTheLineOpensNoPauseMenuAndReopeningStartsEmpty) {
  tap(0, kKeyT);
  type(2, u"secret");
  tap(10, kKeyEscape);
  ASSERT_FALSE(h->runFrames(13));
  EXPECT_EQ(entry(), nullptr);
  ASSERT_FALSE(h->runFrames(30)) << h->firstDifference.describe();
  EXPECT_EQ(h->serverRoot()->getContextOverlay(), nullptr) << "the Escape only closed the chat line";
  EXPECT_EQ(linesOf(1, u"secret"), 0);

  tap(0, kKeyT);
  ASSERT_FALSE(h->runFrames(2));
  ASSERT_NE(entry(), nullptr);
  EXPECT_TRUE(entry()->text.empty());
  EXPECT_TRUE(entry()->field->text.empty());
}

TEST_F(ChatEntryTest, EnterAndEscapeUpInOneFrameSendOnceAndCloseOnce) {
  tap(0, kKeyT);
  type(2, u"both");
  from(10).keyDown(kKeyReturn).keyDown(kKeyEscape).at(h->frames + 11).keyUp(kKeyReturn).keyUp(kKeyEscape);
  ASSERT_FALSE(h->runFrames(13));
  EXPECT_EQ(entry(), nullptr);
  ASSERT_FALSE(h->runFrames(30)) << h->firstDifference.describe();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(linesOf(i, u"both"), 1) << "client " << i;
  EXPECT_EQ(h->serverRoot()->getContextOverlay(), nullptr);
}

} // namespace

}  // namespace ChatEntryTest
