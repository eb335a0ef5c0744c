#pragma once
// Checks that lines appear in a given order among others.

#include <string>
#include <vector>

// Each expected line is found after the one before it; returns the first that
// is missing, or "" when all are there. An expected line ending in '*' matches
// every line that begins with the text before it.
inline std::string firstMissingInOrder(const std::vector<std::string>& lines,
                                       const std::vector<std::string>& expected) {
  auto matches = [](const std::string& line, const std::string& want) {
    if (!want.empty() && want.back() == '*') return line.rfind(want.substr(0, want.size() - 1), 0) == 0;
    return line == want;
  };
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && !matches(lines[at], want)) ++at;
    if (at == lines.size()) return want;
    ++at;
  }
  return "";
}
