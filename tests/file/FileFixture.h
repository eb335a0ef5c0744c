#pragma once
// A test that runs in a fresh working folder with default file settings, and
// helpers to write, read and build files byte by byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "file/File.h"
#include "file/FileSettings.h"
#include "file/WadWriter.h"
#include "support/TempFolder.h"

using Bytes = std::vector<uint8_t>;

inline void writeBytes(const std::string& path, const Bytes& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
  writeBytes(path, Bytes(text.begin(), text.end()));
}

inline Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

inline std::string readText(const std::string& path) {
  Bytes b = readBytes(path);
  return std::string(b.begin(), b.end());
}

inline uint32_t u32At(const Bytes& b, size_t offset) {
  return uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
         uint32_t(b[offset + 3]) << 24;
}

inline void putU32(Bytes& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
}

// Bytes that zlib cannot shrink: a fixed pseudo-random sequence.
inline Bytes noise(size_t n, uint32_t seed) {
  Bytes b(n);
  for (auto& x : b) {
    seed = seed * 1664525u + 1013904223u;
    x = uint8_t(seed >> 24);
  }
  return b;
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    fileSettings() = FileSettings();
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    fileSettings() = FileSettings();
    File::beforeReplace = nullptr;
  }
  const std::string& folder() const { return dir_.path(); }

 private:
  TempFolder dir_;
  std::filesystem::path saved_;
};

struct NamedBytes {
  UString name;
  Bytes bytes;
};

// Writes an archive with the engine's writer; the test fails when it cannot.
inline void writeArchive(const std::string& path, const std::vector<NamedBytes>& files, bool compressed = false) {
  std::vector<WadEntry> entries;
  for (const NamedBytes& f : files) {
    WadEntry& e = entries.emplace_back(f.name, UString());
    ASSERT_TRUE(WadWriter::prepareEntry(e, f.bytes.data(), uint32_t(f.bytes.size()), compressed));
  }
  WadWriter writer;
  ASSERT_EQ(toUtf8(writer.writeArchive(fromUtf8(path), entries)), "");
}

// A 92-byte directory record with the name field given as it is stored.
inline void putRecord(Bytes& archive, const Bytes& field, uint32_t offset, uint32_t size, uint32_t stored) {
  Bytes f = field;
  f.resize(80, 0);
  archive.insert(archive.end(), f.begin(), f.end());
  putU32(archive, offset);
  putU32(archive, size);
  putU32(archive, stored);
}

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
