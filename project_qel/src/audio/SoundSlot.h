#pragma once
// The one channel a game object plays: a new sound replaces the one before
// with a short fade, the sound is panned by the object's horizontal position,
// and only a side that displays the game sounds at all.
//
// Positions come as the object's x on the logical screen, measured from its
// centre: the left edge gives full left, the right edge full right.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"

class Sound;
class SoundChannel;

class SoundSlot : public QelBase {
 public:
  SoundSlot() = default;
  // Fades the channel out over 0.25 s.
  ~SoundSlot() override;

  // Replaces the channel with a new one of the sound at the frequency factor,
  // panned by the position's x, at the volume (reached over the fade-in time when it is above
  // 0). Nothing happens on a side that makes no sound.
  void play(Sound* sound, const V3& position, float volume, double fadeInTime, float frequencyFactor);
  // Fades the channel out over that time and lets it go; 0 stops it at once.
  void stop(double fadeOutTime);
  // Lets the sound playing in the slot go on to its end: the slot forgets its
  // channel without the fade that a stop or the next play would give it.
  void letGo();
  // Pans the channel anew for the game position's x, seen through the game's camera.
  void updatePan(const V3& position);

  // The pan of a position on the logical screen: -1 at the left edge, 0 at the
  // centre, +1 at the right edge, clamped beyond them.
  static float panAt(float x);

  // The network role's answer to whether the current side stays silent (the
  // server, the second local client). Unset, every side sounds.
  using SilentSideTest = bool (*)();
  static SilentSideTest isSilentSide;
  // The game camera's view for updatePan: the game's view scale and the
  // camera's depth. Unset, the default camera's: scale 1 at depth -h, so that
  // positions pass unchanged.
  struct CameraView {
    float viewScale = 1.0f;
    float depth = 0.0f;
  };
  using CameraViewSource = CameraView (*)();
  static CameraViewSource cameraView;

  SoundChannel* pChannel = nullptr;

 private:
  // Half the width of the logical screen, in whole units.
  static int32_t halfScreenWidth();
  void setPan(float screenX);
};
