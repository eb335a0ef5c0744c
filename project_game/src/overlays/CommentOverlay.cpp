/*
 * Edits a comment one typed character per tick and rebuilds its picture after each change.
 * tickContents turns button presses into a close request, then applies the character; layoutText
 * wraps the text and replaces all the labels under textHolder. The comment string is the only
 * lasting text state, and the labels are derived from it.
 */
#include "overlays/CommentOverlay.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "input/QelInput.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/MenuPanel.h"
#include "object/ChildIterator.h"

QEL_REGISTER_CLASS(CommentOverlay, ModalOverlay, QEL_FACTORY(CommentOverlay));

namespace {

constexpr char16_t CURSOR_MARK = u'_';
constexpr float FIRST_LINE_Y = 200.0f;
// Left-aligned.
constexpr int32_t WORD_TEXT_FLAGS = 2;
// The symbol glyph that leads the Cancel caption.
constexpr char16_t GLYPH_CANCEL = 0x0002;

// A missing resource, or one that is no sound, leaves the edit silent.
void playPop(bool bHalfFrequency) {
  auto* pop = dynamic_cast<Sound*>(qel->pResourceManager->find(false, u"pop"));
  if (!pop) return;
  if (bHalfFrequency) pop->playAtFrequency(0.5f);
  else pop->play();
}

} // namespace

CommentOverlay::CommentOverlay() {
  addChild(new MenuPanel(V3(0.0f, 100.0f, 0.0f), 700.0f, 300.0f, false, u"Type in your comment here:"));
  textHolder = new QelBase();
  addChild(textHolder);
  sendButton = new MenuButton(V3(-150.0f, 0.0f, 0.0f), u"Send comment", u"");
  addChild(sendButton);
  cancelButton = new MenuButton(V3(150.0f, 0.0f, 0.0f), UString(1, GLYPH_CANCEL) + u" Cancel", u"");
  addChild(cancelButton);
}

// The range leaves out '~' and everything beyond ASCII, as well as control characters such as
// backspace.
bool CommentOverlay::isAcceptedCharacter(char16_t c) { return c == u' ' || (c >= u'!' && c <= u'}' && c != u'`'); }

void CommentOverlay::tickContents(double time, double step) {
  ModalOverlay::tickContents(time, step);
  // The comment has nowhere to go: Send closes the box as Cancel does, and
  // the text goes with it.
  if (sendButton->bActivated) {
    // The flag is cleared so that one press counts once.
    sendButton->bActivated = false;
    bCloseRequested = true;
  }
  if (cancelButton->bActivated) {
    cancelButton->bActivated = false;
    bCloseRequested = true;
  }
  const char16_t typed = qel->pQelInput->typedChar;
  if (typed == BACKSPACE) {
    // Calling pop_back on an empty string is undefined, so a backspace with nothing to delete ends
    // here without a sound.
    if (comment.empty()) return;
    playPop(true);
    comment.pop_back();
    layoutText();
  } else if (typed != 0 && isAcceptedCharacter(typed)) {
    playPop(false);
    comment.push_back(typed);
    layoutText();
  }
}

void CommentOverlay::layoutText() {
  // The old labels go first, or they would be drawn under the new ones.
  textHolder->releaseChildren();
  FontQuad* font = MenuItem::gameFont(u"fontSmall");
  const int32_t width = int32_t(std::floor(TEXT_WIDTH_SHARE * kLogicalScreenWidth));
  // The cursor mark is added to a temporary copy only and never becomes part of the comment.
  TextLine block(font, comment + CURSOR_MARK, float(width), -1.0f);
  float y = FIRST_LINE_Y;
  for (ChildIterator line(&block, CHILD_INCLUDE_HIDDEN); !line.bAtEnd; line.step()) {
    float x = -float(width / 2);
    for (ChildIterator run(line.get<QelBase>(), CHILD_INCLUDE_HIDDEN); !run.bAtEnd; run.step()) {
      const auto* r = dynamic_cast<TextRun*>(run.get<QelBase>());
      if (!r) continue;
      // A run colour of 1 is replaced by opaque white.
      const UColor colour = r->colour == 1 ? 0xFFFFFFFFu : r->colour;
      // One label per word; a word keeps the space after it, so that its
      // advance is the room it takes on the line.
      size_t start = 0;
      while (start < r->text.size()) {
        size_t end = r->text.find(u' ', start);
        // "ab cd_" gives "ab " and "cd_"; a second space in a row becomes a label of its own. The
        // end always lies past the start, so the loop finishes.
        end = end == UString::npos ? r->text.size() : end + 1;
        const UString word = r->text.substr(start, end - start);
        auto* label = new TextLabel(V3(x, y, 0.0f), word, font, colour);
        label->textFlags = WORD_TEXT_FLAGS;
        label->bShadow = false;
        label->bRemoveWhenDone = false;
        textHolder->addChild(label);
        x += font->measureText(true, nullptr, WORD_TEXT_FLAGS, word).width;
        start = end;
      }
    }
    // Lines run downwards from FIRST_LINE_Y, and a line without text runs still takes its height.
    y -= block.lineHeight;
  }
}

void CommentOverlay::renderContents() { renderOverGame(); }
