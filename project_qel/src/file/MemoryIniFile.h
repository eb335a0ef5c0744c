#pragma once
// A configuration file in memory: named sections of key=value lines, with typed
// access. Names compare exactly; nothing is trimmed at lookup. The file is UTF-8
// with a byte-order mark and CR LF line ends; there are no comments or escapes.

#include <unordered_map>

#include "base/UString.h"

class DataBuffer;

class MemoryIniFile {
 public:
  using Section = std::unordered_map<UString, UString>;

  // Loads and parses the file when FileManager finds it; a missing file gives
  // an empty object, silently.
  explicit MemoryIniFile(const UString& fileName);
  // Parses bytes in memory; the file name stays empty.
  explicit MemoryIniFile(const DataBuffer& text);
  virtual ~MemoryIniFile() = default;

  // Adds the sections and pairs read from the bytes; the first of two equal
  // keys in a section wins.
  void parse(const DataBuffer& text);
  // Replaces the file atomically. False (and a warning in the log) when it was
  // not written.
  bool save();

  // The section's key table, created empty when missing.
  Section& section(const UString& name);
  // False for a missing section, which stays missing.
  bool hasKey(const UString& sectionName, const UString& key) const;
  // A missing key is fatal.
  UString getString(const UString& sectionName, const UString& key) const;
  int getInt(const UString& sectionName, const UString& key) const;
  double getDouble(const UString& sectionName, const UString& key) const;
  // True exactly when the value begins with a capital Y.
  bool getBool(const UString& sectionName, const UString& key) const;
  void setString(const UString& sectionName, const UString& key, const UString& value);
  void setInt(int value, const UString& sectionName, const UString& key);
  void setDouble(double value, const UString& sectionName, const UString& key);
  void setBool(bool value, const UString& sectionName, const UString& key);
  void removeKey(const UString& sectionName, const UString& key);
  // The settings' reads: a missing key is first written with its default, then read.
  UString readString(const UString& sectionName, const UString& key, const UString& defaultValue);
  int readInt(const UString& sectionName, const UString& key, int defaultValue);
  double readDouble(const UString& sectionName, const UString& key, double defaultValue);
  bool readBool(const UString& sectionName, const UString& key, bool defaultValue);

  UString fileName;
  std::unordered_map<UString, Section> sections;

 private:
  // The key of the section, or nullptr when either is missing.
  const UString* find(const UString& sectionName, const UString& key) const;
};
