#pragma once
// The small state machine that every QelBase carries: a state chosen by the
// class, the time spent in it and a pending change that fires after a delay.

#include <cstdint>

class PropertyContainer;

class StateBase {
 public:
  StateBase() = default;
  virtual ~StateBase() = default;

  // Advances the state machine by delta seconds.
  virtual void tick(double time, double delta);
  // Called after every change of state made by the state machine.
  virtual void onStateChange();
  // Adds the object's properties to a container; overrides call their base's first.
  virtual void addPropertiesTo(PropertyContainer& container);

  int32_t state = 0;
  double timeInState = 0.0;
  double stateLeft = 0.0;  // a change is pending while this is above 0
  int32_t stateGoto = 0;   // the state of the pending or last requested change
};
