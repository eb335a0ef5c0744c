#pragma once
// The fonts' world of FontFixture.h with a reading order the test chooses, and
// the helpers the wrap, block and message-area tests share: fonts with their
// on-screen metrics in place, words of a chosen width, and the lines and runs
// of a block as plain texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontFixture.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "object/ChildIterator.h"
#include "object/EngineHooks.h"

namespace fonttest {

class TextLayoutTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    bRightToLeft = false;
    EngineHooks::languageRightToLeft = &readsRightToLeft;
  }
  void TearDown() override {
    EngineHooks::languageRightToLeft = nullptr;
    FontTest::TearDown();
  }

  void setRightToLeft(bool b) { bRightToLeft = b; }

  // A fixture font (glyph spacing as given, every glyph tall pixels high when
  // tall is set) whose on-screen metrics are those of its pages, as after the
  // loading screen's createCache.
  FontQuad* layoutFont(int32_t glyphSpacing = 1, int tall = 0) {
    FontQuad* f = font(glyphSpacing, false);
    f->addSourceTexture(page(0, 256, tall), 0, false);
    f->onPresentationRestored();
    return f;
  }

  // A word of n letters c, each advancing 4 pixels at spacing 1 ('A', 'F',
  // 'K', 'P', 'U' and 'Z' are 3 pixels wide): 4 n wide with its spacing.
  static std::u16string word(char16_t c, int n) { return std::u16string(size_t(n), c); }

  // The lines of a block, each as the concatenation of its runs' texts.
  static std::vector<std::u16string> linesOf(TextLine& block) {
    std::vector<std::u16string> lines;
    for (ChildIterator it(&block, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      std::u16string text;
      for (ChildIterator r(it.pCurrent, CHILD_INCLUDE_HIDDEN); !r.bAtEnd; r.step()) text += r.get<TextRun>()->text;
      lines.push_back(text);
    }
    return lines;
  }

 private:
  static inline bool bRightToLeft = false;
  static bool readsRightToLeft() { return bRightToLeft; }
};

} // namespace fonttest
