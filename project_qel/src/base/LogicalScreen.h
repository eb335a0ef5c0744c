#pragma once
// The logical screen: the size of the world that game logic places objects
// in, whatever the window's pixels, so that every peer computes the same.

#include <cstdint>

constexpr int32_t kLogicalScreenWidth = 800;
constexpr int32_t kLogicalScreenHeight = 480;
