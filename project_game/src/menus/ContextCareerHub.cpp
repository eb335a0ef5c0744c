/*
 * Builds the column of career buttons and, on each tick, turns their activations into new pages
 * pushed above the hub. Pages are created at the press rather than with the hub, so a constructor
 * that reads the profile, as the statistics page does, sees its current values.
 */
#include "menus/ContextCareerHub.h"

#include "menus/ContextCareerMedals.h"
#include "menus/ContextCareerStatistics.h"
#include "menus/ContextCareerUnlockables.h"
#include "menus/ContextCustomization.h"
#include "menus/ContextFlyMission.h"
#include "menus/MenuButton.h"
#include "world/CurrentProfile.h"

ContextCareerHub::ContextCareerHub() : ContextMenuPage(u"STARTGAME") {
  const float s = float(itemSpacing);
  const auto button = [&](const char16_t* key, float y) {
    auto* b = new MenuButton(V3(0.0f, y, 0.0f), text(key), UString());
    addItem(b);
    return b;
  };
  // An empty row separates flying a mission from the other pages.
  flyMissionButton = button(u"FLYMISSION", 2.0f * s);
  customizeButton = button(u"CUSTOMIZE", 0.0f);
  unlockablesButton = button(u"UNLOCKABLES", -s);
  medalsButton = button(u"MEDALS", -2.0f * s);
  statisticsButton = button(u"STATISTICS", -3.0f * s);
  addBackButton();
}

ContextCareerHub::~ContextCareerHub() = default;

void ContextCareerHub::tickContents(double time, double delta) {
  // This runs on each tick and not just once, because a page opened from here may have changed
  // what is unlocked. It comes before the mission page can be opened below.
  ContextFlyMission::limitDifficulty(CurrentProfile::get());
  ContextMenuPage::tickContents(time, delta);
  if (takeActivation(medalsButton)) pushScreen(new ContextCareerMedals());
  if (takeActivation(statisticsButton)) pushScreen(new ContextCareerStatistics());
  if (takeActivation(unlockablesButton)) pushScreen(new ContextCareerUnlockables());
  if (takeActivation(flyMissionButton)) pushScreen(new ContextFlyMission());
  if (takeActivation(customizeButton)) pushScreen(new ContextCustomization());
}
