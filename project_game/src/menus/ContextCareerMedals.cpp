/*
 * Shows three medal cabinets on a child stage and moves that stage's camera between them. The
 * constructor places the medals once from the profile's counts; afterwards the tick only hides
 * buttons, queues camera moves and switches the state. Title and buttons belong to the page
 * itself, so the stage's camera moves are not applied to them.
 */
#include "menus/ContextCareerMedals.h"

#include "base/LogicalScreen.h"
#include "engine/ContextBlender.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLabel.h"
#include "gfx/Camera.h"
#include "gfx/PlanetCamera.h"
#include "menus/MedalItem.h"
#include "menus/MenuButton.h"
#include "world/GameServices.h"
#include "world/ProfileData.h"

namespace {

// The game's logical screen: peers and windows of any size see the same page.
constexpr float kMedalsW = float(kLogicalScreenWidth);

// A position relative to the cabinet's centre; the same table serves all three difficulties.
struct MedalPlace {
  int32_t id;
  float x, y;
};
// The medals of a cabinet in the order they are built, with their places.
constexpr MedalPlace kMedalPlaces[ProfileData::kMedals] = {
    {12, 0.0f, 120.0f},   {0, -320.0f, -100.0f}, {1, -250.0f, -100.0f}, {2, 160.0f, 150.0f}, {3, 280.0f, -130.0f},
    {4, -260.0f, 50.0f},  {5, 275.0f, 30.0f},    {7, -310.0f, 190.0f},  {8, -140.0f, 170.0f}, {6, 310.0f, 200.0f},
    {10, -130.0f, -60.0f}, {9, 130.0f, -50.0f},   {11, 0.0f, -90.0f}};
// The trophy is the one medal whose picture follows the difficulty.
constexpr int32_t kMedalTrophy = 12;
// The camera's depth at the overview and at a cabinet, in screen widths.
constexpr float kMedalsOverviewDepth = -1.5f;
constexpr float kMedalsCabinetDepth = -0.5f;
// The title's widest, in screen widths.
constexpr float kMedalsTitleWidth = 0.35f;

const char16_t* const kMedalsDifficultyKeys[3] = {u"ENUMDIFFICULTY0", u"ENUMDIFFICULTY1", u"ENUMDIFFICULTY2"};

} // namespace

ContextCareerMedals::ContextCareerMedals() : ContextMenuPage(u"CAREERMEDALS") {
  stage = new ContextBlender();
  addChild(stage);
  moveStageCamera(0.0f, kMedalsOverviewDepth * kMedalsW);

  const ProfileData& profile = GameServices::get().currentProfile();
  for (int32_t d = 0; d < ProfileData::kDifficulties; ++d) {
    // Cabinets stand one screen width apart, at -W, 0 and W, with the middle difficulty at the
    // origin.
    const V3 cabinet(float(d - 1) * kMedalsW, 0.0f, 0.0f);
    for (const MedalPlace& place : kMedalPlaces) {
      // Counts lie in one flat array, a block of thirteen per difficulty: difficulty 2 and medal
      // 12 give 2 * 13 + 12 = 38, the last of 39.
      const int32_t count = profile.medalCounts[d * ProfileData::kMedals + place.id].value;
      auto* item = new MedalItem(place.id, place.id == kMedalTrophy ? d : 0, cabinet, V3(place.x, place.y, 0.0f), count);
      stage->addChild(item);
      addItemEntry(item);
    }
  }

  const float width = titleLabel->font->measureText(false, nullptr, uint32_t(titleLabel->textFlags), titleLabel->text).width;
  if (width > kMedalsTitleWidth * kMedalsW) {
    // A title measured at twice the allowed width gets a scale of 0.5; a narrower one keeps its
    // size.
    const float s = kMedalsTitleWidth * kMedalsW / width;
    titleLabel->setScale(s, s, s);
  }

  backButton = new MenuButton(V3(80.0f - float(layoutHalfWidth), -float(layoutHalfHeight), 0.0f), text(u"BACK"), UString());
  backButton->setWidth(160);
  addItem(backButton);
  const float y = float(2 * itemSpacing - layoutHalfHeight);
  const float xs[3] = {-0.33f * kMedalsW, 0.0f, 0.33f * kMedalsW};
  for (int d = 0; d < 3; ++d) {
    difficultyButtons[d] = new MenuButton(V3(xs[d], y, 0.0f), text(kMedalsDifficultyKeys[d]), UString());
    addItem(difficultyButtons[d]);
  }
  state = STATE_OVERVIEW;
  timeInState = 0.0;
}

void ContextCareerMedals::moveStageCamera(float x, float z) { stage->camera->addChild(new PlanetCamera(x, 0.0f, z)); }

void ContextCareerMedals::tickContents(double time, double delta) {
  // Set before the menu's tick, so the buttons are ticked with the visibility that fits the
  // current state.
  for (MenuButton* button : difficultyButtons) button->bHidden = state != STATE_OVERVIEW;
  ContextMenuPage::tickContents(time, delta);
  for (int d = 0; d < 3; ++d) {
    if (!takeActivation(difficultyButtons[d])) continue;
    moveStageCamera(float(d - 1) * kMedalsW, kMedalsCabinetDepth * kMedalsW);
    if (state != STATE_CABINET) {
      state = STATE_CABINET;
      timeInState = 0.0;
      onStateChange();
    }
  }
  if (takeActivation(backButton)) {
    if (state == STATE_CABINET) {
      moveStageCamera(0.0f, kMedalsOverviewDepth * kMedalsW);
      // The state stays at the cabinet while the change is pending, which keeps the difficulty
      // buttons hidden and BACK from closing the page. Pressing BACK again in that time must not
      // restart the countdown, hence the test.
      if (!(stateLeft > 0.0 && stateGoto == STATE_OVERVIEW)) {
        stateGoto = STATE_OVERVIEW;
        stateLeft = 1.0;
      }
    } else if (state == STATE_OVERVIEW) {
      bCloseRequested = true;
    }
  }
}
