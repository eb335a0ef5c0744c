/*
 * Entries gather in a sorted map through add, and write turns them into WadEntry records and
 * passes them to the writer in one call. The first failure ends either method with its text in
 * problem, which success leaves untouched.
 */
#include "ArchiveBuilder.h"

#include <utility>

#include "base/StringUtils.h"
#include "file/WadDirectory.h"
#include "file/WadEntry.h"
#include "file/WadWriter.h"

ArchiveBuilder::ArchiveBuilder(std::string path) : path_(std::move(path)) {}

bool ArchiveBuilder::add(const std::string& name, std::vector<uint8_t> bytes, std::string& problem) {
  if (WadDirectory::checkName(fromUtf8(name)) != WadDirectory::NameProblem::None) {
    problem = "the name '" + name + "' cannot be stored in an archive";
    return false;
  }
  // emplace leaves a taken name as it is, so the bytes from the first add stay and the second add
  // fails.
  if (!entries_.emplace(name, std::move(bytes)).second) {
    problem = "'" + name + "' is written twice into " + path_;
    return false;
  }
  return true;
}

bool ArchiveBuilder::write(std::string& problem) const {
  const UString archive = fromUtf8(path_);
  std::vector<WadEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [name, bytes] : entries_) {
    WadEntry& entry = entries.emplace_back(fromUtf8(name), archive);
    if (!WadWriter::prepareEntry(entry, bytes.data(), uint32_t(bytes.size()), false)) {
      problem = "cannot store " + name;
      return false;
    }
  }
  WadWriter writer;
  const UString written = writer.writeArchive(archive, entries);
  // The writer reports by text: an empty string means success, anything else is the problem.
  if (!written.empty()) {
    problem = path_ + ": " + toUtf8(written);
    return false;
  }
  return true;
}
