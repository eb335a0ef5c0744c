#pragma once
// The qualified name of the enclosing method, as log lines and fatal messages show it.

#include "base/UString.h"

#define QEL_FUNCTION __PRETTY_FUNCTION__

// "Class::method" from the compiler's full signature of the enclosing function.
UString qualifiedFunctionName(const char* prettyFunction);
