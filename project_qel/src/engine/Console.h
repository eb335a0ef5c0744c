#pragma once
// The developer console, as far as the frame and the start-up listing use it:
// a screen that is ticked and drawn over every frame, and print, which keeps
// each line and logs it. Its commands, its drawing and its scrolling come with
// its own implementation.

#include <vector>

#include "base/Format.h"
#include "base/UString.h"
#include "engine/Context.h"

class Console : public Context {
 public:
  template <class... A>
  void print(const UString& format, const A&... args) {
    printLine(formatString(format, args...));
  }
  void printLine(const UString& text);

  // Every printed line, oldest first.
  std::vector<UString> lines;
};
