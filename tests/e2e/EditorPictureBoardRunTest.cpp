// A whole headless run with the debug lock open, on the fixed step of 0.01 s:
// over the main menu the console's "edit new" opens a new level with its
// starting scene, F2 shows the level's properties, a click on the
// floating-point row timeInState opens its field and "2.5" with Return sets
// it; a click on the logo selects it and Ctrl+B opens the picture board over
// its skin field (F9 shoots the board), and a click on the green planet's
// icon puts that picture on the logo. The run ends cleanly at its frame limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/FirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/GoldenImage.h"

namespace EditorPictureBoardRunTest {

namespace {

using namespace e2e;

const std::string kUnlocked = "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\ndebugLevel=0\r\ndefaultLanguage=0\r\n";
constexpr int kKeyLeftShift = 0x2A, kKeyGrave = 0x29, kKeyLeftCtrl = 0x1D, kKeyB = 0x30, kKeyF2 = 0x3C;
// In the menus' world (origin at the centre, y up): the panel's timeInState
// row (the fourth below the root row), the new level's logo, and the green
// planet's icon on the board.
constexpr double kFloatRowX = 290.0, kFloatRowY = 185.0;
constexpr double kLogoX = -65.0, kLogoY = 0.0;
constexpr double kPlanetIconX = -360.0, kPlanetIconY = -15.0;
// The logo's disc on the screenshots, in pixels, left of the terrain's edge.
constexpr int kLogoLeft = 285, kLogoTop = 190, kLogoRight = 378, kLogoBottom = 290;

std::string pressWith(int frame, int modifier, int key) {
  const auto line = [](int at, const char* what, int code) {
    return std::to_string(at) + " key " + what + " " + std::to_string(code) + "\n";
  };
  return line(frame, "down", modifier) + line(frame + 1, "down", key) + line(frame + 2, "up", key) +
         line(frame + 3, "up", modifier);
}
// The text's characters one a frame, then Return.
std::string typedLine(int frame, const std::string& text) {
  std::string script;
  for (char c : text) script += std::to_string(frame++) + " char " + std::to_string(int(c)) + "\n";
  return script + std::to_string(frame) + " char 13\n";
}

// Space skips the start-up screens, "P" and Return make the first pilot; the
// main menu is on top from about frame 22.
std::string toTheMainMenu() {
  return keyPress(5, kKeySpace) + keyPress(10, kKeySpace) + keyPress(15, kKeySpace) + "20 char 80\n21 char 13\n";
}

// The pixels of the logo's disc that match the test.
template <class Test>
int countInLogo(const Picture& picture, Test test) {
  int count = 0;
  for (int y = kLogoTop; y <= kLogoBottom; ++y)
    for (int x = kLogoLeft; x <= kLogoRight; ++x) {
      const uint32_t p = picture.at(x, y);
      if (test(int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff))) ++count;
    }
  return count;
}
bool isGold(int r, int g, int b) { return r > 150 && g > 110 && b < 90; }
bool isGreen(int r, int g, int b) { return g > r + 40 && g > b; }

class EditorPictureBoardRun : public Zk5Run {};

TEST_F(EditorPictureBoardRun, EditNewThenAFloatEditAndCtrlBOnTheLogoPicksThePlanetForIt) {
  writeFile(dataFolder() + "ZK5.cfg", kUnlocked);
  const std::string script = data.path() + "/script.txt";
  writeFile(script, toTheMainMenu() + pressWith(40, kKeyLeftShift, kKeyGrave) + typedLine(50, "edit new") +
                        pressWith(65, kKeyLeftShift, kKeyGrave) + keyPress(80, kKeyF2) +
                        clickAt(90, kFloatRowX, kFloatRowY, kHeadlessClient) + typedLine(105, "2.5") +
                        clickAt(120, kLogoX, kLogoY, kHeadlessClient) + keyPress(128, kKeyF9) +
                        pressWith(132, kKeyLeftCtrl, kKeyB) + keyPress(145, kKeyF9) +
                        clickAt(150, kPlanetIconX, kPlanetIconY, kHeadlessClient) + keyPress(165, kKeyF9));
  const plat::ProcessResult result =
      run({{"ZK5_FIXED_STEP", "0.01"}, {"ZK5_MAX_FRAMES", "175"}, {"ZK5_SCRIPT", script}});
  ASSERT_TRUE(result.exited) << result.errorOutput;
  EXPECT_EQ(result.exitStatus, 0) << result.errorOutput;
  // F2 shows the level, the click on the logo shows the logo.
  EXPECT_EQ(missingInOrder(log(), {"> Now editing", "> Now editing", "Qel::~Qel(): Done. Clean exit."}), "");

  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 3u);
  const Picture selected = readBmp(readFile(shots[0]));
  const Picture board = readBmp(readFile(shots[1]));
  const Picture picked = readBmp(readFile(shots[2]));
  ASSERT_EQ(selected.width, 800);
  ASSERT_EQ(picked.width, 800);
  EXPECT_TRUE(matchesGolden(ZK5_SOURCE_TESTS "/e2e/golden", "e2e_picture_board", tgaOf(board)));
  // The logo's gold disc gives way to the planet picked for it.
  EXPECT_GT(countInLogo(selected, isGold), 1000);
  EXPECT_LT(countInLogo(selected, isGreen), 100);
  EXPECT_LT(countInLogo(picked, isGold), 50);
  EXPECT_GT(countInLogo(picked, isGreen), 400);
}

}  // namespace

}  // namespace EditorPictureBoardRunTest
