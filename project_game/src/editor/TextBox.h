#pragma once
// A GUI item that edits a text bound to a text variable of its caller. Idle,
// it shows the bound text and follows its changes; from the moment it gains
// the input focus it edits a copy, which a commit (Return, keypad Enter, Tab,
// Delete or losing the focus) writes back before it tells its parent with an
// edited event. The caret is drawn as a blinking glyph while it has the focus.

#include <cstdint>

#include "base/UString.h"
#include "editor/GUIitem.h"

class TextBox : public GUIitem {
 public:
  // The caret glyphs of the GUI fonts (blink phases) and the one-glyph text
  // that Delete leaves.
  static constexpr char16_t kCaretGlyphOn = 0x0001;
  static constexpr char16_t kCaretGlyphOff = 0x0002;
  static constexpr char16_t kDeletedGlyph = 0x0008;

  // The edit-box style, the caption inside at the left, 100 x the theme's line
  // height, no bound text.
  explicit TextBox(GUItheme* theme);
  ~TextBox() override;

  // GUIitem's tick; the bound text while idle; the caption (with the caret
  // while focused, its beginning cut to "..." when it does not fit).
  void tick(double time, double delta) override;
  // Focus gained, focus lost and the keys; every other event goes to the
  // delegate.
  bool onEvent(const Event& event) override;

  // Ends editing, writes the bound text and sends the edited event.
  void commit();

  UString* pBoundText = nullptr;  // the caller's
  bool bEditing = false;
  UString text;
  int32_t caret = 0;

 private:
  // Replaces text, keeping the caret within it.
  void setText(const UString& newText);
  bool onKey();
  // The focused caption: the text with the caret glyph, cut at the front so
  // that the caret stays within the inner width.
  UString captionWithCaret(char16_t caretGlyph);
};
