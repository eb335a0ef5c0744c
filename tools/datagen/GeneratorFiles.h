#pragma once
// Whole files read and written by the data generator.

#include <cstdint>
#include <string>
#include <vector>

class GeneratorFiles {
 public:
  static bool readText(const std::string& path, std::string& text);
  // Replaces the file atomically.
  static bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
};
