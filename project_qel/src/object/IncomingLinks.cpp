#include "object/IncomingLinks.h"

#include "object/TargetLink.h"

IncomingLinks::~IncomingLinks() {
  while (pFirstChild) static_cast<TargetLink*>(pFirstChild)->set(nullptr);
}
