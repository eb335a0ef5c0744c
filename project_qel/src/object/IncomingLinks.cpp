/*
 * Empties the list from the front, relying on set(nullptr) to take each link out.
 */
#include "object/IncomingLinks.h"

#include "object/TargetLink.h"

void IncomingLinks::clear() {
  while (pFirstChild) static_cast<TargetLink*>(pFirstChild)->set(nullptr);
}
