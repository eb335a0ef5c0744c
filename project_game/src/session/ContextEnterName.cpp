/*
 * Collects a name one UTF-16 unit at a time and makes a profile from it. Each tick clears
 * typedChar, lets the on-screen keys fill it during the menu's tick, falls back on the physical
 * keyboard, and passes the result to typeCharacter; the label and the OK button are then refreshed
 * from the name. A change of input mode remakes the widgets through build, while the name lives in
 * the context and survives.
 */
#include "session/ContextEnterName.h"

#include <cmath>

#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "input/QelInput.h"
#include "menus/ContextMenuPage.h"
#include "menus/KeyboardKeyItem.h"
#include "menus/MenuPanel.h"
#include "menus/MenuSound.h"
#include "session/MyGlobal.h"

namespace {

constexpr char16_t kCaret = u'_';
// Text flags of the name: left-aligned through the system font, so that any
// typed character shows.
constexpr uint32_t kNameFlags = 0x202u;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

ContextEnterName::ContextEnterName(bool bCancellable) {
  bClosable = bCancellable;
  bDeleteWhenDone = true;
  // Return confirms the name instead of tapping at the cursor.
  bNavigationEnabled = false;
  playMenuSound(u"bling");
  build();
}

ContextEnterName::~ContextEnterName() = default;

void ContextEnterName::build() {
  // Both lists are emptied first, or a second build would lay its widgets over the old ones. The
  // okButton and nameLabel pointers are not to be used until they are set again below.
  releaseChildren();
  itemList.releaseChildren();
  const bool bTouch = qel->pQelInput->getInputMode() == QelInput::INPUT_TOUCH;
  using Page = ContextMenuPage;
  addChild(new MenuPanel(V3(0.0f, 0.0f, 0.0f), 640.0f, bTouch ? 400.0f : 256.0f, true, Page::text(u"ENTERYOURNAME")));
  nameLabel = new TextLabel(V3(0.0f, bTouch ? 150.0f : 50.0f, 0.0f), UString(), theGlobal->fontLarge, 0xFFFFFFFFu);
  nameLabel->bShadow = false;
  addChild(nameLabel);
  okButton = new MenuButton(V3(0.0f, bTouch ? -150.0f : -80.0f, 0.0f), Page::text(u"OK"), UString());
  okButton->setWidth(160);
  addItem(okButton);
  if (!bTouch) return;

  const auto addKey = [&](const V3& at, char16_t code, const UString& caption) {
    // The key gets the address of typedChar, through which its code reaches tickContents.
    auto* key = new KeyboardKeyItem(at, &typedChar, code, caption, UString());
    key->setWidth(72);
    addItem(key);
  };
  for (int i = 0; i < 26; ++i) {
    // Seven columns, numbered -3 to 3: 'j' is i = 9, so column -1 and row 1, placed at (-74, 0).
    const int column = i % 7 - 3, row = i / 7;
    const char16_t letter = char16_t(u'a' + i);
    addKey(V3(74.0f * float(column), 50.0f - 50.0f * float(row), 0.0f), letter, UString(1, letter));
  }
  // The last letter row ends with 'z' in column 1; blank and backspace take the free columns 2 and
  // 3.
  addKey(V3(148.0f, -100.0f, 0.0f), u' ', u" ");
  addKey(V3(222.0f, -100.0f, 0.0f), kBackspace, UString(1, kBackspaceGlyph));
}

void ContextEnterName::onInputModeChange() {
  if (qel->pQelInput->getInputMode() == QelInput::INPUT_TOUCH) setMenuNavigationMode(NAVIGATION_POINTER);
  build();
}

UString ContextEnterName::trimmedName() const {
  UString trimmed = name;
  trim(trimmed);
  return trimmed;
}

void ContextEnterName::typeCharacter(char16_t c) {
  if (c == kBackspace) {
    // Backspace also drops a waiting half, so it cannot join a unit typed later.
    pendingHighSurrogate = 0;
    if (name.empty()) return;
    playMenuSoundAt(u"pop", 2.0f);
    // A pair goes as one character.
    const size_t cut = name.size() >= 2 && isLowSurrogate(name.back()) && isHighSurrogate(name[name.size() - 2]) ? 2 : 1;
    name.resize(name.size() - cut);
    return;
  }
  // Return ends here too; tickContents acts on it separately.
  if (c < 32) return;
  // A lone half of a pair would be broken text in the profile store.
  if (isHighSurrogate(c)) {
    pendingHighSurrogate = c;
    return;
  }
  const char16_t high = pendingHighSurrogate;
  // Cleared for whatever follows, so an ordinary letter after an unpaired high half discards that
  // half.
  pendingHighSurrogate = 0;
  if (isLowSurrogate(c) && !high) return;
  const size_t units = isLowSurrogate(c) ? 2 : 1;
  // The limit counts UTF-16 units: with one unit left a letter still fits, but a pair is refused
  // whole.
  if (name.size() + units > ProfileManager::kMaxNameLength) return;
  playMenuSound(u"pop");
  if (units == 2) name.push_back(high);
  name.push_back(c);
}

void ContextEnterName::tickContents(double time, double delta) {
  // Cleared before the menu's tick, or the last on-screen key would type again on every tick.
  typedChar = 0;
  ContextMenu::tickContents(time, delta);
  const char16_t c = typedChar ? typedChar : qel->pQelInput->typedChar;
  if (c) typeCharacter(c);

  // The label is placed by the name with its caret, so that it stays centred
  // and still while the caret blinks four times a second.
  FontQuad& font = *theGlobal->fontLarge;
  const UString withCaret = name + kCaret;
  // Each phase lasts an eighth of a second: at 0.125 the floor is 1 and the caret is hidden, at
  // 0.25 it is 2 and the caret shows.
  const bool bCaretShown = (int64_t(std::floor(localTime * 8.0)) & 1) == 0;
  nameLabel->textFlags = kNameFlags;
  // Cut to a whole number: a width of 101 gives -50.
  nameLabel->position.x = float(int(-0.5f * font.measureText(false, nullptr, kNameFlags, withCaret).width));
  nameLabel->updateXform();
  nameLabel->text = bCaretShown ? withCaret : name;

  const UString trimmed = trimmedName();
  okButton->bDisabled = trimmed.empty();
  // Leaving here blocks Return as well as OK while the name is blank.
  if (okButton->bDisabled) return;
  if (ContextMenuPage::takeActivation(okButton) || c == kReturn) {
    theGlobal->profileManager.createProfile(trimmed);
    theGlobal->gameConfiguration.bTutorial = true;
    bCloseRequested = true;
  }
}

void ContextEnterName::renderContents() {
  if (auto* beneath = dynamic_cast<Context*>(pPrev)) beneath->doRender();
  ContextMenu::renderContents();
}
