// The player's ship as its owner's machine draws it in an Internet game: the
// model, the speech bubble and the marker of the predicted position.
#include <gtest/gtest.h>

#include "menus/ContextMenu.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "OverlayPictureFixture.h"

namespace ShipInPlayPictureTest {

namespace {

// A screen that draws one ship.
class ShipScreen : public ContextMenu {
 public:
  explicit ShipScreen(PlayerObject& s) : ship(s) {}
  void renderContents() override { ship.render(); }
  PlayerObject& ship;
};

using ShipInPlayPicture = overlaytest::OverlayPictureFixture;

TEST_F(ShipInPlayPicture, TheOwnersShipInAnInternetGameWithItsBubbleAndPredictionMarker) {
  // The ship's layers in flat tints of their own, the marker a green field.
  const struct {
    const char16_t* sheet;
    uint32_t colour;
  } layers[] = {{u"spaceshipClassicPlain", 0xFFB0B8C0u},          {u"spaceshipClassicCockpit", 0x80FFFFFFu},
                {u"spaceshipClassicSpecular", 0x40FFFFFFu},       {u"spaceshipClassicPaintjobFuselageA", 0x80FFFFFFu},
                {u"spaceshipClassicPaintjobWingB", 0x80FFFFFFu},  {u"networkPredictor", 0xFFFFFFFFu},
                {u"exhaustSpaceship", 0x80FFFFFFu},               {u"particleExhaust", 0x80FFFFFFu}};
  for (const auto& l : layers) {
    const uint32_t colour = l.colour;
    paintSheet(l.sheet, 1024, 1024, [colour](int x, int y, int, int) { return (x / 4 + y / 4) % 2 ? colour : 0u; });
  }
  GameSessionHarness h({.gameType = 3, .clients = 1});
  h.profile().startChapter = 1;
  h.start();
  // In play, without the entry's shield ring.
  ASSERT_TRUE(runUntilShipsInPlay(h, true)) << h.firstDifference.describe();
  PlayerInfo* own = h.clientRoot(0)->findPlayerInfoByHost(h.clientRole(0).hostUID);
  ASSERT_NE(own, nullptr);
  PlayerObject* ship = PlayerObject::of(own);
  ASSERT_NE(ship, nullptr);
  h.asClient(0, [&] {
    ASSERT_TRUE(ship->showsPredictionMarker());
    ship->local_say(0, u"Ready!", 5.0);
    own->displayPosition = V3(-60.0f, -30.0f, 0.0f);
    own->localPosition = V3(-20.0f, -60.0f, 0.0f);
    own->displayVelocity = V3();
    ship->tick(0.0, 0.05);
    EXPECT_EQ(ship->predictionMarker.position, own->localPosition);
    ShipScreen screen(*ship);
    EXPECT_TRUE(matchesGolden(goldenFolder(), "ship_in_play", draw(screen, 0xFF182030u)));
  });
}

} // namespace

}  // namespace ShipInPlayPictureTest
