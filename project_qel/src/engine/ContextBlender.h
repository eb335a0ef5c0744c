#pragma once
// A screen whose camera glides: a BlendCamera in place of the fixed camera.
// Callers queue moves under it, cut it to a place and start shakes.

#include "engine/Context.h"

class ContextBlender : public Context {
  QEL_DECLARE_CLASS(ContextBlender)

 public:
  // Replaces the camera that the screen made with a BlendCamera.
  ContextBlender();
};
