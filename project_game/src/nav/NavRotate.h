#pragma once
// A turn on the spot at a steady rate, the heading kept in [0, 2 pi). Where
// the role is not a client, every 100th network step sends the heading to
// the clients, which take it over.

#include "nav/NavCommand.h"

class NavRotate : public NavCommand {
  QEL_DECLARE_CLASS(NavRotate)

 public:
  // Network steps between two heading corrections.
  static constexpr int32_t CORRECTION_STEPS = 100;

  void update(double time, double delta) override;
  // The inherited pose.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The command's state, then turnRate as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  void local_setup(float rate);
  // The correction: runs on clients only.
  void local_setHeading(float newHeading);
  // Sends the call that every side runs.
  void setup(float rate);

  float turnRate = 0.0f;

 private:
  // Where the role is not a client, on every 100th network step.
  void sendCorrection();
};
