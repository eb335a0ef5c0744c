#pragma once
// Colour markup inside shown texts: the marker U+001E followed by an 8-character
// colour field "{RRGGBB}". The field is read as "{%08x}": "{", then the
// hexadecimal digits up to the first other character. The value 1 is the
// default colour (that of the object showing the text); any other value is
// that colour made opaque. A mark takes no room and is never drawn.
//
// A marker that is not followed by a readable field (fewer than 8 characters
// after it, a field not starting with "{", or no hexadecimal digit after the
// "{") is no mark: the marker and its characters are plain text. Measuring and
// splitting use this one rule, so measured and drawn texts agree.

#include <cstddef>

#include "base/UString.h"

class ColourMarkup {
 public:
  static constexpr char16_t MARKER = u'\x1E';
  // The marker and its colour field.
  static constexpr size_t MARK_LENGTH = 9;
  // The colour that stands for the colour of the object showing the text.
  static constexpr UColor DEFAULT_COLOUR = 1;

  // True when a readable mark starts at `at` (where the text has a marker);
  // its colour is then stored.
  static bool readMark(const UString& text, size_t at, UColor* colour);

  // Walks the text from its start in the given colour and calls
  // piece(text, colour) for every stretch between marks, in order, empty
  // stretches included (a text with n marks has n + 1 pieces). Returns the
  // colour in effect at the end.
  template <class F>
  static UColor forEachPiece(const UString& text, UColor colour, F&& piece) {
    size_t start = 0, search = 0;
    while (true) {
      const size_t at = text.find(MARKER, search);
      if (at == UString::npos) break;
      UColor next = 0;
      if (!readMark(text, at, &next)) {
        search = at + 1;
        continue;
      }
      piece(text.substr(start, at - start), colour);
      colour = next;
      start = search = at + MARK_LENGTH;
    }
    piece(text.substr(start), colour);
    return colour;
  }
};
