#pragma once
// One letter (or accent) of a message area's animated text: after its start
// delay it flies out of the middle of its line into its place, overshooting a
// little and widening from nothing while it fades in; it rests; in its last
// quarter second it stretches to 8 times its width, flies outward by 4 times
// its distance from the line's middle and fades out; then it marks itself
// dead. Its skin is a glyph or accent skin of the font (not owned). Its age is
// its state machine's timeInState.

#include "base/V3.h"
#include "gfx/Renderable.h"

class TextLineObject : public Renderable {
 public:
  // How long the entry and the exit take, in seconds.
  static constexpr double FLIGHT_TIME = 0.25;

  TextLineObject();
  ~TextLineObject() override;

  // The normal tick (the age advances), then the animation step.
  void tick(double time, double delta) override;

  // x of the middle of the letter's line.
  float lineCentreX = 0.0f;
  // Where the target lies along the line: -1 at its left end, 1 at its right end.
  float linePosition = 0.0f;
  // Where the letter rests.
  V3 targetPosition;
  // Seconds from creation to the start of the entry.
  double startDelay = 0.0;
  // Seconds from startDelay to the end of the exit.
  double holdTime = 0.0;

 private:
  void setAlpha(double alpha);
};
