/*
 * Sizes and places a whole dialog in one pass, then reports which button was clicked. build wraps
 * the message first, because the panel size depends on the wrapped block, the title and the number
 * of buttons, and then walks down from the top edge creating labels and buttons. Each tick turns
 * an activated button into an answer in the caller's integer and requests closing.
 */
#include "menus/ContextMessageBox.h"

#include <algorithm>

#include "audio/Sound.h"
#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "language/Language.h"
#include "menus/MenuButton.h"
#include "menus/MenuPanel.h"
#include "object/ChildIterator.h"

namespace {

constexpr float kButtonWidth = 160.0f;
constexpr float kButtonOffset = 85.0f;

} // namespace

ContextMessageBox::ContextMessageBox() : firstButtonText(qel->pLanguage->getText(u"OK")) { bDeleteWhenDone = true; }

void ContextMessageBox::build() {
  // Set before anything can be clicked, so a box closed without a button leaves -1 behind.
  if (result) *result = -1;
  FontQuad* medium = MenuItem::gameFont(u"fontMedium");
  FontQuad* large = MenuItem::gameFont(u"fontLarge");
  // A quarter of the font height is added as leading: a height of 20 gives a step of 25.
  const int32_t lineStep = int32_t(double(medium->fontHeight) * 1.25);
  // The message wrapped into lines of coloured runs, each run a word group in one colour.
  TextLine block(medium, text, 0.75f * float(kLogicalScreenWidth), float(lineStep));

  float boxWidth = 192.0f, titleHeight = 0.0f;
  if (!title.empty()) {
    const float titleWidth = large->measureText(false, nullptr, 0, title).width;
    if (titleWidth >= 192.0f) boxWidth = titleWidth;
    // The same amount is taken off y once the title is placed; the two must stay equal or the
    // message shifts against the panel.
    titleHeight = float(large->fontHeight + lineStep);
  }
  boxWidth = std::max(boxWidth, block.width);
  float boxHeight = block.height + titleHeight;
  const int buttonCount = int(!firstButtonText.empty()) + int(!secondButtonText.empty());
  if (buttonCount >= 1) {
    boxHeight += float(lineStep + 50);
    // Room for two buttons: centres at -85 and 85 with a width of 160 span -165 to 165, which is
    // 330 with a gap of 10 between them.
    boxWidth = std::max(boxWidth, 330.0f);
  }
  if (buttonCount <= 1) bCloseOnSkip = true;
  // The box is at least as wide as it is tall.
  boxWidth = std::max(boxWidth, boxHeight);

  const float px = position.x, py = position.y, pz = position.z;
  // y is measured from the box centre and runs down from the top edge; the panel is 100 larger
  // each way, which leaves a margin of 50 around the contents.
  float y = boxHeight * 0.5f;
  addChild(new MenuPanel(position, boxWidth + 100.0f, boxHeight + 100.0f, true, UString()));

  if (!title.empty()) {
    auto* label = new TextLabel(V3(px, py + y, pz), title, large, 0xFFFFFFFFu);
    label->bShadow = false;
    addChild(label);
    y -= float(large->fontHeight + lineStep);
  }
  for (ChildIterator lines(&block, CHILD_INCLUDE_HIDDEN); !lines.bAtEnd; lines.step()) {
    auto* line = lines.get<TextLine>();
    // Centres the line on a whole unit, as the cast drops the fraction: a width of 101 starts at
    // -50.
    float x = float(int32_t(-0.5f * line->width));
    for (ChildIterator runs(line, CHILD_INCLUDE_HIDDEN); !runs.bAtEnd; runs.step()) {
      auto* run = runs.get<TextRun>();
      // A run colour of 1 is a marker for the default and becomes opaque white; other values are
      // used as they are.
      const UColor colour = run->colour == 1 ? 0xFFFFFFFFu : run->colour;
      auto* label = new TextLabel(V3(px + x, py + y, pz), run->text, medium, colour);
      label->textFlags = 3;
      label->bShadow = false;
      addChild(label);
      x = float(int32_t(x + run->width));
    }
    y -= float(lineStep);
  }
  if (buttonCount >= 1) {
    y -= float(lineStep);
    if (!firstButtonText.empty()) {
      const float bx = buttonCount == 2 ? px - kButtonOffset : px;
      // The height reserved 50 units for the button row, so 25 down is its middle.
      firstButton = new MenuButton(V3(bx, py + y - 25.0f, pz), firstButtonText, UString());
      firstButton->setWidth(int32_t(kButtonWidth));
      addItem(firstButton);
    }
    if (!secondButtonText.empty()) {
      secondButton = new MenuButton(V3(px + kButtonOffset, py + y - 25.0f, pz), secondButtonText, UString());
      secondButton->setWidth(int32_t(kButtonWidth));
      addItem(secondButton);
    }
  }
}

void ContextMessageBox::tickContents(double time, double delta) {
  ContextMenu::tickContents(time, delta);
  MenuButton* const buttons[] = {firstButton, secondButton};
  // If both buttons were activated in one tick, the second overwrites the first's answer.
  for (int answer = 0; answer < 2; ++answer) {
    MenuButton* button = buttons[answer];
    if (!button || !button->bActivated) continue;
    button->bActivated = false;
    if (result) *result = answer;
    bCloseRequested = true;
  }
}

void ContextMessageBox::renderContents() {
  // The cast gives null when nothing precedes the box or when it is not a screen; then the box is
  // drawn alone.
  if (auto* beneath = dynamic_cast<Context*>(pPrev)) beneath->doRender();
  ContextMenu::renderContents();
}

void ContextMessageBox::onActivate(bool bFirstActivation) {
  ContextMenu::onActivate(bFirstActivation);
  if (!bFirstActivation) return;
  if (auto* sound = dynamic_cast<Sound*>(qel->pResourceManager->find(true, u"bling"))) sound->playAtFrequency(1.0f);
}
