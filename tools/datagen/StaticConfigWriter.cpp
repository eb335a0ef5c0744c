/*
 * Copies the static configuration to the output folder only once the engine's own key check passes
 * on the text held in memory. Each failure returns false with a problem naming the path, and the
 * first two leave the target untouched.
 */
#include "StaticConfigWriter.h"

#include <algorithm>

#include "GeneratorFiles.h"
#include "base/DataBuffer.h"
#include "base/StringUtils.h"
#include "engine/StaticConfiguration.h"
#include "file/MemoryIniFile.h"

std::string StaticConfigWriter::missingKey(const std::string& text) {
  DataBuffer bytes;
  bytes.allocate(uint32_t(text.size()));
  std::copy(text.begin(), text.end(), bytes.data);
  const MemoryIniFile config(bytes);
  const StaticConfiguration::Key* missing = StaticConfiguration::firstMissingKey(config);
  if (!missing) return "";
  // The brackets keep this from ever being empty, so write can take an empty result as no key
  // missing.
  return "[" + toUtf8(missing->section) + "] " + toUtf8(missing->name);
}

bool StaticConfigWriter::write(const std::string& dataFolder, const std::string& outputFolder, std::string& problem) {
  const std::string source = dataFolder + "ZK5.cfg.static", target = outputFolder + "ZK5.cfg.static";
  std::string text;
  if (!GeneratorFiles::readText(source, text)) {
    problem = "cannot read " + source;
    return false;
  }
  if (const std::string missing = missingKey(text); !missing.empty()) {
    problem = source + " lacks the key " + missing;
    return false;
  }
  if (!GeneratorFiles::writeBytes(target, std::vector<uint8_t>(text.begin(), text.end()))) {
    problem = "cannot write " + target;
    return false;
  }
  return true;
}
