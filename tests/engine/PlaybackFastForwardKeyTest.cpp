// F11 held runs a session playback ahead: the engine object answers the
// playback's question from its input service, with the debug lock open or
// closed.

#include "net/NetPlayback.h"
#include "plat/KeyCodes.h"
#include "support/engine/EngineInputFixture.h"

namespace PlaybackFastForwardKeyTest {

namespace {

using PlaybackFastForwardKeyTest = EngineInputTest;

TEST_F(PlaybackFastForwardKeyTest, F11HeldWithTheLockOpenOrClosed) {
  ASSERT_TRUE(NetPlayback::isFastForwardHeld);
  for (const bool bLocked : {true, false}) {
    SCOPED_TRACE(bLocked ? "locked" : "unlocked");
    engine->bDebugLocked = bLocked;
    setKeys({plat::KEY_F11}, false);
    poll();
    EXPECT_FALSE(NetPlayback::isFastForwardHeld());
    setKeys({plat::KEY_F11}, true);
    poll();
    EXPECT_TRUE(NetPlayback::isFastForwardHeld());
    poll();
    EXPECT_TRUE(NetPlayback::isFastForwardHeld()) << "held, not only pressed";
    setKeys({plat::KEY_F10}, true);
    setKeys({plat::KEY_F11}, false);
    poll();
    EXPECT_FALSE(NetPlayback::isFastForwardHeld());
    setKeys({plat::KEY_F10}, false);
  }
  engine.reset();
  EXPECT_FALSE(NetPlayback::isFastForwardHeld) << "gone with the engine";
}

} // namespace

}  // namespace PlaybackFastForwardKeyTest
