#pragma once
// The audio service, as far as the engine object and its frame use it. The
// mixer and its output come with the audio service's own implementation.

#include <cstdint>

#include "core/ClassInfo.h"
#include "core/QelMode.h"

class QelAudio {
  QEL_DECLARE_CLASS(QelAudio)

  QelAudio();
  virtual ~QelAudio();
  QelAudio(const QelAudio&) = delete;
  QelAudio& operator=(const QelAudio&) = delete;

  // Called on every step of an engine mode change.
  virtual void onQELmodeChange(QelMode oldMode, QelMode newMode);
  // The mixing update of a ticking frame, for that many milliseconds ahead.
  void update(uint32_t milliseconds);
};
