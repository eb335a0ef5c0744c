// The session manager on the running program's screen stack: the game root
// over the generated data beside the program, the engine's own frame loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "audio/QelAudio.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "session/ContextNetManager.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"
#include "session/SessionClient.h"
#include "support/EngineTestSupport.h"

namespace NetManagerReachableTest {

namespace {

bool isOnStack(const ContextManager& m, const Context* c) {
  for (const BasicLink* l = m.pFirstChild; l; l = l->pNext)
    if (l == c) return true;
  return false;
}

TEST(NetManagerReachable, ASoloSessionPushedOnTheRunningStackPlaysAndClosesOnAQuitReason) {
  TestDataFolder data;
  std::filesystem::create_directories(data.path());
  std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
      << "\xEF\xBB\xBF[QelGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\n";
  auto engine = std::make_unique<Qel>();
  qel->pQelAudio->bNoAudio = true;
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  ContextManager& stack = *root->contextManager;
  // The loading screen runs to its end in the frame loop.
  for (int k = 0; k < 5000 && dynamic_cast<Loader*>(stack.getTop()); ++k) qel->frame(&stack);
  ASSERT_EQ(dynamic_cast<Loader*>(stack.getTop()), nullptr) << "the loader finished";

  auto* m = new ContextNetManager(ContextNetManager::GAME_SOLO);
  stack.addContext(m);
  int frames = 0;
  while (frames < 100 && m->state != ContextNetManager::STATE_PLAY) {
    qel->frame(&stack);
    ++frames;
  }
  EXPECT_EQ(m->state, ContextNetManager::STATE_PLAY) << "within 100 frames";
  ASSERT_TRUE(m->client);
  m->client->quitReason = QUIT_USERQUIT;
  for (int k = 0; k < 20 && isOnStack(stack, m); ++k) qel->frame(&stack);
  EXPECT_FALSE(isOnStack(stack, m)) << "the quit reason closes the screen";
  root.reset();
  engine.reset();
}

} // namespace

}  // namespace NetManagerReachableTest
