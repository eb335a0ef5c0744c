#include "input/EventDispatcher.h"

void EventDispatcher::update(QelBase*) {}
