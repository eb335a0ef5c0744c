// A saved game at wave 30 (the water level's first wave) continued from the
// main menu with the debug lock open, headless on the fixed step: the
// console's "edit" makes the level being flown the level being edited; a
// click on a scenery item gives it the focus and the property panel, drawn
// over the game, Ctrl+G snaps it to the grid, Ctrl+V copies it (the console
// reports the copy's three timings) and Delete takes the copy away again. F9
// shoots the panel and then the level in the editor; the pause menu's quit
// ends the program cleanly.
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/SavedWaveRun.h"

namespace EditorWaterRunTest {

using namespace e2e;

// The wave save's first fields for wave 30: planet 3, its first wave.
const std::vector<uint8_t> kWave30Fields{0x1e, 0x03, 0x00};
const std::string kUnlocked = "\xEF\xBB\xBF[Qel]\r\ndebugCode=30617\r\ndebugLevel=0\r\ndefaultLanguage=0\r\n";
constexpr int kKeyLeftShift = 0x2A, kKeyGrave = 0x29, kKeyLeftCtrl = 0x1D, kKeyG = 0x22, kKeyV = 0x2F;
constexpr int kKeyDelete = 0xD3;
constexpr double kStep = 0.04;
// A rock trim of the ocean floor in the view then, in logical screen units.
constexpr double kItemX = 225.0, kItemY = -205.0;

int frameAt(double seconds) { return int(seconds / kStep + 0.5); }

// The key pressed while the modifier is held, the script's lines in frame
// order.
std::string pressWith(int frame, int modifier, int key) {
  const auto line = [](int at, const char* what, int code) {
    return std::to_string(at) + " key " + what + " " + std::to_string(code) + "\n";
  };
  return line(frame, "down", modifier) + line(frame + 1, "down", key) + line(frame + 2, "up", key) +
         line(frame + 3, "up", modifier);
}
// Left Shift held while grave goes down opens or closes the console.
std::string toggleConsole(int frame) { return pressWith(frame, kKeyLeftShift, kKeyGrave); }
std::string typed(int frame, const std::string& text) {
  std::string script;
  for (char c : text) script += std::to_string(frame++) + " char " + std::to_string(int(c)) + "\n";
  return script + std::to_string(frame) + " char 13\n";
}
std::string withCtrl(int frame, int key) { return pressWith(frame, kKeyLeftCtrl, key); }

// The pixels of the panel's column (right of x = 600, below the score's row)
// that are lighter than the water on every channel.
int lightPixelsInPanel(const Picture& picture) {
  int count = 0;
  for (int y = 10; y < 400; ++y)
    for (int x = 600; x < 790; ++x) {
      const uint32_t p = picture.at(x, y);
      if ((p >> 16 & 0xff) > 140 && (p >> 8 & 0xff) > 140 && (p & 0xff) > 140) ++count;
    }
  return count;
}

class EditorWaterRun : public SavedWaveRun {};

TEST_F(EditorWaterRun, EditOnWave30ClickedCopiedAndDeletedShowsTheEditorOverTheWater) {
  const std::string editing = toggleConsole(frameAt(9.0)) + typed(frameAt(9.4), "edit") +
                              toggleConsole(frameAt(10.0)) + clickAt(frameAt(10.6), kItemX, kItemY, kHeadlessClient) +
                              withCtrl(frameAt(11.2), kKeyG) + withCtrl(frameAt(11.8), kKeyV) +
                              keyPress(frameAt(12.4), kKeyDelete);
  flySavedWave({.fields = kWave30Fields,
                .shots = {{11.0, ""}, {13.0, "e2e_editor_water"}},
                .linesInOrder = {"Level loaded in", "Now editing", "> Saving time=", "> Creation time=",
                                 "> Loading time="},
                .pilot = editing,
                .step = kStep,
                .config = kUnlocked});
  // Between the click and Ctrl+G the property panel shows the clicked item
  // over the game, its rows light on the water; the copy's Delete, which
  // takes the selection away, empties it again. (The panel's first row names
  // the item by its serial number, which differs from run to run, so this
  // shot has no reference picture.)
  const std::vector<std::string> shots = screenshotsInOrder();
  ASSERT_EQ(shots.size(), 2u);
  const Picture clicked = readBmp(readFile(shots[0]));
  const Picture deleted = readBmp(readFile(shots[1]));
  ASSERT_EQ(clicked.width, 800);
  ASSERT_EQ(deleted.width, 800);
  EXPECT_GT(lightPixelsInPanel(clicked), 5000);
  EXPECT_LT(lightPixelsInPanel(deleted), 500);
}

}  // namespace EditorWaterRunTest
