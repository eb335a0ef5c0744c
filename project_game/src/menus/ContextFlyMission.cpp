/*
 * Builds the solo start page and keeps its choices in step with the current profile. The widgets
 * are given the addresses of profile.difficulty, profile.startChapter and the page's own
 * missionChoice, so the tick reads the player's choices straight from those variables. Each tick
 * first sets the disabled states and limits the difficulty, then runs the base page's tick, and
 * last looks for a press of NEXT, which hands over to the session screen.
 */
#include "menus/ContextFlyMission.h"

#include "fonts/TextLabel.h"
#include "menus/MenuButton.h"
#include "menus/MenuItem.h"
#include "menus/RadioButton.h"
#include "menus/ValueSelector.h"
#include "world/CurrentProfile.h"
#include "world/ProfileData.h"
#include "world/GameServices.h"

namespace {

// The unlockable "Superstar hero", which allows difficulty 2.
constexpr int kTopDifficultyUnlockable = 10;
// The hints are as large as the menu buttons' captions and read at least as
// well (8.7:1 on black), in a grey that no widget has.
constexpr UColor kHintColour = 0xFFA0A8B0u;

} // namespace

bool ContextFlyMission::isTopDifficultyUnlocked(const ProfileData& profile) {
  return profile.unlockableEnabled[kTopDifficultyUnlockable] != 0;
}

void ContextFlyMission::limitDifficulty(ProfileData& profile) {
  // Only value 2 is gated: with the unlockable off, 2 becomes 1, while 0 and 1 stay as they are.
  if (!isTopDifficultyUnlocked(profile) && profile.difficulty > 1) profile.difficulty = 1;
}

ContextFlyMission::ContextFlyMission() : ContextMenuPage(u"FLYMISSIONTITLE") {
  ProfileData& profile = CurrentProfile::get();
  profile.startChapter = 1;
  // Cut to a whole unit: an itemSpacing of 75 would give 187.5 and so 187. The rows below are
  // placed relative to this height.
  const float y0 = float(int(2.5 * itemSpacing));
  // A hint is one line under its choice, centred on the page: in the menu
  // buttons' font the longest is about 680 units wide.
  const auto hintLabel = [&](const char16_t* key, float y) {
    auto* label = new TextLabel(V3(0.0f, y, 0.0f), text(key), MenuItem::gameFont(u"fontMedium"), kHintColour);
    label->bShadow = false;
    addChild(label);
  };
  const bool bWaveSave = profile.savegameExists[SAVEGAME_WAVE], bPlanetSave = profile.savegameExists[SAVEGAME_PLANET];

  continueButton =
      new RadioButton(V3(-128.0f, y0, 0.0f), &missionChoice, MISSION_CONTINUE, text(u"SOLOCONTINUEGAME"), UString());
  addItem(continueButton);
  // When both saves exist, the wave save decides the hint.
  if (bWaveSave) {
    hintLabel(u"SOLOCONTINUEGAMEHINT1", y0 - 20.0f);
  } else if (bPlanetSave) {
    hintLabel(u"SOLOCONTINUEGAMEHINT2", y0 - 20.0f);
  } else {
    // With nothing to continue, the choice moves to MISSION_NEW as well; otherwise it would rest
    // on a disabled button and the tick would lock the new mission's settings.
    continueButton->bDisabled = true;
    missionChoice = MISSION_NEW;
    continueButton->disabledHint = text(u"SOLOCONTINUEGAMEHINTDISABLED");
  }

  addItem(new RadioButton(V3(-128.0f, y0 - 75.0f, 0.0f), &missionChoice, MISSION_NEW, text(u"SOLONEWGAME"), UString()));
  hintLabel(bWaveSave || bPlanetSave ? u"SOLONEWGAMEHINT1" : u"SOLONEWGAMEHINT2", y0 - 95.0f);

  static const struct {
    const char16_t* caption;
    const char16_t* hint;
  } kDifficulties[3] = {{u"ENUMDIFFICULTY0", u"DIFFICULTY0HINT"},
                        {u"ENUMDIFFICULTY1", u"DIFFICULTY1HINT"},
                        {u"ENUMDIFFICULTY2", u"DIFFICULTY2HINT"}};
  for (int value = 0; value < 3; ++value) {
    // The three rows stand at y0 - 150, - 190 and - 230, and the chapter selector carries the 40
    // unit step on at - 270.
    auto* button = new RadioButton(V3(-48.0f, y0 - 150.0f - 40.0f * float(value), 0.0f), &profile.difficulty, value,
                                   text(kDifficulties[value].caption), text(kDifficulties[value].hint));
    button->baseScale = 0.75f;
    difficultyButtons[value] = button;
    addItem(button);
  }
  difficultyButtons[2]->disabledHint = text(u"FEATURELOCKED");

  // The upper bound is one past highestChapter: at 0 the range is just 1 to 1, which is why the
  // tick disables the selector then.
  startingChapterSelector = new ValueSelector(V3(-48.0f, y0 - 270.0f, 0.0f), &profile.startChapter, 1,
                                              profile.highestChapter + 1, 1, text(u"SOLOSTARTINGPLANET"), UString());
  startingChapterSelector->captionLocation = MenuItem::CAPTION_RIGHT;
  startingChapterSelector->setWidth(100);
  startingChapterSelector->baseScale = 0.75f;
  addItem(startingChapterSelector);

  addBackButton();
  nextButton = addNextButton(u"NEXT");
}

ContextFlyMission::~ContextFlyMission() = default;

void ContextFlyMission::tickContents(double time, double delta) {
  ProfileData& profile = CurrentProfile::get();
  const bool bNewMission = missionChoice == MISSION_NEW;
  difficultyButtons[0]->bDisabled = !bNewMission;
  difficultyButtons[1]->bDisabled = !bNewMission;
  difficultyButtons[2]->bDisabled = !(bNewMission && isTopDifficultyUnlocked(profile));
  startingChapterSelector->bDisabled = !(bNewMission && profile.highestChapter != 0);
  // Repeated every tick, so a stored 2 also falls to 1 when the unlockable has been switched off.
  limitDifficulty(profile);

  ContextMenuPage::tickContents(time, delta);

  if (!takeActivation(nextButton)) return;
  bCloseRequested = true;
  // A new mission must not find the old saved games.
  if (missionChoice == MISSION_NEW) profile.savegameExists[SAVEGAME_WAVE] = profile.savegameExists[SAVEGAME_PLANET] = false;
  // The save flags are cleared before this call, so a new mission's session is created with both
  // already false.
  if (Context* session = GameServices::get().createSoloSession()) pushScreen(session);
}
