#pragma once
// The page every game starts from: continue the saved mission or start a new
// one with a difficulty and a starting chapter, then NEXT hands over to a
// solo session screen. It reads and writes the current profile directly.

#include <cstdint>

#include "menus/ContextMenuPage.h"

class MenuButton;
class ProfileData;
class RadioButton;
class ValueSelector;

class ContextFlyMission : public ContextMenuPage {
 public:
  // Values of missionChoice.
  static constexpr int32_t MISSION_CONTINUE = 0;
  static constexpr int32_t MISSION_NEW = 1;

  // Starts the current profile at chapter 1; without a saved game only a new
  // mission can be chosen.
  ContextFlyMission();
  ~ContextFlyMission() override;

  // Keeps the choices' disabled states in step with the mission choice and
  // the profile; NEXT closes the page and pushes the session screen.
  void tickContents(double time, double delta) override;

  // Difficulty 2 needs the unlockable that allows it, bought and switched on.
  static bool isTopDifficultyUnlocked(const ProfileData& profile);
  // A difficulty above what the profile has unlocked comes down to 1.
  static void limitDifficulty(ProfileData& profile);

  MenuButton* nextButton = nullptr;
  RadioButton* continueButton = nullptr;
  RadioButton* difficultyButtons[3] = {};
  ValueSelector* startingChapterSelector = nullptr;
  int32_t missionChoice = MISSION_CONTINUE;
};
