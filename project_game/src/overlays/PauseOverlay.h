#pragma once
// The in-game pause menu, opened by the session root on Escape or Pause:
// resume, quit (the progress is saved) and mute, drawn over the standing
// game; in a network game it also shows where the other players point.

#include "overlays/ModalOverlay.h"

class MenuButton;
class SoundCheckBox;

class PauseOverlay : public ModalOverlay {
  QEL_DECLARE_CLASS(PauseOverlay)

 public:
  // The panel, RESUME, QUITGAME and MUTEAUDIO, spaced by itemSpacing.
  PauseOverlay();

  // The overlay's tick; RESUME asks to close, QUITGAME (after the shortest
  // showing time) ends the session as the player's own quit.
  void tickContents(double time, double step) override;
  // The game, the menu, the pointer layer, then the other players' pointers.
  void renderContents() override;

  // Navigable items of the menu, owned by it.
  MenuButton* resumeButton = nullptr;
  MenuButton* quitButton = nullptr;
  SoundCheckBox* muteCheckBox = nullptr;

 private:
  // The other players' pointers with their names (every player's in a playback).
  void renderRemotePointers();
};
