#pragma once
// The registry of the link probe: LinkProbe.cpp registers one class in it from
// a static object, and nothing refers to that file. Defined inline so that
// asking for the registry does not pull the probe's object file in.

#include "object/RuntimeClassManager.h"

inline RuntimeClassManager& linkProbeManager() {
  static RuntimeClassManager manager;
  return manager;
}
