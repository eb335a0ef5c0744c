#include "fonts/TextLine.h"

#include <algorithm>

#include "fonts/ColourMarkup.h"
#include "fonts/FontQuad.h"
#include "fonts/TextRun.h"
#include "object/EngineHooks.h"

namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kForcedBreak = u'|';
constexpr size_t kNone = UString::npos;

} // namespace

TextLine::TextLine(FontQuad* font, UColor startColour, const UString& text) {
  auto addRun = [&](const UString& piece, UColor colour) {
    TextRun* run = new TextRun(font, colour, piece);
    addChild(run);
    width += run->width;
  };
  if (text.empty()) {
    addRun(text, startColour);
    endColour = startColour;
    return;
  }
  endColour = ColourMarkup::forEachPiece(text, startColour, [&](const UString& piece, UColor colour) {
    if (!piece.empty()) addRun(piece, colour);
  });
}

bool TextLine::isRightToLeft() { return EngineHooks::languageRightToLeft && EngineHooks::languageRightToLeft(); }

UColor TextLine::addLine(FontQuad* font, UColor colour, const UString& text) {
  TextLine* line = new TextLine(font, colour, text);
  addChild(line);
  width = std::max(width, line->width);
  return line->endColour;
}

TextLine::TextLine(FontQuad* font, const UString& text, float wrapWidth, float givenLineHeight)
    : lineHeight(givenLineHeight < 0.0f ? float(font->fontHeight) : givenLineHeight) {
  if (text.empty()) {
    addLine(font, ColourMarkup::DEFAULT_COLOUR, text);
    return;
  }
  auto fits = [&](const UString& s, size_t from, size_t to) {
    return !(font->measureMarkedText(s.substr(from, to - from)).width > wrapWidth);
  };
  UColor colour = ColourMarkup::DEFAULT_COLOUR;
  int32_t lines = 0;

  if (!isRightToLeft()) {
    // The remaining text is s[begin, end): each line is cut from its front.
    const UString s = text + kSpace;
    const size_t end = s.size();
    size_t begin = 0;
    while (begin < end) {
      size_t previous = kNone, cut;
      while (true) {
        const size_t from = previous == kNone ? begin : previous + 1;
        const size_t bar = s.find(kForcedBreak, from), space = s.find(kSpace, from);
        const size_t candidate = std::min(bar, space);
        if (candidate == kNone) {
          cut = end - 1;
          break;
        }
        if (!fits(s, begin, candidate)) {
          cut = previous == kNone || previous == begin ? candidate : previous;
          break;
        }
        if (candidate == bar) {
          cut = candidate;
          break;
        }
        previous = candidate;
      }
      colour = addLine(font, colour, s.substr(begin, cut - begin));
      ++lines;
      begin = cut + 1;
    }
  } else {
    // The remaining text is s[0, end): each line is cut from its back.
    const UString s = kSpace + text;
    size_t end = s.size();
    while (end > 0) {
      size_t previous = kNone, cut;
      while (true) {
        // A candidate at the start leaves none further on.
        if (previous == 0) {
          cut = 0;
          break;
        }
        const size_t from = previous == kNone ? end - 1 : previous - 1;
        const size_t bar = s.rfind(kForcedBreak, from), space = s.rfind(kSpace, from);
        const size_t candidate = bar == kNone ? space : space == kNone ? bar : std::max(bar, space);
        if (candidate == kNone) {
          cut = 0;
          break;
        }
        if (!fits(s, candidate + 1, end)) {
          cut = previous == kNone ? candidate : previous;
          break;
        }
        if (candidate == bar) {
          cut = candidate;
          break;
        }
        previous = candidate;
      }
      colour = addLine(font, colour, s.substr(cut + 1, end - cut - 1));
      ++lines;
      end = cut;
    }
  }
  height = float(lines) * lineHeight - (lineHeight - float(font->fontHeight));
}
