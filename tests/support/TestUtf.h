#pragma once
// Helpers that make UString values readable in test failure messages.

#include <ostream>
#include <string>

#include "base/StringUtils.h"

inline void PrintTo(const UString& s, std::ostream* os) { *os << '"' << toUtf8(s) << '"'; }
