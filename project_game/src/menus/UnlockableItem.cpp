/*
 * Each tick derives the panel's state from the current profile, rebuilds the children if it
 * changed, and then handles a press of UNLOCK. A purchase writes only to the profile; the next
 * tick notices it and swaps price and button for the selector. The children are placed from the
 * panel's position at the time of the rebuild.
 */
#include "menus/UnlockableItem.h"

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextBlock.h"
#include "fonts/TextLabel.h"
#include "gfx/FrameSkin.h"
#include "gfx/Quad.h"
#include "menus/ContextMenuPage.h"
#include "menus/MenuButton.h"
#include "menus/TextChoiceSelector.h"
#include "world/GameServices.h"
#include "world/ProfileData.h"

namespace {

constexpr UColor kPanelTextColour = 0xFF00A8F0u;
// The button and the selector lie this far below the panel's centre.
constexpr float kControlY = -100.0f;

// Places a widget without the reading-order mirror of its constructor: the
// panel's own place is mirrored already.
void placeAt(MenuItem* item, const V3& at) {
  // The glow has a position and transform of its own, so it must be moved along with the item.
  item->setPosition(at.x, at.y, at.z);
  item->glow.setPosition(at.x, at.y, at.z);
  item->setWidth(200);
  item->updateXform();
  item->glow.updateXform();
}

} // namespace

UnlockableItem::UnlockableItem(const V3& at, int32_t index_, int32_t cost_, const UString& caption_, const UString& hint_)
    : caption(caption_), hint(hint_), index(index_), cost(cost_) {
  const char16_t* name = u"gui-game-panel:1";
  auto* picture = dynamic_cast<Quad*>(qel->pResourceManager->find(true, name));
  // Also reached when the resource exists but is not a Quad, as the cast then gives null.
  if (!picture) QEL_FATAL(u"Could not find resource '%s'.", UString(name));
  auto* frame = new FrameSkin(picture);
  frame->setBorders(25, 50, 25, 25);
  frame->layout(kWidth, kHeight);
  setSkin(frame);
  bOwnsSkin = true;
  setPosition(at.x, at.y, at.z);
}

UnlockableItem::~UnlockableItem() = default;

void UnlockableItem::tick(double time, double delta) {
  ProfileData& profile = GameServices::get().currentProfile();
  int32_t wanted = STATE_EXPENSIVE;
  // Tested before the keys, so a bought feature stays bought however few keys remain. Otherwise,
  // at a cost of 5, 5 keys are enough and 4 are not.
  if (profile.unlockablePurchased[index]) wanted = STATE_BOUGHT;
  else if (profile.keys.value >= cost) wanted = STATE_AFFORDABLE;
  if (wanted != state) {
    state = wanted;
    stateGoto = wanted;
    timeInState = 0.0;
    onStateChange();
  }
  Renderable::tick(time, delta);
  // Read after the rebuild above, which may have replaced the button or left it null.
  if (unlockButton && ContextMenuPage::takeActivation(unlockButton)) {
    // A second click in the frame of the purchase, or keys spent elsewhere, buys nothing.
    if (profile.keys.value >= cost && !profile.unlockablePurchased[index]) {
      profile.keys.value -= cost;
      profile.unlockablePurchased[index] = true;
      // A new purchase starts switched on, so the selector first shows the text for 1.
      profile.unlockableEnabled[index] = 1;
      MenuItem::playMenuSound(u"keyCollect");
    }
  }
}

void UnlockableItem::render() {
  Renderable::render();
  if (bVisible) QelBase::render();
}

void UnlockableItem::getFocusPoint(V3& point, int i) {
  // Only two points exist; any other index gets -1 in all three coordinates.
  if (i != 0 && i != 1) {
    point = V3(-1.0f, -1.0f, -1.0f);
    return;
  }
  auto* context = static_cast<Context*>(findContext());
  // Both points lie on the control's height, 76 to either side of its centre and so within its
  // width of 200.
  point = context->worldToCursor(V3(position.x + (i == 0 ? -76.0f : 76.0f), position.y + kControlY, position.z));
}

void UnlockableItem::onStateChange() {
  deleteChildren();
  // The button was one of the deleted children; a stale pointer here would be used by the next
  // tick.
  unlockButton = nullptr;
  const V3 p = position;

  auto* name = new TextLabel(V3(p.x, p.y + 120.0f, p.z), caption, MenuItem::gameFont(u"fontMedium"), kPanelTextColour);
  name->textFlags |= FontQuad::FLAG_MIDDLE_OF_CELL;
  const float room = (pSkin ? pSkin->width : kWidth) - 16.0f;
  const float width = name->font->measureText(false, nullptr, uint32_t(name->textFlags), caption).width;
  // Only long names shrink: with 224 of room, a name 280 wide is scaled by 0.8.
  if (width > room) {
    const float s = room / width;
    name->setScale(s, s, s);
  }
  addChild(name);

  TextLabel description(V3(p.x, p.y + 25.0f, p.z), hint, MenuItem::gameFont(u"fontSmall"), kPanelTextColour);
  description.bShadow = false;
  description.textFlags = 20;
  // The label only serves to build the block; the block is what becomes the child.
  addChild(new TextBlock(description, 220));

  if (state == STATE_EXPENSIVE || state == STATE_AFFORDABLE) {
    auto* price = new TextLabel(V3(p.x, p.y - 70.0f, p.z), formatString(UString(u"\u000F %d"), cost),
                                MenuItem::gameFont(u"fontMedium"), 0xFFFFFFFFu);
    price->textFlags = 36;
    addChild(price);
  }
  const V3 control(p.x, p.y + kControlY, p.z);
  if (state == STATE_AFFORDABLE) {
    unlockButton = new MenuButton(control, ContextMenuPage::text(u"UNLOCK"), UString());
    placeAt(unlockButton, control);
    addChild(unlockButton);
  }
  if (state == STATE_BOUGHT) {
    ProfileData& profile = GameServices::get().currentProfile();
    // The selector works directly on the profile's entry, which must outlive it. Value 0 shows the
    // text of key OFF and 1 the text of the key after it.
    auto* selector = new TextChoiceSelector(control, &profile.unlockableEnabled[index], 0, 1,
                                            ContextMenuPage::textKeyIndex(u"OFF"), UString(), UString());
    placeAt(selector, control);
    addChild(selector);
  }
}
