// A solo session recorded on its client and played back from the file by a
// playback client of the game: the played world ends as the recorded one. The
// client's synchronised generator is unseeded when its first payload comes
// (it draws only in calls that payloads carry), so the header holds the
// unseeded record; the server's seed call is among the records, and the
// playback's generator ends where the recorded client's did.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/QelNetwork.h"
#include "net/NetRecorder.h"
#include "session/ContextNetManager.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipPlaces.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace PlaybackLockstepTest {

namespace {

constexpr int kFireKey = 0x39;

double g_playbackNow = 0.0;
double playbackClock() { return g_playbackNow; }

TEST(PlaybackLockstep, ASoloWaveZeroPlayedBackFromItsClientsRecordingEndsWithTheRecordedWorld) {
  TempFolder files;
  const std::string path = files.path() + "/crash.ZK5.net";
  GameSessionHarness h({.gameType = ContextNetManager::GAME_SOLO});
  h.profile().startChapter = 1;
  h.onClientMade = [&](SessionClient& c) { c.recorder = new NetRecorder(fromUtf8(path), c); };
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  // Wave 0 in play for a while, the ship firing where it stands: the
  // formations built, shots, kills and falling food. Where the owner's ship
  // stands is its machine's replay of its input, which a playback lacks, so
  // the ship is not steered.
  h.script(0).at(0).keyDown(kFireKey);
  ASSERT_FALSE(h.runFrames(1500)) << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_EQ(h.serverRoot()->getGameWorld()->wave, 0);
  SessionClient& recorded = h.client(0);
  recorded.recorder = nullptr;

  // The header's generator: 624 zero words and the index 625 of a generator
  // nobody seeded, as every role's is when it is made.
  {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(file.size(), 2564u);
    auto u32At = [&](size_t at) {
      return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
             uint32_t(file[at + 3]) << 24;
    };
    EXPECT_EQ(u32At(60), 2500u);
    for (size_t k = 0; k < 624; ++k) ASSERT_EQ(u32At(64 + 4 * k), 0u) << "state word " << k;
    EXPECT_EQ(u32At(64 + 4 * 624), uint32_t(NetRandom::UNSEEDED));
  }
  ASSERT_NE(recorded.netRandom.index, NetRandom::UNSEEDED) << "the server's seed reached the client";

  // At the recorded pace on a clock of the test's, half a frame ahead of the
  // stamps, so that each payload falls into the frame it was recorded in.
  QelNetwork& network = *qel->pQelNetwork;
  const QelNetwork::TimeSource harnessClock = network.timeSource;
  network.setTimeSource(&playbackClock);
  g_playbackNow = 1000.0;
  std::unique_ptr<SessionClient> playback(ContextNetManager::newClient(ContextNetManager::GAME_PLAYBACK, nullptr));
  playback->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::ANY_ADDRESS, 0)));
  playback->startPlayback(fromUtf8(path));
  EXPECT_EQ(playback->hostUID, recorded.hostUID);
  EXPECT_EQ(playback->netRandom.index, NetRandom::UNSEEDED);
  g_playbackNow += 0.5 / 60;
  int ticks = 0;
  while (playback->quitReason == QUIT_NONE && ticks < 5000) {
    playback->tick(playback->time, 1.0 / 60);
    g_playbackNow += 1.0 / 60;
    ++ticks;
  }
  network.setTimeSource(harnessClock);
  EXPECT_EQ(playback->quitReason, QUIT_PLAYBACKFINISHED);
  EXPECT_GT(ticks, 1000);
  ASSERT_NE(playback->root, nullptr);

  {
    ShipPlaces aside(recorded, *playback);
    const LockstepDifference d = h.comparer.compare(recorded, *playback, 0);
    EXPECT_FALSE(d) << d.describe();
  }
  EXPECT_EQ(recorded.objectMap.size(), playback->objectMap.size());
  // The seed and every draw came from the records: the same generator.
  EXPECT_EQ(playback->netRandom.index, recorded.netRandom.index);
  EXPECT_TRUE(std::equal(std::begin(recorded.netRandom.state), std::end(recorded.netRandom.state),
                         std::begin(playback->netRandom.state)));
  playback.reset();
}

} // namespace

}  // namespace PlaybackLockstepTest
