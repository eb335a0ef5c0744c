/*
 * Clears the incoming links on destruction; the loop relies on set(nullptr) taking each link out
 * of this list.
 */
#include "core/IncomingLinks.h"

#include "core/TargetLink.h"

IncomingLinks::~IncomingLinks() {
  while (pFirstChild) static_cast<TargetLink*>(pFirstChild)->set(nullptr);
}
