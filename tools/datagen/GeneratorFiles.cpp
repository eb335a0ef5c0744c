/*
 * Reads whole files into strings and writes byte vectors through a replacing File whose commit
 * decides success.
 */
#include "GeneratorFiles.h"

#include <fstream>
#include <sstream>

#include "base/StringUtils.h"
#include "file/File.h"
#include "language/ResourceManifest.h"

bool GeneratorFiles::readText(const std::string& path, std::string& text) {
  // Binary mode keeps line ends untouched, so text holds the file's exact bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool GeneratorFiles::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  File out(fromUtf8(path), File::MODE_REPLACE);
  if (!out.bOpen) return false;
  out.write(bytes.data(), uint32_t(bytes.size()));
  return out.commit();
}

bool GeneratorFiles::readManifest(const std::string& path, ResourceManifest& manifest, std::string& text,
                                  std::string& problem) {
  // The text is filled before parsing, so it is set even when the parse fails.
  if (!readText(path, text)) {
    problem = "cannot read " + path;
    return false;
  }
  UString error;
  if (!manifest.parse(text, error)) {
    problem = path + ": " + toUtf8(error);
    return false;
  }
  return true;
}
