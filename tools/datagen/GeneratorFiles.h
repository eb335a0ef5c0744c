#pragma once
// Whole files read and written by the data generator.

#include <cstdint>
#include <string>
#include <vector>

class ResourceManifest;

class GeneratorFiles {
 public:
  static bool readText(const std::string& path, std::string& text);
  // Replaces the file atomically.
  static bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
  // Reads and parses the resource manifest at path (its text into text); on
  // failure says why in problem.
  static bool readManifest(const std::string& path, ResourceManifest& manifest, std::string& text,
                           std::string& problem);
};
