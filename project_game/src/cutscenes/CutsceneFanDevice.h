#pragma once
// The fan that stands on Earth in the scenes after the device is built: the
// sheet "fan" (its skins but the last are the turning blades' frames, the
// last the overlay picture), Earth under it, the blades, the overlay, the
// blades' speed and the overlay's opacity (linear moves of 8 s and 4 s), the
// phase in the blade animation and the slot that plays the fan's sounds.

#include "audio/SoundSlot.h"
#include "base/V3.h"
#include "object/InterpolatedValue.h"

class CutsceneSprite;
class QelBase;
class Renderable;
class Texture;

class CutsceneFanDevice {
 public:
  // Finds the sheet "fan": a sheet that is not loaded or holds no skin is the
  // fatal missing-resource error naming it.
  CutsceneFanDevice();
  // Stops the slot with a 0.25 s fade-out.
  ~CutsceneFanDevice();
  CutsceneFanDevice(const CutsceneFanDevice&) = delete;
  CutsceneFanDevice& operator=(const CutsceneFanDevice&) = delete;

  // Earth ("planets:3") at (w/4, h/8), then the blades and the overlay,
  // appended to the layer.
  void build(QelBase& layer);
  // The tick's first step: both values advance; the phase grows by speed x
  // min(8 dt, 0.5), wrapped into [0, 1); the blades show frame
  // floor((n - 1) phase) (at most n - 1) and the overlay's alpha is
  // floor(255 x its value).
  void advance(double time, double dt);
  // After the scene's tick: the blades stand on Earth, the overlay on them.
  void place();
  // The blade frame that a phase shows with n skins.
  static int bladeFrame(float phase, int skinCount);

  Texture* sheet = nullptr;
  CutsceneSprite* earth = nullptr;
  Renderable* blades = nullptr;
  Renderable* overlay = nullptr;
  InterpolatedValue fanSpeed{0.125f, 1};
  InterpolatedValue overlayValue{0.25f, 1};
  float phase = 0.0f;
  SoundSlot slot;
};
