#pragma once
// The script of the second run, on the data folder of a first run that won
// wave 0: a new mission whose ship is flown into wave 0's formation after
// each entry until no life is left, the game-over sequence, the high-score
// screen, and Escape and Yes in the main menu.

#include <string>

#include "e2e/FirstRun.h"

namespace e2e {

// The second run's clock: 25 frames a second, which keeps the minute of game
// time short to run.
inline constexpr double kSecondRunStep = 0.04;
inline constexpr int secondRunFrameAt(double seconds) { return int(seconds / kSecondRunStep + 0.5); }
inline constexpr int kSecondRunMaxFrames = secondRunFrameAt(58.0);

// The band of the main menu that holds the greeting ("Hello, <name>!").
inline constexpr int kGreetingTop = 200, kGreetingBottom = 250, kGreetingLeft = 300, kGreetingRight = 500;

inline const char* const kChangedToPilot = "ProfileManager::onCurrentProfileChanged(): Changing profile to 'Pilot'...";
inline const char* const kFinalizing = "Console::print(): > Finalizing game.";
inline const char* const kGameOverQuit = "MessageViewer::addMessage(): > Game over.";
inline const char* const kCleanExit = "Qel::~Qel(): Done. Clean exit.";

inline std::string keyPress(int frame, const char* key) {
  return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " + key + "\n";
}

// Space skips the start-up screens; F9 shoots the greeting; the start button,
// the hub's fly-mission button, "Start new mission" and NEXT open a solo game,
// whose intro Escape skips (passIntro) and whose wave 0 begins about 14 s
// into the run. From then on the pointer rests
// on the formations' grid, so the ship flies into the enemies after each
// entry until its lives are gone, at about 37 s. F9 shoots the "Game Over!"
// message (shown from about 40 s to 47 s) and, after the session has ended at
// about 52 s, the high-score screen, whose Back returns to the main menu,
// which Escape and Yes close.
inline std::string secondRunScript() {
  std::string script;
  for (int frame : {5, 10, 15}) script += keyPress(frame, "0x39");
  script += keyPress(30, "0x43");
  script += clickAt(40, 0, -50, kHeadlessClient) + clickAt(50, 0, 100, kHeadlessClient) +
            clickAt(60, -128, 50, kHeadlessClient) + clickAt(70, 305, -200, kHeadlessClient) +
            passIntro(70, kSecondRunStep);
  const std::string grid = " mouse move 400 170\n";
  script += std::to_string(secondRunFrameAt(14.0)) + grid + std::to_string(secondRunFrameAt(14.0) + 1) + grid;
  script += keyPress(secondRunFrameAt(41.0), "0x43");
  script += keyPress(secondRunFrameAt(52.8), "0x43");
  script += clickAt(secondRunFrameAt(53.2), -305, -200, kHeadlessClient);
  script += keyPress(secondRunFrameAt(54.0), "0x01") + keyPress(secondRunFrameAt(54.4), "0xCB") + keyPress(secondRunFrameAt(54.6), "0x1C");
  return script;
}

} // namespace e2e
