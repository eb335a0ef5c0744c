#pragma once
// The program's text type: UTF-16 code units. Byte strings hold UTF-8.

#include <cstdint>
#include <string>

using UString = std::u16string;
using ByteString = std::string;

// A 32-bit colour, alpha in the top byte (A8R8G8B8).
using UColor = uint32_t;
