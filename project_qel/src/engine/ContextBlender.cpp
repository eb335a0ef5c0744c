/*
 * Deletes the camera that the Context constructor made and installs a BlendCamera.
 */
#include "engine/ContextBlender.h"

#include "gfx/BlendCamera.h"

QEL_REGISTER_CLASS(ContextBlender, Context, QEL_FACTORY(ContextBlender));

ContextBlender::ContextBlender() {
  delete camera;
  camera = new BlendCamera();
}
