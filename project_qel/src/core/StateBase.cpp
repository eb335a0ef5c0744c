#include "core/StateBase.h"

StateBase::~StateBase() = default;

void StateBase::tick(double /*time*/, double delta) {
  timeInState += delta;
  if (stateLeft > 0.0) {
    stateLeft -= delta;
    if (stateLeft <= 0.0) {
      // The overshoot is dropped: the new state starts at 0.
      state = stateGoto;
      timeInState = 0.0;
      onStateChange();
    }
  }
}

void StateBase::onStateChange() {}

// The state machine's properties are added with the property framework.
void StateBase::addPropertiesTo(PropertyContainer& /*container*/) {}
