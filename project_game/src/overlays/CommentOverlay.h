#pragma once
// A text entry over the game: the player types a comment (the space and the
// printable characters from '!' to '}' but the backquote), sees it wrapped
// with a cursor mark, and sends or cancels it. Nothing in the game opens it;
// it can be made by its class.

#include "base/UString.h"
#include "object/QelBase.h"
#include "overlays/ModalOverlay.h"

class MenuButton;

class CommentOverlay : public ModalOverlay {
  QEL_DECLARE_CLASS(CommentOverlay)

 public:
  static constexpr char16_t BACKSPACE = 8;
  // The comment's labels stand in this share of the display width.
  static constexpr double TEXT_WIDTH_SHARE = 0.75;

  // The panel, the text holder and the Send and Cancel buttons, as children
  // only: the box is used with the mouse and typing.
  CommentOverlay();

  // The overlay's tick; Send and Cancel close the box; the character typed
  // this frame edits the comment.
  void tickContents(double time, double step) override;
  // The game, the box, the pointer layer.
  void renderContents() override;

  static bool isAcceptedCharacter(char16_t c);
  // The comment with its cursor mark, wrapped into word labels of textHolder.
  void layoutText();

  // Its children are the word labels of the shown text; a child of the box.
  QelBase* textHolder = nullptr;
  MenuButton* sendButton = nullptr;
  MenuButton* cancelButton = nullptr;
  UString comment;
};
