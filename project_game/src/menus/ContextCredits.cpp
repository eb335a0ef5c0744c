/*
 * Places a version label and a filled credits scroller over the menu background, then watches the
 * scroller's content to know when to close.
 */
#include "menus/ContextCredits.h"

#include "base/Format.h"
#include "base/LogicalScreen.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "fonts/TextLabel.h"
#include "menus/ContextScrollingText.h"
#include "menus/MenuItem.h"
#include "world/GameServices.h"

namespace {
// Right-aligned, raised by one line.
constexpr int32_t kCreditsCornerFlags = 0x28;
} // namespace

ContextCredits::ContextCredits() {
  bDeleteWhenDone = true;
  bCloseOnSkip = true;
  background = GameServices::get().menuBackground();
  auto* corner = new TextLabel(V3(float(kLogicalScreenWidth) / 2.0f - 4.0f, 2.0f - float(kLogicalScreenHeight) / 2.0f, 0.0f),
                               formatString(u"%s %dx", getVersionString(), qel->hq2x), MenuItem::gameFont(u"fontSmall"),
                               0xFFFFFFFFu);
  corner->textFlags = kCreditsCornerFlags;
  corner->bShadow = false;
  addChild(corner);
  scroller = new ContextScrollingText();
  // The list is filled before the first tick, which would otherwise find it empty and close the
  // page at once.
  scroller->addCredits();
  addChild(scroller);
}

ContextCredits::~ContextCredits() = default;

void ContextCredits::tickContents(double time, double delta) {
  ContextMenu::tickContents(time, delta);
  // The page's end is the content running out of children, so no duration has to be kept.
  if (!scroller->content->pFirstChild) bCloseRequested = true;
}
