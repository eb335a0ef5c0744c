#pragma once
// The box that waits for a new key for a control: no buttons, no pointer; the
// first key code that goes down is written to the caller's integer, and the
// box closes in the frame after. Escape is recorded like any key (and closes
// the box); a click, a touch or a fire key closes it as any button-less box.

#include <cstdint>

#include "base/UString.h"
#include "menus/ContextMessageBox.h"

class ContextKeyCapture : public ContextMessageBox {
 public:
  // The caller's integer must outlive the box; it is set to 0 here.
  ContextKeyCapture(int32_t* captured, const UString& title, const UString& text);
  ~ContextKeyCapture() override;

  // The box's tick, then the scan of the key codes from 0 up.
  void tickContents(double time, double delta) override;

  int32_t* capturedKey = nullptr;
};
