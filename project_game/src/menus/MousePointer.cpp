/*
 * Each tick moves the pointer to the current context's mouse position, sets visibility and tint
 * from the input mode, and turns the press level into a picture index. The base tick comes last,
 * once position, colour and skin are settled. Without a context the pointer keeps its last
 * position.
 */
#include "menus/MousePointer.h"

#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "file/FileSettings.h"
#include "gfx/Texture.h"
#include "input/QelInput.h"

namespace {

// The input mode of touch input.
constexpr int kTouchMode = QelInput::INPUT_TOUCH;

} // namespace

MousePointer::MousePointer() {
  pSheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"mousePointer"));
  if (pSheet && !pSheet->skins.empty()) setSkin(pSheet->skins[0]);
}

void MousePointer::tick(double time, double delta) {
  if (const Context* context = qel->pCurrentContext) {
    const V3& at = context->getMousePosition();
    setPosition(at.x, at.y, 0.0f);
  }

  const QelInput& input = *qel->pQelInput;
  const bool bTouch = input.getInputMode() == kTouchMode;
  if (fileSettings().bDebugLocked) {
    bNoRender = bTouch;
    color = 0xFFFFFFFF;
  } else {
    bNoRender = false;
    color = bTouch ? (DEBUG_TOUCH_ALPHA << 24) | 0x00FFFFFF : 0xFFFFFFFF;
  }

  const float step = PRESS_RATE * float(delta);
  press += input.touchPressed(0) || input.touchPressed(1) ? step : -step;
  if (press < 0.0f) press = 0.0f;
  if (press > 1.0f) press = 1.0f;

  if (pSheet && !pSheet->skins.empty()) {
    const int last = int(pSheet->skins.size()) - 1;
    // With 9 skins last is 8, so a press of 0.5 shows skin 4. The clamp above keeps the index
    // within the sheet.
    setSkin(pSheet->skins[size_t(int(press * float(last)))]);
  }
  Renderable::tick(time, delta);
}
