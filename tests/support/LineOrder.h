#pragma once
// Checks that lines appear in a given order among others.

#include <string>
#include <vector>

// Each expected line is found after the one before it; returns the first that
// is missing, or "" when all are there.
inline std::string firstMissingInOrder(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return want;
    ++at;
  }
  return "";
}
