#pragma once
// The developer console: a text overlay along the bottom of the game viewport
// with every line printed to it (newest lowest) and a one-line command prompt.
// The engine object makes it once and the frame ticks it after the top screen
// and draws it over the picture; it never stands on the screen stack. Left
// Shift held while the grave key goes down opens and closes it, while the
// debug lock is off. Its camera makes one unit one viewport pixel with (0, 0)
// at the viewport's centre. Every printed line also goes to the log.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Format.h"
#include "base/UString.h"
#include "engine/Context.h"

class Console : public Context {
  QEL_DECLARE_CLASS(Console)

 public:
  static constexpr int KEY_LSHIFT = 42;
  static constexpr int KEY_GRAVE = 41;
  static constexpr int KEY_PAGE_UP = 201;
  static constexpr int KEY_PAGE_DOWN = 209;

  // Logs "Starting console..." and lays out the camera.
  Console();
  ~Console() override;

  // Lays out the camera again for the viewport after a device reset.
  void onPresentationRestored() override;

  // The toggle, the typed character and the scrolling keys of this frame.
  void tickContents(double time, double step) override;
  // The prompt and up to lineLimit + 1 history lines, drawn with the debug
  // level at 0.
  void renderContents() override;

  template <class... A>
  void print(const UString& format, const A&... args) {
    printLine(formatString(format, args...));
  }
  // Appends and logs the line; a console that showed the newest line follows it.
  void printLine(const UString& text);

  // Runs one command: "debug %d", "fps %lf", "fontcache %d", "rel %d", then
  // exactly "crash" and "crash2"; then the game's hook; anything else that is
  // not empty is answered with "Unknown command: %s".
  virtual void executeCommand(UString command);

  // A text drawn by renderContents, placed by its top-left corner.
  struct PlacedText {
    float x, y;
    UString text;
  };
  // The prompt at the viewport's bottom line, then the history lines upward
  // from shownLine, newest lowest, lineLimit + 1 at most.
  std::vector<PlacedText> layoutTexts() const;

  // Camera: eye (0, 0, -W/2), target the origin, aspect H/W of the game viewport.
  void layoutCamera();

  // Every printed line, oldest first.
  std::vector<UString> lines;
  // The newest line shown (right above the prompt); -1 with no lines.
  int32_t shownLine = -1;
  UString input;
  bool bOpen = false;
  int32_t lineLimit = 40;
  // A command of the game's own, tried before the console gives up on it;
  // true when it took the command.
  std::function<bool(const UString&)> gameCommand;
};
