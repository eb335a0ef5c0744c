/*
 * Turns a message box into a key prompt that reports through the caller's integer. That integer
 * doubles as the state: 0 means still waiting, anything else lets a later tick close the box.
 */
#include "menus/ContextKeyCapture.h"

#include "engine/Qel.h"
#include "input/QelInput.h"

ContextKeyCapture::ContextKeyCapture(int32_t* captured, const UString& title_, const UString& text_) {
  capturedKey = captured;
  title = title_;
  text = text_;
  firstButtonText.clear();
  bShowMousePointer = false;
  build();
  if (capturedKey) *capturedKey = 0;
}

ContextKeyCapture::~ContextKeyCapture() = default;

void ContextKeyCapture::tickContents(double time, double delta) {
  ContextMessageBox::tickContents(time, delta);
  const QelInput& input = *qel->pQelInput;
  for (int code = 0; code < QelInput::KEY_CODES; ++code) {
    if (!input.wasKeyPressed(code)) continue;
    // Code 0 cannot be told from "nothing captured", so it ends the scan unrecorded.
    if (code == 0) break;
    // Stays open this frame; closes in the next.
    if (capturedKey) *capturedKey = code;
    return;
  }
  if (capturedKey && *capturedKey != 0) bCloseRequested = true;
}
