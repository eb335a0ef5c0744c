// The player record: the ship paint sets, construction with its ship, the
// scoring rules (handicaps, extra lives, bonuses, food, multi-kills, the
// early bird), the saved game's lives, the score's range, and in a session of
// two remote clients the calls a client may send, chat and the notices.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "language/Language.h"
#include "net/PointerPacket.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "world/ColourSet.h"
#include "ingame/ContextHud.h"
#include "ingame/HudElement.h"
#include "world/CurrentProfile.h"
#include "world/FloatingTextLabel.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "menus/MessageViewer.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "world/SpaceshipCustomizationData.h"
#include "world/WorldCalls.h"

namespace PlayerInfoTest {

namespace {

using Words = std::vector<uint32_t>;

// Copying the words into a vector lets one EXPECT_EQ compare the whole set and print both sides
// when they differ.
Words wordsOf(const ColourSet& set) { return Words(std::begin(set.words), std::end(set.words)); }

// The host UID of the client's role names the player on each machine, so the same UID finds the
// server's record here and a client's copy in clientRecordOf.
PlayerInfo* serverRecordOf(GameSessionHarness& h, int client) {
  return h.serverRoot()->findPlayerInfoByHost(h.clientRole(client).hostUID);
}
// client is the machine looked at and owner the player looked up: clientRecordOf(h, 0, 1) is
// client 0's copy of player 1's record.
PlayerInfo* clientRecordOf(GameSessionHarness& h, int client, int owner) {
  return h.clientRoot(client)->findPlayerInfoByHost(h.clientRole(owner).hostUID);
}
// Gives the titles (text1) of the bonus notices in child order, as the client's HUD holds them at
// this moment. That client's world must have a ContextHud, since the cast's result is used
// unchecked.
std::vector<std::string> noticeTitles(GameSessionHarness& h, int client) {
  std::vector<std::string> out;
  auto* hud = dynamic_cast<ContextHud*>(h.clientRoot(client)->getGameWorld()->contextHud);
  for (ChildIterator it(&hud->bonusNotices); !it.bAtEnd; it.step()) out.push_back(toUtf8(it.get<HudElement>()->text1));
  return out;
}
// Needs at least one notice in the HUD. The reference is to the live element, not a copy, so read
// it before running more frames, in which the notice may go.
const HudElement& lastNotice(GameSessionHarness& h, int client) {
  auto* hud = dynamic_cast<ContextHud*>(h.clientRoot(client)->getGameWorld()->contextHud);
  return *static_cast<HudElement*>(hud->bonusNotices.pLastChild);
}
// The result depends on the language set at the time of the call, so tests that compare titles set
// language 0 first.
std::string text(int32_t key) { return toUtf8(qel->pLanguage->getTextById(key)); }
// Matches a whole line, not a part of one: a chat line cut to forty characters is not found by a
// longer or shorter text.
bool consoleHas(const UString& line) {
  for (const UString& l : qel->pConsole->lines)
    if (l == line) return true;
  return false;
}

// A mono 16-bit WAV file of 64 silent samples.
void writeSilentWav(const std::string& path) {
  std::vector<uint8_t> b;
  // Appends the low n bytes of v, lowest first, as WAV wants its numbers: word(22050, 4), which is
  // 0x5622, gives 22 56 00 00.
  auto word = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  // 64 samples of 2 bytes each.
  const uint32_t dataBytes = 128;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the format chunk, 8
  // for the data chunk's header and 128 of data, 164 in all.
  word(36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // In order: chunk length 16, format 1 (PCM), one channel, 22050 samples a second, 44100 bytes a
  // second (22050 * 2), 2 bytes a sample frame, 16 bits a sample. The byte rate and frame size
  // must follow any change of rate or width.
  word(16, 4), word(1, 2), word(1, 2), word(22050, 4), word(44100, 4), word(2, 2), word(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  word(dataBytes, 4);
  // Zero is silence in signed 16-bit samples, so growing the vector with zeros writes the data.
  b.resize(b.size() + dataBytes, 0);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The sound of system messages, as a short silent sample, for the engine the
// harness made; it plays (and notes its time) on the clients.
struct MessageBeep {
  // Uses qel throughout, so it must be constructed after a harness has started.
  MessageBeep() {
    const std::string file = folder.path() + "/beep.wav";
    writeSilentWav(file);
    // The flag is up only while the Sound is constructed from the temporary file's path, and is
    // lowered again before any other load.
    qel->pFileManager->bForceDisk = true;
    sound = std::make_unique<Sound>(0, 2, fromUtf8(file));
    qel->pFileManager->bForceDisk = false;
    // A negative time stands for "not played": the tests read a value below 0 as silence and 0 or
    // more as a beep.
    sound->lastPlayTime = -1.0;
    qel->pResourceManager->addResource(sound.get(), u"messageBeep");
  }
  // Declared before sound, so that it is destroyed after it: members go in reverse order, and the
  // folder outlives the sound made from its file.
  TempFolder folder;
  std::unique_ptr<Sound> sound;
};

// A solo game with the profile as set up, its record on the server and on the client.
struct Solo {
  // setUp is a plain function pointer, so only lambdas without captures fit. bCompare = false is
  // for tests in which client and server differ on purpose.
  explicit Solo(void (*setUp)(ProfileData&) = nullptr, bool bCompare = true)
      : h({.gameType = 0, .bCompare = bCompare}) {
    // The chapter is set before setUp runs, so that setUp can replace it, and both come before
    // start(), so that the session begins with the finished profile.
    h.profile().startChapter = 1;
    if (setUp) setUp(h.profile());
    h.start();
    qel->pLanguage->setCurrentLanguage(0);
    server = serverRecordOf(h, 0);
    client = clientRecordOf(h, 0, 0);
  }
  GameWorld& gc() { return *h.serverRoot()->getGameWorld(); }
  // Runs the code in the server's role, then five frames so that its effects reach the client.
  // runFrames returns true when it finds the worlds different, and the failure message then
  // describes the first difference. Checks on s.client are meaningful only after those frames.
  template <class F>
  void onServer(F&& code) {
    h.asServer(code);
    EXPECT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  }
  // Declared before the two pointers, which lead into the worlds it holds.
  GameSessionHarness h;
  PlayerInfo* server = nullptr;
  PlayerInfo* client = nullptr;
};

} // namespace

// One set is reused for all three, so a setter that left a word alone would show the earlier
// value: word 10 is 0xFFFF0000 after setBlack and must be 0 after setGrey.
TEST(ColourSet, TheFixedSetsGiveTheirWords) {
  ColourSet set;
  set.setBlack();
  EXPECT_EQ(wordsOf(set), (Words{0xFF000000, 0xFF800000, 0, 0, 0, 0, 0, 0, 0xFF800000, 0xFF000000, 0xFFFF0000,
                                 0xFFFFFFFF}));
  set.setGrey();
  EXPECT_EQ(wordsOf(set), (Words{0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFF808080, 2, 0xFF404040, 1, 0xFF808080, 0xFF808080,
                                 0xFFFFFFFF, 0, 0xFFFFFFFF}));
  set.setOrange();
  EXPECT_EQ(wordsOf(set), (Words{0xFFD58218, 0xFFF9A11C, 0, 0, 1, 0xFFD58218, 0, 0, 0xFFD58218, 0xFFFFC979, 0,
                                 0xFFFFE479}));
}

// The expected alphas fit 32 + 223 * level / 4 rounded down: level 1 gives 32 + 55 = 87 and level
// 3 gives 32 + 167 = 199.
TEST(ColourSet, ThePlayersPaintTakesTheDensityAsAlphaAndTheShineAsSpecular) {
  SpaceshipCustomizationData c;
  c.baseColour = 0x11223344;
  c.fuselagePaintJob = 3;
  // The three painted colours come with different alphas (00, 77, FF) to show that the density
  // replaces them: at level 0, 0x77010203 becomes 0x20010203.
  c.fuselageColour = 0x00ABCDEF;
  c.podsColour = 0x77010203;
  c.wingColour = 0xFF040506;
  c.engineInnerColour = 0x12345678;
  // Levels beyond 0..4 come from damaged profiles: the nearest level.
  const struct {
    int32_t level;
    uint32_t alpha, specular;
  } cases[] = {{0, 32, 0x00FFFFFF}, {1, 87, 0x30FFFFFF}, {2, 143, 0x60FFFFFF}, {3, 199, 0x90FFFFFF},
               {4, 255, 0xBFFFFFFF}, {-7, 32, 0x00FFFFFF}, {99, 255, 0xBFFFFFFF}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.level);
    c.paintDensity = k.level;
    c.shininess = k.level;
    ColourSet set;
    set.fromPlayer(c);
    // The base colour, like the engine's inner colour in word 9, keeps its own alpha (0x11 and
    // 0x12) whatever the density.
    EXPECT_EQ(set.words[0], 0x11223344u);
    EXPECT_EQ(set.words[2], 3u);
    EXPECT_EQ(set.words[3], (k.alpha << 24) | 0xABCDEFu);
    EXPECT_EQ(set.words[5], (k.alpha << 24) | 0x010203u);
    EXPECT_EQ(set.words[7], (k.alpha << 24) | 0x040506u);
    EXPECT_EQ(set.words[9], 0x12345678u);
    EXPECT_EQ(set.words[10], k.specular);
    EXPECT_EQ(set.words[11], k.specular);
  }
}

// The flags are added and none is cleared, so each step shows the new one winning over those
// before: gold alone gives orange, white beside gold gives grey, and black beside both gives
// black.
TEST(ColourSet, TheRareShipsGoBeforeThePlayersPaintBlackFirst) {
  ProfileData profile;
  ColourSet expected, set;
  expected.fromPlayer(profile.customization);
  set.fromProfile(profile);
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
  profile.unlockableEnabled[ColourSet::kGoldShip] = 1;
  set.fromProfile(profile);
  expected.setOrange();
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
  profile.unlockableEnabled[ColourSet::kWhiteShip] = 1;
  set.fromProfile(profile);
  expected.setGrey();
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
  profile.unlockableEnabled[ColourSet::kBlackShip] = 1;
  set.fromProfile(profile);
  expected.setBlack();
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
}

// A free slot of the profile store holds zeros, colours without alpha: the
// ship wears the paint a new profile starts with. A named profile keeps its
// own, zeros and all.
TEST(ColourSet, AFreeSlotWearsTheDefaultPaint) {
  ProfileData profile;
  // Overwrites the values the constructor gave, default paint included. The cast to void* keeps
  // compilers from warning about memset on a class with constructors.
  std::memset(static_cast<void*>(&profile), 0, sizeof profile);
  ColourSet expected, set;
  expected.fromPlayer(SpaceshipCustomizationData());
  set.fromProfile(profile);
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
  EXPECT_EQ(set.words[0] >> 24, 0xFFu);
  // The name's first character alone turns the free slot into a used one here: the colours are
  // still zeros, and now they are kept, so word 0 ends as 0.
  profile.name[0] = 'A';
  set.fromProfile(profile);
  expected.fromPlayer(profile.customization);
  EXPECT_EQ(wordsOf(set), wordsOf(expected));
  EXPECT_EQ(set.words[0], 0u);
}

TEST(PlayerInfo, ConstructionGivesTheDifficultysStepAndAnArmedShipOnEverySide) {
  for (const int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(difficulty);
    GameSessionHarness h({.gameType = 2, .clients = 1});
    h.profile().difficulty = difficulty;
    h.profile().unlockableEnabled[10] = 1;
    h.start();
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    constexpr int32_t kSteps[] = {1000000, 3000000, 10000000};
    const int32_t step = kSteps[difficulty];
    // Each record is paired with the root of its own machine, because the ship must hang in that
    // machine's ship layer and not in the other's.
    const std::pair<PlayerInfo*, MyRootObject*> sides[] = {{serverRecordOf(h, 0), h.serverRoot()},
                                                           {clientRecordOf(h, 0, 0), h.clientRoot(0)}};
    for (const auto& [pi, root] : sides) {
      ASSERT_NE(pi, nullptr);
      EXPECT_EQ(pi->nextExtraLifeScore, step);
      EXPECT_EQ(pi->extraLifeStep, step);
      EXPECT_EQ(pi->lives, 5);
      PlayerObject* ship = PlayerObject::of(pi);
      ASSERT_NE(ship, nullptr);
      EXPECT_EQ(ship->getParent(), root->getGameWorld()->shipLayer);
      EXPECT_EQ(ship->playerOwner.get(), pi);
      EXPECT_EQ(ship->getWeaponType(), 10);
      EXPECT_EQ(ship->getWeaponPowerLevel(), 0);
      ASSERT_EQ(ship->hitSpheres.getChildCount(), 1);
      EXPECT_EQ(ChildIterator(&ship->hitSpheres).get<HitSphere>()->getOwner(), ship);
    }
    // An equal UID shows that the client's ship is the same networked object as the server's, not
    // a second ship made locally.
    EXPECT_EQ(PlayerObject::of(serverRecordOf(h, 0))->objectUID, PlayerObject::of(clientRecordOf(h, 0, 0))->objectUID);
  }
}

TEST(PlayerInfo, AnAwardAcrossTwoThresholdsGivesTwoExtraLivesWithTheirBonus) {
  Solo s([](ProfileData& p) { p.difficulty = 1; });
  ASSERT_EQ(s.server->nextExtraLifeScore, 3000000);
  s.onServer([&] { s.server->addPoints(6000000); });
  for (PlayerInfo* pi : {s.server, s.client}) {
    // The step is 3,000,000, so the award covers the thresholds at 3 and 6 million. Each life adds
    // 50,000 points, giving 6,100,000, which is short of the next threshold at 9,000,000.
    EXPECT_EQ(pi->score, 6000000 + 2 * 50000);
    EXPECT_EQ(pi->lives, 7);
    EXPECT_EQ(pi->nextExtraLifeScore, 9000000);
    EXPECT_EQ(pi->lastExtraLifeScore, 6000000);
  }
  // The wave's score counts the extra lives' bonus points as well as the award.
  EXPECT_EQ(s.gc().waveStats.score, 6100000);
  EXPECT_EQ(noticeTitles(s.h, 0), (std::vector<std::string>{text(1120), text(1120)}));
  EXPECT_EQ(text(1120), "Extra life!");
  EXPECT_EQ(toUtf8(lastNotice(s.h, 0).text2), "50,000");
  EXPECT_EQ(lastNotice(s.h, 0).color, 0x80FF0000u);
}

TEST(PlayerInfo, HandicapsRaiseAwardsAndTheirRulesApply) {
  Solo s([](ProfileData& p) {
    for (int i : {19, 20, 21, 22}) p.unlockableEnabled[i] = 1;
  });
  EXPECT_EQ(s.server->lives, 1);
  EXPECT_EQ(s.client->lives, 1);
  s.onServer([&] { s.server->addPoints(1000); });
  // The handicaps are all on together and their joint effect is half as much again: 1000 becomes
  // 1500.
  EXPECT_EQ(s.client->score, 1500);
  // No extra lives however far the score goes.
  s.onServer([&] { s.server->addPoints(50000000); });
  // 50,000,000 * 1.5 = 75,000,000. The exact sum also shows that no 50,000-point life bonus was
  // added on the way.
  EXPECT_EQ(s.client->score, 1500 + 75000000);
  EXPECT_EQ(s.client->lives, 1);
  EXPECT_TRUE(noticeTitles(s.h, 0).empty());
  // Halved missiles: the missile comes at 100 food.
  s.onServer([&] { s.server->addFood(50); });
  EXPECT_EQ(s.client->food, 50);
  EXPECT_EQ(s.client->missiles, 0);
  s.onServer([&] { s.server->addFood(100); });
  EXPECT_EQ(s.client->food, 0);
  EXPECT_EQ(s.client->missiles, 1);
}

TEST(PlayerInfo, FoodTurnsIntoAMissileAtFifty) {
  Solo s;
  s.onServer([&] { s.server->addFood(49); });
  EXPECT_EQ(s.client->food, 49);
  EXPECT_EQ(s.client->missiles, 0);
  // The argument is the new total, not an increment: 49 + 1 = 50 is passed while 49 is held, and
  // the missile leaves 0 rather than a remainder.
  s.onServer([&] { s.server->addFood(s.server->food + 1); });
  EXPECT_EQ(s.client->food, 0);
  EXPECT_EQ(s.client->missiles, 1);
  EXPECT_EQ(noticeTitles(s.h, 0), std::vector<std::string>{text(1121)});
}

TEST(PlayerInfo, APlayerOutOfLivesScoresNothingAndStaysOut) {
  Solo s;
  s.onServer([&] { s.server->setLives(0); });
  EXPECT_TRUE(s.client->bOutOfLives);
  // The profile notes the lives as soon as they change, without a wave save. Loading a wave save
  // later gives no more than this number.
  EXPECT_EQ(CurrentProfile::get().livesAtSave, 0);
  s.onServer([&] {
    // Both calls come after the player is out: the points are dropped, and setting lives to 3 does
    // not bring the player back.
    s.server->addPoints(5000);
    s.server->setLives(3);
  });
  for (PlayerInfo* pi : {s.server, s.client}) {
    EXPECT_EQ(pi->score, 0);
    EXPECT_EQ(pi->lives, 0);
    EXPECT_TRUE(pi->bOutOfLives);
  }
}

TEST(PlayerInfo, FourQuickKillsGiveAMultiKillASecondLaterThreeOnlyTheRecord) {
  struct Case {
    int kills;
    int32_t missilesUsed;
    int32_t points, largest;
  };
  // Four kills score 400 and set the record, three only set the record, and with a missile used
  // even five kills give neither points nor a record.
  for (const Case c : {Case{4, 0, 400, 4}, Case{3, 0, 0, 3}, Case{5, 1, 0, 0}}) {
    SCOPED_TRACE(c.kills);
    Solo s;
    // Not the wave's first kill: no early bird.
    s.gc().waveStats.enemiesKilled = 1;
    s.gc().waveStats.missilesUsed = c.missilesUsed;
    for (int k = 0; k < c.kills; ++k) {
      s.h.asServer([&] { s.server->onEnemyKilled(); });
      ASSERT_FALSE(s.h.runFrames(50));  // 0.83 s apart
    }
    // 50 frames have passed since the last kill, less than a second, so the series is still open
    // and nothing is paid yet. The next 20 frames bring the gap to 70 frames, about 1.17 s, which
    // closes it.
    EXPECT_EQ(s.client->score, 0);
    ASSERT_FALSE(s.h.runFrames(20));
    EXPECT_EQ(s.client->score, c.points);
    EXPECT_EQ(s.gc().waveStats.largestMultikill, c.largest);
    // Closing the series resets the count, also when it earned nothing, so the next kill starts a
    // new one.
    EXPECT_EQ(s.server->killCount, 0);
    if (c.points) {
      EXPECT_EQ(noticeTitles(s.h, 0), std::vector<std::string>{text(1125)});
    }
  }
}

TEST(PlayerInfo, TheWavesFirstKillInFiveSecondsIsAnEarlyBirdOnEverySide) {
  struct Case {
    int32_t killed;
    double flightTime;
    bool bInsideCall;
    int32_t points;
  };
  // Chapter 3 is planet 2: 3,000 points.
  for (const Case c : {Case{0, 4.9, false, 3000}, Case{0, 4.9, true, 3000}, Case{0, 5.0, false, 0},
                       Case{1, 0.0, false, 0}}) {
    SCOPED_TRACE(c.points);
    Solo s([](ProfileData& p) { p.startChapter = 3; });
    s.gc().waveStats.enemiesKilled = c.killed;
    s.gc().waveStats.flightTime = c.flightTime;
    s.onServer([&] {
      // As an enemy's kill runs it: inside a call that runs on every side.
      NetRole& role = s.h.serverRole();
      // With both flags up, the bonus is given from inside a call that is already running on every
      // side. It must still reach the client, and once only: 3,000 points, not 0 or 6,000.
      role.bExecutesOnServer = role.bExecutesOnClient = c.bInsideCall;
      s.server->onEnemyKilled();
      // Lowered before the frames run, so that later calls are not taken for part of this one.
      role.bExecutesOnServer = role.bExecutesOnClient = false;
    });
    EXPECT_EQ(s.client->score, c.points);
    EXPECT_EQ(s.server->score, c.points);
  }
}

TEST(PlayerInfo, BonusesShowTheirSubtitlesAndUnknownKindsAreDropped) {
  Solo s;
  s.onServer([&] { s.server->giveBonus(PlayerInfo::BONUS_WEAPON_SWITCH, 2); });
  EXPECT_EQ(s.client->score, 3000);
  EXPECT_EQ(toUtf8(lastNotice(s.h, 0).text2), text(1104));
  // Without this, the comparison above would also hold if both texts were empty.
  EXPECT_FALSE(text(1104).empty());
  s.onServer([&] { s.server->giveBonus(PlayerInfo::BONUS_KEY, 7); });
  EXPECT_EQ(lastNotice(s.h, 0).text2, u"(\u000C7)");
  EXPECT_EQ(lastNotice(s.h, 0).color, 0xFFFFD000u);
  s.onServer([&] { s.server->giveBonus(PlayerInfo::BONUS_PECKING_ORDER, 0); });
  // Still the 3,000 of the weapon switch: neither the key nor the pecking order gives points.
  EXPECT_EQ(s.client->score, 3000);
  EXPECT_EQ(lastNotice(s.h, 0).text2, u"");
  const size_t notices = noticeTitles(s.h, 0).size();
  s.onServer([&] {
    // Kinds beyond either end of the range must add no notice and no points.
    s.server->giveBonus(14, 1);
    s.server->giveBonus(-1, 1);
  });
  EXPECT_EQ(noticeTitles(s.h, 0).size(), notices);
  EXPECT_EQ(s.client->score, 3000);
  // The solo game's tally of bonuses by kind.
  const int32_t* tally = s.gc().progress.bonuses;
  // Each of the three valid kinds was given once, so each stands at 1.
  EXPECT_EQ(tally[4], 1);
  EXPECT_EQ(tally[12], 1);
  EXPECT_EQ(tally[0], 1);
}

TEST(PlayerInfo, AwardsNearTheTopOfTheRangeEndWithTheScoreInRange) {
  Solo s;
  // A life for each million and 50,000 points with each: 2,105 lives.
  s.onServer([&] { s.server->addPoints(2000000000); });
  for (PlayerInfo* pi : {s.server, s.client}) {
    EXPECT_EQ(pi->lives, 5 + 2105);
    // The bonuses earn lives themselves: 2,000 lives bring 100,000,000 points, those bring 100
    // more lives and 5,000,000 points, and those 5 more lives and 250,000 points, too few for
    // another. The score is 2,105,250,000, so the next threshold is 2,106,000,000.
    EXPECT_EQ(pi->score, 2000000000 + 2105 * 50000);
    EXPECT_EQ(pi->nextExtraLifeScore, 2106000000);
  }
  // The score stops at the top of the range, and so does the threshold:
  // the lives up to it are given, then no more.
  s.onServer([&] { s.server->addPoints(2000000000); });
  for (PlayerInfo* pi : {s.server, s.client}) {
    EXPECT_EQ(pi->score, INT_MAX);
    EXPECT_EQ(pi->nextExtraLifeScore, INT_MAX);
    // From 2,106,000,000 to 2,147,000,000 there are 42 thresholds. The next, 2,148,000,000, is
    // above INT_MAX (2,147,483,647), so the threshold stays at INT_MAX.
    EXPECT_EQ(pi->lives, 5 + 2105 + 42);
  }
  // Score and threshold are now both INT_MAX. A plain 32-bit sum would overflow here, and a test
  // of score against threshold alone would give another life.
  s.onServer([&] { s.server->addPoints(INT_MAX); });
  EXPECT_EQ(s.client->lives, 5 + 2105 + 42);
  EXPECT_EQ(s.client->score, INT_MAX);
}

TEST(PlayerInfo, WithThePointsIndicatorTheClientShowsEachAwardOverTheShip) {
  // The labels are the client's own: not compared with the server.
  Solo s([](ProfileData& p) { p.unlockableEnabled[12] = 1; }, false);
  s.onServer([&] {
    s.server->addPoints(1234);
    s.server->addPoints(0);
    s.server->addPoints(-50);
  });
  // Collects the floating labels of one world, hidden ones included, and passes over whatever else
  // the effect layer holds.
  auto labels = [](GameWorld* gc) {
    std::vector<FloatingTextLabel*> out;
    for (ChildIterator it(gc->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* label = dynamic_cast<FloatingTextLabel*>(it.get<QelBase>())) out.push_back(label);
    return out;
  };
  EXPECT_TRUE(labels(&s.gc()).empty());
  const std::vector<FloatingTextLabel*> shown = labels(s.h.clientRoot(0)->getGameWorld());
  // Only the 1234 gets a label. The awards of 0 and -50 show none, though the -50 does lower the
  // score, to 1184.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, u"+1234");
  EXPECT_EQ(uint32_t(shown[0]->color), 0xFF00FF00u);
  EXPECT_GT(shown[0]->velocity.y, 0.0f);
  EXPECT_EQ(s.client->score, 1234 - 50);
}

TEST(PlayerInfo, AWaveSaveGivesNoMoreLivesThanTheProfileNoted) {
  ProfileData& profile = CurrentProfile::get();
  PlayerInfo saved;
  saved.lives = 4;
  saved.score = 1234;
  saved.missiles = 2;
  for (const int32_t kind : {0, 1}) {
    profile.livesAtSave = 9;
    PointerPacket w(0, 256);
    saved.serializeSavegame(kind, w);
    // Saving kind 0 notes the record's 4 lives in the profile, replacing the 9; saving kind 1
    // leaves the 9.
    EXPECT_EQ(profile.livesAtSave, kind == 0 ? 4 : 9);
    for (const int32_t noted : {2, 6}) {
      // Gives 2, 6, 12 and 16, a different trace for each combination.
      SCOPED_TRACE(kind * 10 + noted);
      profile.livesAtSave = noted;
      PointerPacket r(0, 256);
      // Each load reads a fresh copy of the bytes, since one saved packet serves both noted
      // values.
      std::memcpy(r.buffer, w.buffer, size_t(w.getLength()));
      r.startReading(w.getLength());
      PlayerInfo loaded;
      loaded.serializeSavegame(kind, r);
      ASSERT_FALSE(r.hasError());
      // Kind 0 gives the smaller number: 4 saved with 2 noted loads 2, with 6 noted loads 4. Kind
      // 1 leaves lives and score as a new record has them, 5 and 0, and brings back only the
      // missiles.
      EXPECT_EQ(loaded.lives, kind == 0 ? std::min(4, noted) : 5);
      EXPECT_EQ(loaded.score, kind == 0 ? 1234 : 0);
      EXPECT_EQ(loaded.missiles, 2);
    }
  }
}

TEST(PlayerInfoSession, ClientCallsForAnotherPlayersRecordAreDropped) {
  GameSessionHarness h({.gameType = 2, .clients = 2});
  h.start();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  MessageBeep beep;
  // The player's own paint has arrived (the default paint's jobs 1, 0, 2).
  ASSERT_EQ(PlayerObject::of(serverRecordOf(h, 1))->paintJobs[0], 1);
  PlayerInfo* own = clientRecordOf(h, 0, 0);
  PlayerInfo* other = clientRecordOf(h, 0, 1);
  h.asClient(0, [&] {
    // Client 0 makes all three calls on player 1's record. The checks below look for their traces:
    // key 57, the pointer, the chat line and paint job 2.
    other->setInput(V3{50.0f, 60.0f, 0.0f}, V3{}, true, false, false, 57, 0);
    other->sendChatMessage(u"not mine");
    RPC_PlayerInfo_setPaintJobs::call(other, 2, 2, 2);
    // The sender's own copy of the other ship took the paint (a client's world
    // is its own); put back, so that the worlds compare on what the server did.
    const int32_t* jobs = PlayerObject::of(serverRecordOf(h, 1))->paintJobs;
    PlayerObject::of(other)->applyPaintJobs(jobs[0], jobs[1], jobs[2]);
  });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(serverRecordOf(h, 1)->lastKey, 0);
  EXPECT_EQ(serverRecordOf(h, 1)->pointer.x, 0.0f);
  EXPECT_FALSE(consoleHas(u"Chat message: not mine"));
  EXPECT_LT(beep.sound->lastPlayTime, 0.0);
  EXPECT_NE(PlayerObject::of(serverRecordOf(h, 1))->paintJobs[0], 2);
  // The own record takes them; paint-job indices are brought into the model's range.
  h.asClient(0, [&] {
    own->setInput(V3{50.0f, 60.0f, 0.0f}, V3{}, true, false, false, 57, 0);
    // The server brings -3 up to 0 and 99 down to 4 and keeps 2, which gives the {0, 4, 2} checked
    // at the end.
    RPC_PlayerInfo_setPaintJobs::call(own, -3, 99, 2);
  });
  // The sender's ship model takes its paint a frame before the server's: the
  // ships' bytes differ for that frame; the paint is compared at the end.
  h.ignoredProperties.insert("(state bytes)");
  // The key is kept for the frame in which the input arrived.
  EXPECT_TRUE(h.runUntil([&] { return serverRecordOf(h, 0)->lastKey == 57; }, 10));
  // The player's pointer reaches the server with the next input and the other
  // machines with the next sync (every tenth net tick).
  h.script(0).at(h.frames + 1).pointer(50.0f, 60.0f);
  ASSERT_FALSE(h.runFrames(40)) << h.firstDifference.describe();
  EXPECT_NEAR(serverRecordOf(h, 0)->pointer.x, 50.0f, 0.5f);
  // The other client's copy is checked by syncedPointer, the value that travels with the sync.
  EXPECT_NEAR(clientRecordOf(h, 1, 0)->syncedPointer.y, 60.0f, 0.5f);
  for (PlayerObject* ship : {PlayerObject::of(serverRecordOf(h, 0)), PlayerObject::of(clientRecordOf(h, 1, 0))})
    EXPECT_EQ(std::vector<int32_t>(ship->paintJobs, ship->paintJobs + 3), (std::vector<int32_t>{0, 4, 2}));
}

TEST(PlayerInfoSession, ChatIsCutToFortyAndShownToEveryPlayer) {
  GameSessionHarness h({.gameType = 2, .clients = 2});
  h.start();
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  MessageBeep beep;
  const UString forty(40, u'x');
  h.asClient(0, [&] { h.clientRoot(0)->findLocalPlayerInfo()->sendChatMessage(UString(300, u'x')); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  // This whole-line match shows the cut from 300 to 40. The search in the viewer below would also
  // accept a longer message.
  EXPECT_TRUE(consoleHas(u"Chat message: " + forty));
  const UString line = serverRecordOf(h, 0)->name + u": " + forty;
  for (int i = 0; i < 2; ++i) {
    const MessageViewer* messages = h.client(i).messageList;
    ASSERT_NE(messages, nullptr);
    UString shown;
    // The lines are joined, so that a message broken over several of them is still found.
    for (const UString& l : messages->lines) shown += l;
    EXPECT_NE(shown.find(line), UString::npos) << i;
    EXPECT_EQ(PlayerObject::of(clientRecordOf(h, i, 0))->speech, forty) << i;
  }
  EXPECT_GE(beep.sound->lastPlayTime, 0.0);
}

TEST(PlayerInfoSession, NoticesShowOnTheOwnersClientAndThePaintReachesEveryone) {
  GameSessionHarness h({.gameType = 2, .clients = 2});
  h.profile().unlockableEnabled[ColourSet::kGoldShip] = 1;
  h.start();
  qel->pLanguage->setCurrentLanguage(0);
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  h.asServer([&] { serverRecordOf(h, 1)->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0); });
  // Within the second that a notice stands before it scrolls away.
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_TRUE(noticeTitles(h, 0).empty());
  EXPECT_EQ(noticeTitles(h, 1), std::vector<std::string>{text(1122)});
  EXPECT_FALSE(h.runFrames(570)) << h.firstDifference.describe();
  // Read from client 0's copy: the points reach everyone, while the notice was for the owner only.
  EXPECT_EQ(clientRecordOf(h, 0, 1)->score, 100000);
  // Each connection's round trip, measured on the server, on every side.
  for (int owner = 0; owner < 2; ++owner) {
    const float latency = serverRecordOf(h, owner)->latency;
    // Rules out that the equality below merely compares zeros. The copies must match exactly,
    // because they carry the server's measurement and not one of their own.
    EXPECT_GT(latency, 0.0f) << owner;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(clientRecordOf(h, i, owner)->latency, latency) << i;
  }
  // The gold ship's exhaust colour on every side, for both players.
  for (int owner = 0; owner < 2; ++owner) {
    // 0xFFD58218 is the first word of the set that setOrange makes.
    EXPECT_EQ(serverRecordOf(h, owner)->shipPaintColour, 0xFFD58218u) << owner;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(clientRecordOf(h, i, owner)->shipPaintColour, 0xFFD58218u) << i;
      // The default paint has 0 as its second job, so a 1 here comes from the gold set.
      EXPECT_EQ(PlayerObject::of(clientRecordOf(h, i, owner))->paintJobs[1], 1) << i;
    }
  }
}

}  // namespace PlayerInfoTest
