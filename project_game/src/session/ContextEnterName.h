#pragma once
// The name entry for a new player profile, over the screen beneath: typed on
// the physical keyboard or, in touch mode, on an on-screen keyboard. Return or
// OK creates the profile with the name trimmed of blanks and switches the
// in-game help on. Opened for a missing player it cannot be dismissed.

#include <cstdint>

#include "base/UString.h"
#include "menus/ContextMenu.h"

class MenuButton;
class TextLabel;

class ContextEnterName : public ContextMenu {
 public:
  // The on-screen backspace key: its glyph and its code; Return confirms.
  static constexpr char16_t kBackspaceGlyph = 0x0003;
  static constexpr char16_t kBackspace = 8;
  static constexpr char16_t kReturn = 13;

  // Escape closes it only when bCancellable. Plays "bling".
  explicit ContextEnterName(bool bCancellable);
  ~ContextEnterName() override;

  // The layout of the input mode; the typed name is kept.
  void build();
  // Touch mode switches navigation to the pointer; then the screen is rebuilt.
  void onInputModeChange() override;
  // One typed or on-screen character, the caret, the label and OK.
  void tickContents(double time, double delta) override;
  // The screen beneath, then this one.
  void renderContents() override;

  // The name without blanks, tabs and line ends at either end.
  UString trimmedName() const;

  MenuButton* okButton = nullptr;
  TextLabel* nameLabel = nullptr;
  UString name;
  char16_t typedChar = 0;

 private:
  // Appends one typed UTF-16 unit; a surrogate is kept only as a whole pair.
  void typeCharacter(char16_t c);

  char16_t pendingHighSurrogate = 0;
};
