// A kill or crash that the server finds after its objects' step of the frame
// carries where it found them: a client's copy stands there for the call's
// body, what the body reads of its place included, and goes back to its own
// place afterwards unless the body moved it; off a client nothing moves; a
// place that is no number refuses a peer's kill or crash.
#include <gtest/gtest.h>

#include <limits>

#include "enemies/Enemy.h"
#include "support/file/TestCore.h"
#include "support/game/RefusingRole.h"
#include "world/DecidedPlace.h"
#include "world/GameObject.h"

namespace DecidedPlaceTest {

namespace {

void placeAt(GameObject& o, float x, float y, float rotationZ) {
  o.position = V3(x, y, 0.0f);
  o.rotation = V3(0.0f, 0.0f, rotationZ);
  o.updateXform();
}

}  // namespace

TEST(DecidedPlace, AClientsCopyStandsAtTheDecidedPlaceForTheBodyAndGoesBackAfter) {
  TestCore core(TestCore::NO_FILE_MANAGER);
  RefusingRole client;
  GameObject cob;
  placeAt(cob, 10.0f, 20.0f, 0.5f);
  {
    const DecidedPlace at(&cob, 12.0f, 23.0f, 0.75f);
    EXPECT_EQ(cob.position, V3(12.0f, 23.0f, 0.0f));
    EXPECT_EQ(cob.rotation.z, 0.75f);
    const V3 origin = cob.local2world(V3());
    EXPECT_FLOAT_EQ(origin.x, 12.0f);
    EXPECT_FLOAT_EQ(origin.y, 23.0f);
  }
  EXPECT_EQ(cob.position, V3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(cob.rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(cob.local2world(V3()).x, 10.0f);

  // A body that moves the copy keeps its move.
  {
    const DecidedPlace at(&cob, 12.0f, 23.0f, 0.75f);
    placeAt(cob, 40.0f, 41.0f, 0.0f);
  }
  EXPECT_EQ(cob.position, V3(40.0f, 41.0f, 0.0f));
}

TEST(DecidedPlace, OffAClientNothingMoves) {
  TestCore core(TestCore::NO_FILE_MANAGER);
  GameObject cob;
  placeAt(cob, 10.0f, 20.0f, 0.5f);
  const DecidedPlace at(&cob, 12.0f, 23.0f, 0.75f);
  EXPECT_EQ(cob.position, V3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(cob.rotation.z, 0.5f);
}

TEST(DecidedPlace, AKillOrCrashAtAPlaceThatIsNoNumberIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  TestCore core(TestCore::NO_FILE_MANAGER);
  RefusingRole role;
  Enemy cob;
  placeAt(cob, 1.0f, 2.0f, 0.0f);
  local_Enemy_onKilledAt(&cob, nullptr, nan, 0.0f, 0.0f);
  local_Enemy_onKilledAt(&cob, nullptr, 0.0f, 0.0f, -inf);
  local_GameObject_onCrashAt(&cob, nullptr, nullptr, 0.0f, inf, 0.0f, 0.0f, 0.0f, 0.0f);
  local_GameObject_onCrashAt(&cob, nullptr, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nan);
  EXPECT_EQ(role.rejected, 4);
  EXPECT_EQ(cob.position, V3(1.0f, 2.0f, 0.0f));
}

}  // namespace DecidedPlaceTest
