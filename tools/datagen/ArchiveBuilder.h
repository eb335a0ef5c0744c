#pragma once
// One archive that the generator writes: its entries collected by name, then
// written in name order with the engine's own archive writer, so that the
// same entries always give the same bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ArchiveBuilder {
 public:
  explicit ArchiveBuilder(std::string path);

  const std::string& path() const { return path_; }
  // False, with the problem, when the name is taken or cannot be stored.
  bool add(const std::string& name, std::vector<uint8_t> bytes, std::string& problem);
  bool has(const std::string& name) const { return entries_.count(name) != 0; }
  size_t size() const { return entries_.size(); }
  // Writes the archive (atomically); false with the problem.
  bool write(std::string& problem) const;

 private:
  std::string path_;
  std::map<std::string, std::vector<uint8_t>> entries_;
};
