// Ctrl+Alt+X on a client role asks for an emergency exit: with Shift too, but
// not X alone, with one modifier, or when X was already held.

#include <memory>

#include "base/NetAddress.h"
#include "language/Language.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "support/engine/EngineInputFixture.h"

namespace ClientQuitKeyTest {

namespace {

constexpr int kX = 0x2D, kLeftShift = 42, kLeftCtrl = 29, kRightCtrl = 157, kLeftAlt = 56, kRightAlt = 184;

using ClientQuitKeyTest = EngineInputTest;

TEST_F(ClientQuitKeyTest, CtrlAltXEndsTheSessionAsAnEmergencyExit) {
  // The quit texts are the language table's.
  engine->pLanguage->setCurrentLanguage(0);
  Client client(2, u"ZK5", 5.0, u"Ann", 0.05);
  client.adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)));
  client.start(NetAddress(NetAddress::LOOPBACK_ADDRESS, 60000));
  const struct {
    const char* what;
    std::initializer_list<int> held;  // down before the frame and in it
    std::initializer_list<int> pressed;  // going down in the frame
    int32_t quitReason;
  } cases[] = {
      {"Ctrl+Alt+X", {}, {kLeftCtrl, kLeftAlt, kX}, QUIT_EMERGENCY},
      {"X while Ctrl and Alt are held", {kRightCtrl, kRightAlt}, {kX}, QUIT_EMERGENCY},
      {"Ctrl+Alt+Shift+X", {kLeftShift}, {kLeftCtrl, kLeftAlt, kX}, QUIT_EMERGENCY},
      {"X alone", {}, {kX}, QUIT_NONE},
      {"Ctrl+X", {}, {kLeftCtrl, kX}, QUIT_NONE},
      {"Alt+X", {}, {kLeftAlt, kX}, QUIT_NONE},
      {"Ctrl+Alt with X held from before", {kX}, {kLeftCtrl, kLeftAlt}, QUIT_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setKeys({kX, kLeftShift, kLeftCtrl, kRightCtrl, kLeftAlt, kRightAlt}, false);
    setKeys(c.held, true);
    poll();
    client.tick(client.time, 0.0);
    ASSERT_EQ(client.quitReason, QUIT_NONE);
    setKeys(c.pressed, true);
    poll();
    client.tick(client.time, 0.0);
    EXPECT_EQ(client.quitReason, c.quitReason);
    EXPECT_EQ(client.getQuitText(), c.quitReason ? u"Emergency exit requested." : u"Quit for an unknown reason.");
    client.quitReason = QUIT_NONE;
  }
}

} // namespace

}  // namespace ClientQuitKeyTest
