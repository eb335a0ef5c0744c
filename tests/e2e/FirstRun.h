#pragma once
// The script of a first run from an empty data folder, shared by the headless
// run and the run in a real window: Space skips the start-up screens, Escape
// on the name entry that then opens is ignored, "Pilot" and Return create the
// first profile, F9 shoots the main menu's greeting, and the mouse clicks the
// start button, the hub's fly-mission button and the page's NEXT, and Escape
// skips the new mission's intro. Then the script that goes on from there
// through wave 0, and the checks of the log and the profile store that the
// won wave leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "e2e/SharedFirstRun.h"
#include "file/PackedDataFile.h"
#include "plat/Process.h"

namespace e2e {

// Where the logical screen (800 x 480) lies in the window's client area.
struct ClientMapping {
  double scale = 1.0;
  double offsetX = 0.0, offsetY = 0.0;
};
// The headless window is the logical screen itself.
inline constexpr ClientMapping kHeadlessClient{};
// The virtual X server's 1024 x 768 screen, taken whole: the logical screen
// scaled to its width and centred vertically.
inline constexpr ClientMapping kVirtualScreenClient{1.28, 0.0, 76.8};

// A click at a point of the menus' world (origin at the centre, y up): the
// pointer moves there twice (the first move switches the input to the mouse),
// goes down two frames later and comes up two frames after that.
inline std::string clickAt(int frame, double x, double y, const ClientMapping& client) {
  const std::string at = std::to_string(int((x + 400.0) * client.scale + client.offsetX)) + " " +
                         std::to_string(int((240.0 - y) * client.scale + client.offsetY));
  return std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame + 1) + " mouse move " + at + "\n" +
         std::to_string(frame + 3) + " mouse down 0 " + at + "\n" + std::to_string(frame + 5) + " mouse up 0 " + at +
         "\n";
}

// A key pressed before frame `down` and let go before frame `up`.
inline std::string keyHold(int down, int up, int keyCode) {
  const std::string code = std::to_string(keyCode);
  return std::to_string(down) + " key down " + code + "\n" + std::to_string(up) + " key up " + code + "\n";
}
inline std::string keyPress(int frame, int keyCode) { return keyHold(frame, frame + 1, keyCode); }

inline constexpr int kKeyEscape = 0x01, kKeyReturn = 0x1C, kKeySpace = 0x39, kKeyF9 = 0x43, kKeyLeft = 0xCB,
                     kKeyRight = 0xCD;

// A new mission at planet 0 opens with the story's intro cutscenes, as for a
// player: the session shows their stack 8 frames after the click on NEXT
// starts (clickAt's frame), and Escape skips them all once the stack has been
// shown for more than its shortest time (0.1 s; an earlier Escape is
// dropped). Every script that starts a new mission at planet 0 passes the
// intro with this Escape, 0.15 s (in frames of `step` seconds) after the
// stack shows; the game then goes on as after an empty stack.
inline constexpr int kIntroStackAfterNext = 8;
inline int introEscapeFrame(int nextClickFrame, double step) {
  return nextClickFrame + kIntroStackAfterNext + int(0.15 / step + 0.999);
}
// Whether a new mission at the planet opens with a story stack: the intro at
// planet 0, the journey, the star maps and the planets' cutscenes up to
// planet 10, and at planet 11 the scenes of the device built on Earth.
inline bool storyStackShown(int planet) { return planet >= 0 && planet <= 11; }
inline std::string passIntro(int nextClickFrame, double step) {
  return keyPress(introEscapeFrame(nextClickFrame, step), kKeyEscape);
}

// The first run's script up to the click on NEXT (at kFirstRunNextClick),
// which starts the mission; every frame moved on by startFrame.
inline constexpr int kFirstRunNextClick = 70;
inline std::string firstRunToNext(const ClientMapping& client, int startFrame = 0) {
  std::string script;
  auto line = [&](int frame, const std::string& what) { script += std::to_string(startFrame + frame) + " " + what + "\n"; };
  for (int frame : {5, 10, 15}) {
    line(frame, "key down 0x39");
    line(frame + 1, "key up 0x39");
  }
  line(20, "key down 0x01");
  line(21, "key up 0x01");
  int frame = 25;
  for (int c : {80, 105, 108, 111, 116, 13}) line(frame++, "char " + std::to_string(c));
  line(40, "key down 0x43");
  line(41, "key up 0x43");
  return script + clickAt(startFrame + 50, 0, -50, client) + clickAt(startFrame + 60, 0, 100, client) +
         clickAt(startFrame + kFirstRunNextClick, 305, -200, client);
}

// The first run's script on the fixed step of 0.01 s, Escape passing the
// intro; every frame moved on by startFrame.
inline std::string firstRunScript(const ClientMapping& client, int startFrame = 0) {
  return firstRunToNext(client, startFrame) + passIntro(startFrame + kFirstRunNextClick, 0.01);
}
inline constexpr int kFirstRunFrames = 100;

// Space skips the start-up screens; the start button, the hub's fly-mission
// button, "Continue mission" and NEXT (at kContinueNextClick) resume the
// saved game.
inline constexpr int kContinueNextClick = 70;
inline std::string continueSavedGame() {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  return s + clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient) +
         clickAt(60, -128, 125, kHeadlessClient) + clickAt(kContinueNextClick, 305, -200, kHeadlessClient);
}
// A continued planet save resumes at its chapter's set-up 0.25 s after the
// session starts, where its chapter's story stack shows: frames of `step`
// seconds after the click on NEXT (14 at 0.04 s, as measured).
constexpr int planetSaveStackAfterNext(double step) { return kIntroStackAfterNext + int(0.25 / step); }

// The starting chapter's selector on the fly-mission page: at (-48, -145),
// 100 wide at three quarters' size, its right arrow 24 inside the end.
inline constexpr double kChapterRightArrowX = -48.0 + 0.75 * (50.0 - 24.0), kChapterSelectorY = -145.0;

// In frames of `step` seconds: Escape at `seconds` opens the pause menu,
// whose quit button (at its centre) ends the game a second later, and two
// seconds on Escape, Left and Return answer Yes to the main menu's question.
inline std::string pauseMenuQuit(double seconds, double step) {
  const auto frameAt = [step](double at) { return int(at / step + 0.5); };
  const int menu = frameAt(seconds + 3.0);
  return keyPress(frameAt(seconds), kKeyEscape) + clickAt(frameAt(seconds + 1.0), 0, 0, kHeadlessClient) +
         keyPress(menu, kKeyEscape) + keyPress(menu + 20, kKeyLeft) + keyPress(menu + 30, kKeyReturn);
}

// Space skips the start-up screens; the start button and the hub's
// fly-mission button open the page, on which a new mission is the only
// choice (there is no saved game); each of the right arrow's clicks steps the
// chapter on from 1 (as many as the highest chapter reached, kept as the
// planet's index, reach the last one offered), and NEXT starts the mission.
// Then, in frames of `step` seconds, F9 at shotSeconds shoots the wave in
// play and the pause menu's quit at pauseSeconds ends the game.
inline std::string newMissionFromChapter(int rightArrowClicks, double shotSeconds, double pauseSeconds, double step) {
  std::string s;
  for (int frame : {5, 10, 15}) s += keyPress(frame, kKeySpace);
  s += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient);
  int frame = 60;
  for (int i = 0; i < rightArrowClicks; ++i, frame += 10)
    s += clickAt(frame, kChapterRightArrowX, kChapterSelectorY, kHeadlessClient);
  s += clickAt(frame, 305, -200, kHeadlessClient);
  // Chapter n is planet n - 1; a new mission at a planet with a story stack
  // opens with its cutscenes, which the same Escape passes.
  if (storyStackShown(rightArrowClicks)) s += passIntro(frame, step);
  return s + keyPress(int(shotSeconds / step + 0.5), kKeyF9) + pauseMenuQuit(pauseSeconds, step);
}

// The flight through wave 0 from frame `from` to frame `to`. The Hypergun
// fires a volley on each press of Space (holding it fires once a second and
// soon overheats), so Space is tapped every tapFrames. The ship comes in under
// the mouse pointer, which the click on NEXT left on the right: it first flies
// left to about the middle, then sweeps right and left in turn under the
// formations, legFrames each way, where the falling food meets it.
inline std::string waveZeroFlight(int from, int to, int legFrames = 65, int tapFrames = 15) {
  constexpr int kToTheMiddle = 65;
  std::string script;
  for (int frame = from; frame < to; frame += tapFrames) script += keyHold(frame, frame + 3, kKeySpace);
  int frame = from;
  const auto leg = [&](int key, int frames) {
    script += keyHold(frame, frame + frames, key);
    frame += frames + 1;
  };
  leg(kKeyLeft, kToTheMiddle);
  leg(kKeyRight, legFrames / 2);
  for (bool left = true; frame < to; left = !left) leg(left ? kKeyLeft : kKeyRight, legFrames);
  return script;
}

// The first run through wave 0: the first run's script, an F9 screenshot of
// the fly-mission page, the flight, which wins wave 0 (its kills, its food and
// the save of wave 1's progress) with an F9 screenshot of the wave in play;
// then in wave 1 Escape opens the pause menu, whose QUITGAME button (at the
// menu's centre) ends the game, and in the main menu Escape, Left and Return
// answer Yes to "Are you sure?", which ends the program.
struct WaveZeroScript {
  static constexpr int kFlyMissionShot = 67, kFlightStart = 100, kWaveShot = 2450, kFlightEnd = 3500;
  static constexpr int kPause = 3700, kQuit = 3760, kMainMenuEscape = 3900;
  // Where the script starts. A real window's frames count from its first
  // focus, and the fixed-step clock stands until then, so that a run in one
  // flies the same flight as the headless run, which starts there too.
  static constexpr int kStart = 300;
  // The frame limit, well after the program has ended.
  static constexpr int kMaxFrames = kStart + 4300;
};

inline std::string waveZeroRunScript(const ClientMapping& client, int startFrame = WaveZeroScript::kStart) {
  using R = WaveZeroScript;
  const auto at = [&](int frame) { return startFrame + frame; };
  return firstRunScript(client, startFrame) + keyPress(at(R::kFlyMissionShot), kKeyF9) +
         waveZeroFlight(at(R::kFlightStart), at(R::kFlightEnd)) + keyPress(at(R::kWaveShot), kKeyF9) +
         keyPress(at(R::kPause), kKeyEscape) + clickAt(at(R::kQuit), 0, 0, client) +
         keyPress(at(R::kMainMenuEscape), kKeyEscape) + keyPress(at(R::kMainMenuEscape + 20), kKeyLeft) +
         keyPress(at(R::kMainMenuEscape + 30), kKeyReturn);
}

// The whole first run through wave 0 on the fixed step, in the data folder
// under `home` (the run's XDG_DATA_HOME): headless, or in a real window on
// the virtual X server's screen.
inline plat::ProcessResult runWaveZeroScript(const std::string& home, bool bRealWindow) {
  const std::string script = home + "/first-run-script.txt";
  {
    std::ofstream out(script, std::ios::binary);
    out << waveZeroRunScript(bRealWindow ? kVirtualScreenClient : kHeadlessClient);
  }
  std::vector<std::pair<std::string, std::string>> env = {
      {"XDG_DATA_HOME", home},
      {"ZK5_FIXED_STEP", "0.01"},
      {"ZK5_MAX_FRAMES", std::to_string(WaveZeroScript::kMaxFrames)},
      {"ZK5_SCRIPT", script}};
  if (!bRealWindow) env.emplace_back("ZK5_HEADLESS", "1");
  return plat::runProcess(ZK5_EXE_PATH, bRealWindow ? std::vector<std::string>{} : std::vector<std::string>{"-safe"}, env);
}

// The first run, headless: for the tests that start from the pilot who has
// flown and won wave 0. Under CTest the run flown once for them all is copied
// into `home` (SharedFirstRun.h); run by hand, each test flies its own.
inline plat::ProcessResult flyFirstRun(const std::string& home) {
  const std::string shared = SharedFirstRun::folder();
  if (!shared.empty())
    if (const std::optional<plat::ProcessResult> copied = SharedFirstRun::copyInto(shared, home)) return *copied;
  return runWaveZeroScript(home, false);
}

inline const char* const kNetManagerLine =
    "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0";

// The byte layout of the profile store, as the program keeps it: the first
// profile's savegame flags (wave, planet) and its career records per wave,
// each a statistics record whose first fields take 8-byte slots.
inline constexpr uint32_t kProfileStoreSize = 1100648;
inline constexpr size_t kFirstProfile = 8;
inline constexpr size_t kProfileSavegameFlags = 110000, kProfileSavedPowerLevel = 110008;
inline constexpr size_t kProfileCareerWaveStats = 536, kStatsSize = 272;
struct StatsSlot {
  static constexpr size_t wavesFlown = 4 * 8, foodCollected = 14 * 8, enemiesSpawned = 20 * 8, enemiesKilled = 21 * 8;
};

// A record of the data folder read back through the packed-file reader; empty
// when it does not unpack.
inline std::vector<uint8_t> readRecord(const std::string& folder, const char* name, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  const std::string trimmed = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  if (!loadDataFile(bytes.data(), size, fromUtf8(trimmed), fromUtf8(name), u"5.00vkr")) bytes.clear();
  return bytes;
}

// The first profile's bytes in the profile store changed by the edit and
// written back as the program writes them; false when the store does not
// read or write.
template <class Edit>
inline bool editFirstProfile(const std::string& folder, Edit edit) {
  std::vector<uint8_t> store = readRecord(folder, "ZK5.pro", kProfileStoreSize);
  if (store.size() != kProfileStoreSize) return false;
  edit(&store[kFirstProfile]);
  const std::string trimmed = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  return saveDataFile(store.data(), kProfileStoreSize, fromUtf8(trimmed), u"ZK5.pro", u"5.00vkr");
}

// The first profile's saved power level (the highest level a continued save
// may give the ship) set in the profile store.
inline bool setSavedPowerLevel(const std::string& folder, int32_t level) {
  return editFirstProfile(folder, [level](uint8_t* profile) { std::memcpy(profile + kProfileSavedPowerLevel, &level, 4); });
}

// The log of a won wave 0: the victory path moves to wave 1 and saves it, and
// the game ends by the pause menu's quit before wave 1 is flown; the program
// then ends cleanly.
inline void expectWaveZeroWon(const std::vector<std::string>& lines) {
  const auto after = [&](std::vector<std::string>::const_iterator from, const std::string& text) {
    return std::find_if(from, lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  const auto won = after(lines.begin(), "Wave is now 1");
  ASSERT_NE(won, lines.end()) << "wave 0 is not won";
  const auto saved = after(won, "Saving progress: WAVE (1)");
  ASSERT_NE(saved, lines.end());
  const auto quit = after(saved, "User requested exit.");
  ASSERT_NE(quit, lines.end());
  EXPECT_EQ(after(lines.begin(), "Wave is now 2"), lines.end()) << "wave 1 ends before the quit";
  EXPECT_EQ(after(lines.begin(), "Finalizing game."), lines.end()) << "no life was lost to the end";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
}

// The profile store after wave 0 was won: the career record of wave 0 counts
// its 29 enemies, all killed, some food and the one wave; the wave's save
// file is there and flagged.
inline void expectWaveZeroRecorded(const std::string& folder) {
  const std::vector<uint8_t> store = readRecord(folder, "ZK5.pro", kProfileStoreSize);
  ASSERT_EQ(store.size(), kProfileStoreSize);
  const auto stat = [&](size_t slot) {
    int32_t value = 0;
    std::memcpy(&value, &store[kFirstProfile + kProfileCareerWaveStats + slot], 4);
    return value;
  };
  EXPECT_EQ(stat(StatsSlot::enemiesSpawned), 29);
  EXPECT_EQ(stat(StatsSlot::enemiesKilled), 29);
  EXPECT_GE(stat(StatsSlot::foodCollected), 1);
  EXPECT_EQ(stat(StatsSlot::wavesFlown), 1);
  EXPECT_EQ(store[kFirstProfile + kProfileSavegameFlags], 1) << "the wave's savegame flag";
  bool waveSave = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    waveSave |= entry.path().filename().string().rfind("ZK5.pro.W", 0) == 0;
  EXPECT_TRUE(waveSave) << "no wave save file ZK5.pro.W... in " << folder;
}

} // namespace e2e
