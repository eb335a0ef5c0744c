#pragma once
// The fixed table of every class the program registers, one row per class in
// class-index order. Registrations bind to their row by C++ class name; the row
// gives the registered name and the hash. The rows are constant-initialised, so
// registrations may read them during static initialisation in any order.

#include <cstdint>
#include <span>

#include "base/UString.h"

struct ClassTableRow {
  const char16_t* name;   // registered name
  const char* className;  // the C++ class that binds to the row
  uint32_t hash;          // the class's hash in stored documents
  const char* parent;     // C++ class of the registered parent where the table fixes it, else nullptr
  uint8_t flags;          // ClassTable::ROW_FACTORY, ClassTable::ROW_ROOT
};

class ClassTable {
 public:
  // The class is registered with a factory.
  static constexpr uint8_t ROW_FACTORY = 1;
  // The class is registered as its own parent, so it has none.
  static constexpr uint8_t ROW_ROOT = 2;

  // All rows; a row's position is its class index.
  static std::span<const ClassTableRow> rows();
  // The row bound to a C++ class name, or -1.
  static int32_t findByClassName(const char* className);
  // The row with that registered name, or -1.
  static int32_t findByName(const UString& name);
};
