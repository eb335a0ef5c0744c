/*
 * Shows the profiles as plain rows, not as widgets: tickContents tests clicks against them and
 * renderContents draws them, both from the same row constants, so the two must change together.
 * The screen keeps no copy of the list but asks the global ProfileManager for the count and the
 * current index each time. Whenever it selects or deletes a profile it calls
 * onCurrentProfileChanged afterwards. Adding one is left to the name entry screen.
 */
#include "session/ContextPlayers.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "input/QelInput.h"
#include "menus/CloseButton.h"
#include "menus/ContextMenuPage.h"
#include "menus/MenuPanel.h"
#include "menus/MenuSound.h"
#include "session/ContextEnterName.h"
#include "session/MyGlobal.h"
#include "session/ProfileItem.h"

namespace {
constexpr UColor kCurrentColour = 0xFFFFFFFFu;
constexpr UColor kOtherColour = 0xFF00A8F0u;
// The font's marker glyph in front of the current profile.
constexpr char16_t kMarkerGlyph = 0x0001;
} // namespace

ContextPlayers::ContextPlayers() {
  bDeleteWhenDone = true;
  playMenuSound(u"bling");
  using Page = ContextMenuPage;
  // Mirrors the button row for right-to-left reading: with -1, Add moves to the right and Done to
  // the left, while Delete stays in the middle.
  const float sign = readingOrder.readingSignF;
  addChild(new MenuPanel(V3(0.0f, 0.0f, 0.0f), 640.0f, 384.0f, true, Page::text(u"PLAYERS")));
  addButton = new MenuButton(V3(-170.0f * sign, -128.0f, 0.0f), Page::text(u"ADDPLAYER"), UString());
  addButton->setWidth(160);
  addItem(addButton);
  deleteButton = new MenuButton(V3(0.0f, -128.0f, 0.0f), Page::text(u"DELETEPLAYER"), UString());
  deleteButton->setWidth(160);
  deleteButton->confirmText = Page::text(u"CONFIRM");
  addItem(deleteButton);
  auto* done = new CloseButton(V3(170.0f * sign, -128.0f, 0.0f), Page::text(u"DONE"), UString());
  done->setWidth(160);
  addItem(done);
  addItem(new ProfileItem());
}

ContextPlayers::~ContextPlayers() = default;

void ContextPlayers::tickContents(double time, double delta) {
  ProfileManager& profiles = theGlobal->profileManager;
  // Both limits are set before the base tick, so the buttons handle this tick's input with the
  // current count. Delete is off at one profile, which keeps the list from becoming empty.
  addButton->bDisabled = profiles.countProfiles() >= kMaxProfiles;
  deleteButton->bDisabled = profiles.countProfiles() <= 1;

  ContextMenu::tickContents(time, delta);

  if (ContextMenuPage::takeActivation(addButton)) {
    theGlobal->contextManager->addContext(new ContextEnterName(true));
  } else if (ContextMenuPage::takeActivation(deleteButton)) {
    // The profile that moves into the slot (or the first one) becomes current
    // with everything that depends on it.
    profiles.deleteProfile(profiles.currentProfile);
    profiles.onCurrentProfileChanged();
  }

  if (!qel->pQelInput->anyTouchWentDown()) return;
  const V3 p = getMousePosition();
  // Counted again here because a deletion above may have shortened the list.
  const int n = profiles.countProfiles();
  for (int i = 0; i < n; ++i) {
    // A row includes its top edge but not its bottom one, so a point on a border hits one row
    // only. Row 0 covers y above 120 up to 150 and row 1 above 90 up to 120, so y = 120 selects
    // row 1. The eighth row ends at -90, above the buttons' position at -128.
    const float top = kFirstRowTop - kRowHeight * float(i);
    if (p.x >= -kRowHalfWidth && p.x < kRowHalfWidth && p.y > top - kRowHeight && p.y <= top) {
      profiles.currentProfile = i;
      profiles.onCurrentProfileChanged();
    }
  }
}

void ContextPlayers::renderContents() {
  // With no previous element, or one that is not a Context, the cast gives null and nothing is
  // drawn beneath.
  if (auto* beneath = dynamic_cast<Context*>(pPrev)) beneath->doRender();
  ContextMenu::renderContents();
  const ProfileManager& profiles = theGlobal->profileManager;
  FontQuad& font = *theGlobal->fontMedium;
  const bool bRightToLeft = readingOrder.readingSign < 0;
  // Left- or right-aligned, vertically centred, through the system font.
  const uint32_t flags = bRightToLeft ? 0x218u : 0x212u;
  const int n = profiles.countProfiles();
  for (int i = 0; i < n; ++i) {
    // Half a row height below the top edge, as the text is centred on y: 135 for row 0 and 105 for
    // row 1.
    const float y = kFirstRowTop - 15.0f - kRowHeight * float(i);
    const bool bCurrent = i == profiles.currentProfile;
    font.drawTextAt(bRightToLeft ? kRowHalfWidth : -kRowHalfWidth, y, 0.0f, bCurrent ? kCurrentColour : kOtherColour,
                    flags, profiles.getProfileName(i));
    // The marker stands just outside the row's x range of -150 to 150, on the side where the names
    // begin.
    if (bCurrent)
      font.drawTextAt(bRightToLeft ? 165.0f : -160.0f, y, 0.0f, kCurrentColour, 20u, UString(1, kMarkerGlyph));
  }
}
