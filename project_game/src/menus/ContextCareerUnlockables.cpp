/*
 * Runs the shop as two layers: a strip menu with its own camera holds the panels, while the page
 * keeps the title, arrows and counters in place. Each tick snapshots the enabled flags, moves the
 * strip by touch or interpolation, ticks the widgets, and then compares the flags with the
 * snapshot to settle the exclusive groups. The scroll value and centreSlot describe the same
 * position, so dragging updates both and the arrows work from the slot.
 */
#include "menus/ContextCareerUnlockables.h"

#include <algorithm>
#include <cstring>

#include "base/Format.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "gfx/Camera.h"
#include "gfx/Skin.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "language/Language.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/UnlockableItem.h"
#include "world/GameServices.h"
#include "world/ProfileData.h"

namespace {

// The groups of which at most one feature is on: the rare paint jobs first, then the backgrounds.
struct ExclusiveGroup {
  // Both ends are inclusive indices into the profile's unlockable arrays.
  int32_t first, last;
};
constexpr ExclusiveGroup kExclusiveGroups[] = {{28, 30}, {0, 3}};

// These are the positions of the first and last centre slots, 1 * 250 and 29 * 250. Stopping there
// keeps a neighbour on either side of the centred panel.
constexpr float kFirstScroll = 250.0f;
constexpr float kLastScroll = 7250.0f;

} // namespace

// A row's position is the feature's index in the profile. ContextCustomization tests 5 to 9 and
// the exclusive groups name 0 to 3 and 28 to 30, so inserting or reordering rows would give those
// numbers other features.
const ContextCareerUnlockables::Feature ContextCareerUnlockables::kFeatures[31] = {
    {u"UNLOCKABLEBACKGROUNDZK1", u"UNLOCKABLEBACKGROUNDZK1HINT", 10},
    {u"UNLOCKABLEBACKGROUNDZK2", u"UNLOCKABLEBACKGROUNDZK2HINT", 10},
    {u"UNLOCKABLEBACKGROUNDZK3", u"UNLOCKABLEBACKGROUNDZK3HINT", 10},
    {u"UNLOCKABLEBACKGROUNDZK4", u"UNLOCKABLEBACKGROUNDZK4HINT", 10},
    {u"UNLOCKABLEUNDERWEAR", u"UNLOCKABLEUNDERWEARHINT", 20},
    {u"UNLOCKABLECUSTOMIZATION_FUSELAGE", u"UNLOCKABLECUSTOMIZATION_FUSELAGEHINT", 30},
    {u"UNLOCKABLECUSTOMIZATION_PODS", u"UNLOCKABLECUSTOMIZATION_PODSHINT", 30},
    {u"UNLOCKABLECUSTOMIZATION_WING", u"UNLOCKABLECUSTOMIZATION_WINGHINT", 30},
    {u"UNLOCKABLECUSTOMIZATION_PAINTINTENSITY", u"UNLOCKABLECUSTOMIZATION_PAINTINTENSITYHINT", 30},
    {u"UNLOCKABLECUSTOMIZATION_SPECULAR", u"UNLOCKABLECUSTOMIZATION_SPECULARHINT", 30},
    {u"UNLOCKABLEDIFFICULTY2", u"UNLOCKABLEDIFFICULTY2HINT", 40},
    {u"UNLOCKABLEPROGRESSINDICATOR", u"UNLOCKABLEPROGRESSINDICATORHINT", 50},
    {u"UNLOCKABLEPOINTSINDICATOR", u"UNLOCKABLEPOINTSINDICATORHINT", 50},
    {u"UNLOCKABLEDAMAGEINDICATOR", u"UNLOCKABLEDAMAGEINDICATORHINT", 50},
    {u"UNLOCKABLEDESTRUCTIONMETER", u"UNLOCKABLEDESTRUCTIONMETERHINT", 50},
    {u"UNLOCKABLEWAVE0WEAPONS", u"UNLOCKABLEWAVE0WEAPONSHINT", 60},
    {u"UNLOCKABLEGATLINGWEAPON", u"UNLOCKABLEGATLINGWEAPONHINT", 75},
    {u"UNLOCKABLEPLASMAWEAPON", u"UNLOCKABLEPLASMAWEAPONHINT", 75},
    {u"UNLOCKABLEALTERNATIVESUPER", u"UNLOCKABLEALTERNATIVESUPERHINT", 100},
    {u"UNLOCKABLESCORING_ONELIFE", u"UNLOCKABLESCORING_ONELIFEHINT", 100},
    {u"UNLOCKABLESCORING_NOEXTRALIVES", u"UNLOCKABLESCORING_NOEXTRALIVESHINT", 100},
    {u"UNLOCKABLESCORING_HALVEMISSILES", u"UNLOCKABLESCORING_HALVEMISSILESHINT", 100},
    {u"UNLOCKABLESCORING_NOPOWERUPS", u"UNLOCKABLESCORING_NOPOWERUPSHINT", 100},
    {u"UNLOCKABLEDOCKREARLEFT", u"UNLOCKABLEDOCKREARLEFTHINT", 150},
    {u"UNLOCKABLEDOCKREARRIGHT", u"UNLOCKABLEDOCKREARRIGHTHINT", 150},
    {u"UNLOCKABLEDOCKLEFT", u"UNLOCKABLEDOCKLEFTHINT", 150},
    {u"UNLOCKABLEDOCKRIGHT", u"UNLOCKABLEDOCKRIGHTHINT", 150},
    {u"UNLOCKABLEFORKWEAPON", u"UNLOCKABLEFORKWEAPONHINT", 150},
    {u"UNLOCKABLESPACESHIP_GOLD", u"UNLOCKABLESPACESHIP_GOLDHINT", 300},
    {u"UNLOCKABLESPACESHIP_WHITE", u"UNLOCKABLESPACESHIP_WHITEHINT", 500},
    {u"UNLOCKABLESPACESHIP_BLACK", u"UNLOCKABLESPACESHIP_BLACKHINT", 1000},
};

ContextCareerUnlockables::ContextCareerUnlockables() : ContextMenuPage(u"CAREERUNLOCKABLES") {
  strip = new ContextMenu();
  strip->pNavigationOwner = this;
  // The page navigates the panels; the strip must not move the cursor or tap a second time.
  strip->bNavigationEnabled = false;
  // The strip goes to the front of the child list, ahead of the page's own widgets.
  BasicLink::addChildFirst(strip);

  const float h = float(layoutHalfHeight), s = float(itemSpacing), m = readingOrder.readingSignF;
  addBackButton();
  previousButton = new MenuButton(V3(-128.0f * m, -h, 0.0f), UString(1, char16_t(0x0003)), UString());
  previousButton->setWidth(50);
  addItem(previousButton);
  nextButton = new MenuButton(V3(128.0f * m, -h, 0.0f), UString(1, char16_t(0x0004)), UString());
  nextButton->setWidth(50);
  addItem(nextButton);

  const bool bRightToLeft = readingOrder.readingSign < 0;
  for (int32_t i = 0; i < ProfileData::kUnlockables; ++i) {
    // Right-to-left reading mirrors the slot but not the feature: feature 0 then sits in slot 30,
    // at x = 7500, and its panel still receives index 0.
    const int32_t slot = bRightToLeft ? ProfileData::kUnlockables - 1 - i : i;
    const Feature& f = kFeatures[i];
    strip->addItem(new UnlockableItem(V3(kSlotWidth * float(slot), 20.0f, 0.0f), i, f.cost, text(f.nameKey),
                                      text(f.hintKey)));
  }

  auto* keyIcon = new Renderable();
  keyIcon->setSkin(static_cast<Skin*>(qel->pResourceManager->find(true, u"keyIcon:0")));
  keyIcon->setPosition(-20.0f, s - h, 0.0f);
  addChild(keyIcon);

  // Either way the strip starts 500 units outside its range and slides in to the first panels of
  // the reading order.
  if (bRightToLeft) {
    scroll.set(7750.0f);
    scroll.setTarget(kLastScroll, 0.0f);
    centreSlot = kLastCentre;
  } else {
    scroll.set(-250.0f);
    scroll.setTarget(kFirstScroll, 0.0f);
    centreSlot = kFirstCentre;
  }
}

void ContextCareerUnlockables::tickContents(double time, double delta) {
  ProfileData& profile = GameServices::get().currentProfile();
  int32_t before[ProfileData::kUnlockables];
  // Taken before the widgets tick, since their panels may switch a feature on. Without this copy,
  // two set flags would not tell which one is new.
  std::memcpy(before, profile.unlockableEnabled, sizeof before);

  float drag = 0.0f;
  // The strip follows the finger, so moving right lowers the scroll value. Touches that have a
  // handler are left alone. Releasing a drag stores its velocity, and the next touch down stops
  // the glide.
  if (Touch* touch = qel->pQelInput->getTouch(0)) {
    if (touch->wentDown()) glideVelocity = 0.0f;
    if (touch->isPressed() && touch->wasDragged() && !touch->getHandler()) drag = -touch->getDelta().x;
    if (touch->wentUp() && touch->wasDragged() && !touch->getHandler()) glideVelocity = touch->getVelocity().x;
  }
  const float step = drag - glideVelocity * float(delta);
  if (step != 0.0f) {
    scroll.set(float(std::clamp(int32_t(scroll.value + step), int32_t(kFirstScroll), int32_t(kLastScroll))));
    // Adding half a slot before truncating picks the nearest one: 374 gives slot 1 and 375 gives
    // slot 2.
    centreSlot = std::clamp(int32_t((scroll.value + 0.5f * kSlotWidth) / kSlotWidth), kFirstCentre, kLastCentre);
  }
  scroll.tick(time, delta);
  Camera& camera = *strip->camera;
  // Eye and target share x and y, so the camera slides sideways without turning.
  camera.eye.x = camera.target.x = scroll.value;
  camera.eye.y = camera.target.y = 0.0f;

  ContextMenuPage::tickContents(time, delta);

  previousButton->bDisabled = centreSlot <= kFirstCentre;
  nextButton->bDisabled = centreSlot >= kLastCentre;
  for (MenuButton* arrow : {previousButton, nextButton}) {
    if (!takeActivation(arrow)) continue;
    centreSlot = std::clamp(centreSlot + (arrow == nextButton ? 1 : -1), kFirstCentre, kLastCentre);
    // The arrows set only a target, and the interpolation carries the strip there: from slot 4,
    // the next arrow aims at 1250.
    scroll.setTarget(kSlotWidth * float(centreSlot), 0.0f);
  }

  for (const ExclusiveGroup& g : kExclusiveGroups) {
    for (int32_t i = g.first; i <= g.last; ++i) {
      // Only a flag that went from off to on in this tick counts. With background 1 on and 3 just
      // enabled, the whole group is cleared and 3 is set again; with no new flag the group is left
      // as it is.
      if (profile.unlockableEnabled[i] == 0 || before[i] != 0) continue;
      for (int32_t k = g.first; k <= g.last; ++k) profile.unlockableEnabled[k] = 0;
      profile.unlockableEnabled[i] = 1;
      break;
    }
  }
}

void ContextCareerUnlockables::renderContents() {
  ContextMenuPage::renderContents();
  const ProfileData& profile = GameServices::get().currentProfile();
  const float h = float(layoutHalfHeight), s = float(itemSpacing);
  MenuItem::gameFont(u"fontLarge")
      ->drawTextAt(0.0f, s - h, 0.0f, 0xFFFFFFFFu, 18, GameServices::get().formatPoints(profile.keys.value));
  // Counts purchases, so a feature that was bought but is switched off is included.
  const int32_t bought = int32_t(std::count(std::begin(profile.unlockablePurchased), std::end(profile.unlockablePurchased), true));
  // Between the arrows, shrunk when a language's text is wider than the room there.
  FontQuad* font = MenuItem::gameFont(u"fontMedium");
  const UString count = formatString(text(u"UNLOCKED"), bought, ProfileData::kUnlockables);
  // The distance between the arrows' inner edges, less a margin of 10: arrows 50 wide leave 2 *
  // (128 - 25) - 10 = 196. Text 245 wide is then scaled by 0.8.
  const float room = 2.0f * (128.0f - 0.5f * float(nextButton->frameWidth)) - 10.0f;
  const float width = font->measureText(false, nullptr, 20, count).width;
  const float fit = width > room ? room / width : 1.0f;
  Renderable placer;
  placer.position = V3(0.0f, -h, 0.0f);
  placer.scale = V3(fit, fit, 1.0f);
  placer.color = 0xFF00A8F0u;
  // The transform must be rebuilt from position and scale before the text is drawn with it.
  placer.updateXform();
  font->drawText(&placer, 20, count);
}
