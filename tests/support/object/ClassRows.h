#pragma once
// The class-info of a class table row in a manager whose array is built.

#include <cstdint>

#include "base/ClassInfo.h"
#include "base/ClassTable.h"
#include "object/RuntimeClassManager.h"

inline const ClassInfo* rowClass(const RuntimeClassManager& m, const char16_t* name) {
  const int32_t row = ClassTable::findByName(name);
  return row < 0 ? nullptr : m.findByIndex(row);
}
