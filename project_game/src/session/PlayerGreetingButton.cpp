/*
 * Shows the menu's greeting and hint as two child labels and turns the pointer's position into a
 * hover colour and, on a press, a new screen. The constructor makes the labels; each tick rereads
 * the current profile's name, rebuilds the greeting, tests the pointer against a band measured
 * from both labels, and only then adds screens. The hint's text changes only with the input mode,
 * while the band is measured afresh on each tick and so follows it.
 */
#include "session/PlayerGreetingButton.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "input/QelInput.h"
#include "menus/ContextMenuPage.h"
#include "session/ContextEnterName.h"
#include "session/ContextPlayers.h"
#include "session/MyGlobal.h"

namespace {
constexpr UColor kHoverColour = 0xFFFFFFFFu;
constexpr UColor kNormalColour = 0xFF00A8F0u;
// The hint is as large as the menu buttons' captions and reads at least as
// well (8.7:1 on black), in a grey that no widget has.
constexpr UColor kHintColour = 0xFFA0A8B0u;
} // namespace

PlayerGreetingButton::PlayerGreetingButton() {
  // Drawn through the system font, so that any character of a typed name shows.
  helloLabel = new TextLabel(V3(0.0f, 35.0f, 0.0f), UString(), theGlobal->fontMedium, kNormalColour);
  helloLabel->textFlags = 5 | FontQuad::FLAG_SYSTEM_FONT;
  helloLabel->bShadow = false;
  addChild(helloLabel);
  hintLabel = new TextLabel(V3(0.0f, 5.0f, 0.0f), UString(), theGlobal->fontMedium, kHintColour);
  hintLabel->bShadow = false;
  addChild(hintLabel);
  // The hint label was made with an empty text; this call fills it for the input mode in force
  // now.
  onInputModeChange();
}

PlayerGreetingButton::~PlayerGreetingButton() = default;

void PlayerGreetingButton::onInputModeChange() {
  const bool bTouch = qel->pQelInput->getInputMode() == QelInput::INPUT_TOUCH;
  hintLabel->text = ContextMenuPage::text(bTouch ? u"IOS_CLICKTOCHANGEPLAYERS" : u"CLICKTOCHANGEPLAYERS");
}

void PlayerGreetingButton::tick(double time, double delta) {
  ProfileManager& profiles = theGlobal->profileManager;
  const UString name = profiles.currentProfileName();
  helloLabel->text = formatString(ContextMenuPage::text(u"HELLO"), name);
  Renderable::tick(time, delta);

  // Stays false without a current context, since there is then no pointer position to test.
  bool bHovered = false;
  if (qel->pCurrentContext) {
    const V3 p = qel->pCurrentContext->getMousePosition();
    const float hy = helloLabel->position.y;
    // The hint says "click here": the band reaches over the whole of it.
    FontQuad& hintFont = *hintLabel->font;
    const float hintWidth = hintFont.measureText(false, nullptr, uint32_t(hintLabel->textFlags), hintLabel->text).width;
    // A hint 260 wide gives a half width of 130; one 150 wide gives 75, which is raised to 100.
    const float halfWidth = std::max(kBandHalfWidth, 0.5f * hintWidth);
    // The y axis points up, so the lower value reaches further down. With the greeting at 35 and
    // the hint at 5 in a font 20 high, the candidates are -1 and -15, and the band runs from -15
    // up to 35.
    const float bottom = std::min(hy - kBandHeight, hintLabel->position.y - float(hintFont.fontHeight));
    bHovered = p.x >= -halfWidth && p.x < halfWidth && p.y > bottom && p.y <= hy;
  }
  helloLabel->color = bHovered ? kHoverColour : kNormalColour;

  ContextManager& manager = *theGlobal->contextManager;
  if (bHovered && qel->pQelInput->anyTouchWentDown()) manager.addContext(new ContextPlayers());
  if (name.empty()) manager.addContext(new ContextEnterName(false));
}

void PlayerGreetingButton::render() { QelBase::render(); }

void PlayerGreetingButton::getFocusPoint(V3& point, int index) {
  auto* screen = dynamic_cast<Context*>(getParent());
  // Only a direct parent that is a Context can convert the point to cursor coordinates.
  if (index != 0 || !screen) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  const V3& at = helloLabel->position;
  // The halving is an integer division: a font height of 25 moves the point down by 12.
  point = screen->worldToCursor(V3(at.x, at.y - float(theGlobal->fontMedium->fontHeight / 2), at.z));
}
