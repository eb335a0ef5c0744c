#include "object/StateBase.h"

#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyInt.h"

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

// Only the state and its age travel; a pending change stays on the machine that
// scheduled it.
void StateBase::addPropertiesTo(PropertyContainer& container) {
  PropertyContainer* group = container.add(new PropertyContainer(u"StateBase", 0));
  group->add(new PropertyInt(u"state", 0, &state));
  group->add(new PropertyDouble(u"timeInState", PROPERTY_COMPACT, &timeInState));
  group->add(new PropertyDouble(u"stateLeft", PROPERTY_NONETWORK, &stateLeft));
  group->add(new PropertyInt(u"stateGoto", PROPERTY_NONETWORK, &stateGoto));
}
