/*
 * Makes the camera on construction, deletes it on destruction, draws through render.
 */
#include "support/gfx/TestScreen.h"

#include "gfx/Camera.h"

TestScreen::TestScreen() { camera = new Camera(); }

TestScreen::~TestScreen() {
  delete camera;
  camera = nullptr;
}

void TestScreen::doRender() { render(); }
