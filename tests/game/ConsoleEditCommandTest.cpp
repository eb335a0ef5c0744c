// The console's "edit" and "edit new" on the running program's screen stack:
// the game root over the generated data beside the program, the engine's own
// frame loop. "edit" is refused outside a solo game; in one it edits the
// client's level document until "edit" again; "edit new" pushes a new
// document that is edited while it is on top, until it is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/QelAudio.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMarkerOverlay.h"
#include "editor/EditorObject.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "session/ContextNetManager.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/EngineTestSupport.h"
#include "world/GameController.h"
#include "world/GameServices.h"

namespace ConsoleEditCommandTest {

namespace {

class ConsoleEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
        << "\xEF\xBB\xBF[QelGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n";
    engine = std::make_unique<Qel>();
    qel->pQelAudio->bNoAudio = true;
    root = std::make_unique<MyGlobal>();
    root->initPreLoader();
    for (int k = 0; k < 5000 && dynamic_cast<Loader*>(stack().getTop()); ++k) qel->frame(&stack());
    ASSERT_EQ(dynamic_cast<Loader*>(stack().getTop()), nullptr) << "the loader finished";
  }
  void TearDown() override {
    root.reset();
    engine.reset();
  }
  ContextManager& stack() const { return *root->contextManager; }
  // The console's answer to the command: its last line, or "" for none.
  UString answer(const char16_t* command) const {
    const size_t before = qel->pConsole->lines.size();
    qel->pConsole->executeCommand(command);
    return qel->pConsole->lines.size() > before ? qel->pConsole->lines.back() : UString();
  }
  static EditorLevel* edited() { return dynamic_cast<EditorLevel*>(GameServices::get().currentLevel()); }
  // A solo game pushed on the stack, played until its client holds the game.
  GameController* startSoloGame() {
    session = new ContextNetManager(ContextNetManager::GAME_SOLO);
    stack().addContext(session);
    const auto clientGame = [&]() -> GameController* {
      auto* sessionRoot = session->client ? dynamic_cast<MyRootObject*>(session->client->root) : nullptr;
      return sessionRoot ? sessionRoot->getGameController() : nullptr;
    };
    for (int k = 0; k < 200 && !clientGame(); ++k) qel->frame(&stack());
    return clientGame();
  }

  TestDataFolder data;
  ContextNetManager* session = nullptr;
  std::unique_ptr<Qel> engine;
  std::unique_ptr<MyGlobal> root;
};

TEST_F(ConsoleEdit, EditIsRefusedWithoutASoloGame) {
  EXPECT_EQ(answer(u"edit"), u"edit: only in a solo game.") << "no game";
  for (int32_t type :
       {ContextNetManager::GAME_LAN, ContextNetManager::GAME_INTERNET, ContextNetManager::GAME_PLAYBACK}) {
    auto* refused = new ContextNetManager(type);
    stack().addContext(refused);
    refused->client.reset(ContextNetManager::newClient(type, refused));
    EXPECT_EQ(answer(u"edit"), u"edit: only in a solo game.") << type;
    EXPECT_EQ(edited(), nullptr);
    stack().removeChild(refused);
    delete refused;
  }
}

TEST_F(ConsoleEdit, EditEditsTheSoloClientsLevelAndEditNewPushesADocumentEditedUntilItCloses) {
  GameController* controller = startSoloGame();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->level.get(), nullptr) << "the first wave flies in space";
  EXPECT_EQ(answer(u"edit"), u"edit: no level document.");
  auto* level = new EditorLevel();
  controller->level = level;
  EXPECT_EQ(answer(u"edit"), u"");
  EXPECT_EQ(edited(), level);
  ASSERT_NE(level->editor, nullptr);
  EXPECT_EQ(level->editor->getParent(), level);
  EXPECT_TRUE(EditorObject::isEditorActive());
  EXPECT_EQ(answer(u"edit"), u"");
  EXPECT_EQ(edited(), nullptr) << "edit again ends it";
  EXPECT_EQ(level->editor, nullptr) << "the editor it gave goes";

  EXPECT_EQ(answer(u"edit new"), u"");
  auto* document = dynamic_cast<EditorLevel*>(stack().getTop());
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->editor, nullptr);
  EXPECT_EQ(edited(), document);
  EXPECT_NE(document->getLayer(EditorLevel::LAYER_FRONT), nullptr);
  qel->frame(&stack());
  EXPECT_EQ(edited(), document) << "still on top after a frame";
  // Escape on a closable screen without a question asks it to close, as the
  // screen manager's close keys do; it is then popped and deleted.
  EXPECT_TRUE(document->bClosable);
  EXPECT_FALSE(document->bConfirmClose);
  EXPECT_TRUE(document->bDeleteWhenDone);
  document->bCloseRequested = true;
  for (int k = 0; k < 5 && stack().getTop() != session; ++k) qel->frame(&stack());
  EXPECT_EQ(stack().getTop(), session);
  EXPECT_EQ(edited(), nullptr) << "no longer edited once closed";
}

// The picture board on top of the stack when its editor goes, by "edit" again
// or with the game's level document: the board leaves the stack first, the
// manager keeps no pointer to it, and the game is the active screen again.
TEST_F(ConsoleEdit, ThePictureBoardLeavesTheStackWhenItsEditorGoes) {
  GameController* controller = startSoloGame();
  ASSERT_NE(controller, nullptr);
  for (const bool bByCommand : {true, false}) {
    SCOPED_TRACE(bByCommand ? "edit again" : "the level document goes");
    controller->level = new EditorLevel();
    EXPECT_EQ(answer(u"edit"), u"");
    ContextEditor* editor = edited() ? edited()->editor : nullptr;
    ASSERT_NE(editor, nullptr);
    const void* board = editor->markerOverlay;
    stack().addContext(editor->markerOverlay);
    qel->frame(&stack());
    ASSERT_EQ(stack().activeContext, board) << "the board is the active screen";

    if (bByCommand) EXPECT_EQ(answer(u"edit"), u"");
    else controller->level = nullptr;
    EXPECT_EQ(edited(), nullptr);
    EXPECT_EQ(stack().getTop(), session);
    EXPECT_NE(stack().activeContext, board);
    EXPECT_NE(stack().topContext, board);
    for (int k = 0; k < 3; ++k) qel->frame(&stack());
    EXPECT_EQ(stack().activeContext, session) << "the game is active again";
  }
}

}  // namespace

}  // namespace ConsoleEditCommandTest
