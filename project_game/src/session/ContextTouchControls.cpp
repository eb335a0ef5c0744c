/*
 * Lets the player choose three touch settings and keeps explanatory texts in step with two of
 * them. The selectors write straight into the configuration record; the tick notices an activation
 * and has the texts rebuilt from the record, never from the selectors.
 */
#include "session/ContextTouchControls.h"

#include <algorithm>

#include "engine/Qel.h"
#include "fonts/TextBlock.h"
#include "fonts/TextLabel.h"
#include "gfx/QelGraphics.h"
#include "language/Language.h"
#include "menus/MenuItem.h"
#include "menus/TextChoiceSelector.h"
#include "session/MyGlobal.h"

namespace {
// The selectors stand right of the centre, as on the sound page, so that the
// longest caption ("Dragging sensitivity") ends inside the screen.
constexpr float kColumnX = 64.0f;
} // namespace

ContextTouchControls::ContextTouchControls() : ContextMenuPage(u"DEVICE_TOUCHSCREEN") {
  descriptionGroup = new QelBase();
  addChild(descriptionGroup);
  GameConfiguration& c = theGlobal->gameConfiguration;
  controlMethodChoice = new TextChoiceSelector(V3(kColumnX, 125.0f, 0.0f), &c.controlMethod, 0, 1,
                                               textKeyIndex(u"ENUMCONTROLMETHOD0"), text(u"CONTROLMETHOD"), UString());
  addItem(controlMethodChoice);
  firingMethodChoice = new TextChoiceSelector(V3(kColumnX, 0.0f, 0.0f), &c.firingMethod, 0, 3,
                                              textKeyIndex(u"ENUMFIRINGMETHOD0"), text(u"FIRINGMETHOD"), UString());
  addItem(firingMethodChoice);
  addItem(new TextChoiceSelector(V3(kColumnX, -125.0f, 0.0f), &c.touchSensitivity, 0, 4,
                                 textKeyIndex(u"IOS_ENUMSENSITIVITY0"), text(u"IOS_SENSITIVITY"), UString()));
  addBackButton();
  // The tick refreshes only after an activation, so the first texts must be made here.
  refreshDescriptions();
}

ContextTouchControls::~ContextTouchControls() = default;

void ContextTouchControls::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  bool bChanged = takeActivation(controlMethodChoice);
  // One refresh rebuilds both texts, so the second selector is asked only when the first reported
  // nothing.
  if (!bChanged) bChanged = takeActivation(firingMethodChoice);
  if (bChanged) refreshDescriptions();
}

void ContextTouchControls::refreshDescriptions() {
  // The old blocks go first; otherwise each change would draw new text over the old.
  descriptionGroup->releaseChildren();
  const GameConfiguration& c = theGlobal->gameConfiguration;
  const struct {
    float y;
    const char16_t* firstKey;
    int32_t value, count;
  } rows[] = {
      {95.0f, u"ENUMCONTROLMETHOD0DESC", c.controlMethod, 2},
      {-30.0f, u"ENUMFIRINGMETHOD0DESC", c.firingMethod, 4},
  };
  // Each text stands 30 units below its selector: 95 under 125, and -30 under 0.
  for (const auto& row : rows) {
    // A stored value beyond the texts (a damaged record) shows the nearer bound's.
    const int32_t value = std::clamp(row.value, 0, row.count - 1);
    // The texts must follow the first key without gaps: a firing method of 2 shows the second text
    // after ENUMFIRINGMETHOD0DESC.
    TextLabel label(V3(0.0f, row.y, 0.0f), qel->pLanguage->getTextById(textKeyIndex(row.firstKey) + value),
                    MenuItem::gameFont(u"fontSmall"), 0xFFFFFFFFu);
    label.textFlags = 5;
    label.bShadow = false;
    descriptionGroup->addChild(new TextBlock(label, qel->pQelGraphics->screenWidth));
  }
}
