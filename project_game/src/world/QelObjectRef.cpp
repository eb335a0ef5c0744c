#include "world/QelObjectRef.h"

// The entry is not the link's owner: a cleared link sends no event, the entry
// simply reads null from then on.
QelObjectRef::QelObjectRef(QelBase* target) : link(nullptr, target) {}
