// The in-game overlays on the loaded game root: the dismissal rule of every
// overlay, the pause menu in a solo session (opening, resume, quit, mute,
// the cursor put back) and its pictures, and the comment box's typing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "fonts/TextLabel.h"
#include "menus/MenuButton.h"
#include "menus/SoundCheckBox.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "overlays/CommentOverlay.h"
#include "overlays/ContextOverlay.h"
#include "overlays/PauseOverlay.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/game/GameSessionHarness.h"
#include "object/QelCore.h"
#include "world/PlayerInfo.h"
#include "OverlayPictureFixture.h"
#include "support/game/ServicesOverride.h"

namespace OverlayTest {

namespace {

using Harness = GameSessionHarness;

constexpr int KEY_ESCAPE = ContextOverlay::KEY_ESCAPE;

// The UIDs that overlays asked the session root to hide.
std::vector<int32_t> g_hideRequests;

class OverlayTest : public overlaytest::OverlayPictureFixture {
 protected:
  void SetUp() override {
    OverlayPictureFixture::SetUp();
    services = std::make_unique<Services>();
    g_hideRequests.clear();
  }
  void TearDown() override {
    services.reset();
    OverlayPictureFixture::TearDown();
  }
  // Hide requests are written down instead of sent.
  void recordHides() { services->bRecordHides = true; }
  static PlayerInfo* firstRecord(MyRootObject& root) {
    return dynamic_cast<PlayerInfo*>(root.getPlayerInfoList()->pFirstChild);
  }
  // The texts of the comment box's word labels, in order.
  static std::string shownText(const CommentOverlay& box) {
    std::string text;
    for (ChildIterator it(box.textHolder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      text += toUtf8(it.get<TextLabel>()->text);
    return text;
  }

  // The session root's answers that a test changes: while bRecordHides the
  // hide requests are written down, while chatOpen has a value it says
  // whether the chat entry is open, and while bNoGame no game is drawn under
  // an overlay.
  struct Services : ServicesOverride {
    void hideOverlayIfCurrent(int32_t uid) override {
      if (bRecordHides) g_hideRequests.push_back(uid);
      else GameServices::hideOverlayIfCurrent(uid);
    }
    bool isChatEntryOpen() override { return chatOpen ? *chatOpen : GameServices::isChatEntryOpen(); }
    Context* gameScreen() override { return bNoGame ? nullptr : GameServices::gameScreen(); }

    bool bRecordHides = false;
    std::optional<bool> chatOpen;
    bool bNoGame = false;
  };
  std::unique_ptr<Services> services;
};

TEST_F(OverlayTest, ADismissalIsDroppedInTheFirstTenthOfASecondIgnoredInChatAndSentOnANetworkStep) {
  Harness h({.gameType = 0});
  h.start();
  recordHides();
  NetRole& role = h.clientRole(0);
  h.asClient(0, [&] {
    auto tick = [&](Context& overlay, bool bNetStep, std::initializer_list<int> held = {}) {
      role.bNetTick = bNetStep;
      tickScreen(overlay, held);
    };
    {
      // Escape at 0.05 s: dropped, both flags cleared.
      ContextOverlay overlay;
      overlay.objectUID = 4242;
      tick(overlay, true);
      tick(overlay, true, {KEY_ESCAPE});
      EXPECT_TRUE(g_hideRequests.empty());
      EXPECT_FALSE(overlay.bEscapePressed);
      EXPECT_FALSE(overlay.bCloseRequested);
      // Held on, it is no new press; pressed again at 0.2 s it asks for the hide.
      for (int k = 0; k < 4; ++k) tick(overlay, true, {KEY_ESCAPE});
      tick(overlay, true);
      EXPECT_TRUE(g_hideRequests.empty());
      tick(overlay, true, {KEY_ESCAPE});
      EXPECT_EQ(g_hideRequests, std::vector<int32_t>{4242});
      EXPECT_TRUE(overlay.bEscapePressed) << "kept until the hide arrives";
      overlay.objectUID = -1;
    }
    g_hideRequests.clear();
    {
      ContextOverlay overlay;
      services->chatOpen = true;
      for (int k = 0; k < 8; ++k) tick(overlay, true);
      tick(overlay, true, {KEY_ESCAPE});
      EXPECT_FALSE(overlay.bEscapePressed) << "Escape belongs to the chat entry";
      services->chatOpen = false;
      // A close request waits for a frame with a network step.
      overlay.bCloseRequested = true;
      tick(overlay, false);
      EXPECT_TRUE(g_hideRequests.empty());
      EXPECT_TRUE(overlay.bCloseRequested);
      tick(overlay, true);
      EXPECT_EQ(g_hideRequests, std::vector<int32_t>{overlay.objectUID});
    }
  });
}

TEST_F(OverlayTest, ThePauseMenuOpensEverywhereQuitsOnlyAfterATenthAndResumeHidesItAndPutsTheCursorBack) {
  Harness h({.gameType = 0});
  h.start();
  h.script(0).at(0).pointer(120.0f, -40.0f);
  h.frame();
  const V3 cursor = h.clientInput(0).getCursor();
  MyRootObject& server = *h.serverRoot();
  MyRootObject& client = *h.clientRoot(0);
  PlayerInfo* record = firstRecord(server);
  ASSERT_NE(record, nullptr);

  // Escape opens it and is held from then on.
  record->lastKey = MyRootObject::KEY_ESCAPE;
  record->lastInputFrame = qelCore->frameNumber + 1;  // as an input of the coming frame
  h.script(0).at(h.frames).keyDown(KEY_ESCAPE);
  h.frame();
  record->lastKey = 0;
  auto* pause = dynamic_cast<PauseOverlay*>(server.getContextOverlay());
  ASSERT_NE(pause, nullptr);
  const int32_t uid = pause->objectUID;
  auto* shown = dynamic_cast<PauseOverlay*>(client.getContextOverlay());
  ASSERT_NE(shown, nullptr) << "on the client in the same frame";
  EXPECT_EQ(shown->objectUID, uid);

  // QUITGAME at 0.05 s is ignored.
  h.frame();
  h.frame();
  shown->quitButton->bActivated = true;
  h.frame();
  EXPECT_FALSE(shown->quitButton->bActivated);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
  // The pointer moves while the menu is shown.
  h.script(0).at(h.frames).pointer(-200.0f, 100.0f);
  EXPECT_FALSE(h.runFrames(9)) << h.firstDifference.describe();
  ASSERT_EQ(client.getContextOverlay(), shown) << "the held Escape does not close it";

  // The mute box toggles the configuration's own flag.
  EXPECT_EQ(shown->muteCheckBox->pFlag, &theGlobal->gameConfiguration.bMuteAudio);

  // After 0.1 s QUITGAME is the player's own quit.
  shown->quitButton->bActivated = true;
  h.frame();
  EXPECT_EQ(h.client(0).quitReason, QUIT_USERQUIT);
  EXPECT_EQ(toUtf8(h.client(0).getQuitText()), "User requested exit.");
  h.client(0).quitReason = QUIT_NONE;

  // RESUME hides it on both sides and clears every player's input.
  shown->resumeButton->bActivated = true;
  ASSERT_TRUE(h.runUntil([&] { return !client.getContextOverlay(); }, 10));
  EXPECT_EQ(h.clientInput(0).getCursor(), cursor);
  EXPECT_EQ(server.getContextOverlay(), nullptr);
  // The record's tick in the frame of the hide has forgotten the input the
  // menu left.
  EXPECT_FALSE(record->bClearInput);
  EXPECT_EQ(record->lastKey, 0);
  EXPECT_EQ(h.onServer<PauseOverlay>(uid), nullptr);
  EXPECT_EQ(h.onClient<PauseOverlay>(0, uid), nullptr);
  EXPECT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
}

TEST_F(OverlayTest, TheCommentBoxTakesTheAllowedCharactersAndShowsThemWithTheCursorMark) {
  CommentOverlay box;
  for (char16_t c : {u'a', u'`', u'~', u'\t', u'b'}) tickScreen(box, {}, c);
  EXPECT_EQ(toUtf8(box.comment), "ab");
  EXPECT_EQ(shownText(box), "ab_");
  const auto* first = dynamic_cast<TextLabel*>(box.textHolder->pFirstChild);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position, V3(-300.0f, 200.0f, 0.0f));
  EXPECT_EQ(first->textFlags, 2);
  EXPECT_FALSE(first->bShadow);

  // Words wrap within three quarters of the screen's width.
  for (int k = 0; k < 12; ++k)
    for (char16_t c : std::u16string(u" abcdefgh")) tickScreen(box, {}, c);
  float lowest = 200.0f;
  for (ChildIterator it(box.textHolder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    lowest = std::min(lowest, it.get<TextLabel>()->position.y);
  EXPECT_LT(lowest, 200.0f);

  // Backspace takes the last character; on an empty comment it does nothing.
  box.comment = u"x";
  tickScreen(box, {}, CommentOverlay::BACKSPACE);
  EXPECT_TRUE(box.comment.empty());
  EXPECT_EQ(shownText(box), "_");
  tickScreen(box, {}, CommentOverlay::BACKSPACE);
  EXPECT_TRUE(box.comment.empty());

  // Send closes the box like Cancel.
  box.sendButton->bActivated = true;
  tickScreen(box);
  EXPECT_FALSE(box.sendButton->bActivated);
  EXPECT_TRUE(box.bCloseRequested);
}

TEST_F(OverlayTest, PictureOfThePauseMenuInASoloGame) {
  PauseOverlay pause;
  tickScreen(pause);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "pause_solo", draw(pause)));
}

TEST_F(OverlayTest, PictureOfThePauseMenuInALanGameWithTheOtherPlayersPointers) {
  Harness h({.gameType = 2, .clients = 3});
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  MyRootObject& client = *h.clientRoot(0);
  // The other players point here, as their records were last synchronised.
  const V3 pointers[] = {V3(-250.0f, 120.0f, 0.0f), V3(220.0f, -150.0f, 0.0f)};
  int other = 0;
  for (ChildIterator it(client.getPlayerInfoList(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* player = it.get<PlayerInfo>();
    if (player->hostUID != h.client(0).hostUID) player->pointer = pointers[other++];
  }
  ASSERT_EQ(other, 2);
  services->bNoGame = true;  // the picture shows the menu over nothing
  h.asClient(0, [&] {
    PauseOverlay pause;
    tickScreen(pause);
    EXPECT_TRUE(matchesGolden(goldenFolder(), "pause_lan", draw(pause)));
  });
  services->bNoGame = false;
}

} // namespace

}  // namespace OverlayTest
