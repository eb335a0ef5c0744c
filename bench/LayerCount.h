#pragma once
// How many children of a layer, hidden ones too, are of a class: the scene
// benches check with it that what they draw is in play.

#include "object/ChildIterator.h"
#include "object/QelBase.h"

template <class T>
int countOf(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<T*>(it.get<QelBase>())) ++n;
  return n;
}
