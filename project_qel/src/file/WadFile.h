#pragma once
// One mounted archive: its stream stays open from mounting until shutdown.

#include <memory>

#include "file/Stream.h"

class WadFile {
 public:
  explicit WadFile(std::unique_ptr<Stream> stream) : stream(std::move(stream)) {}
  virtual ~WadFile() = default;

  std::unique_ptr<Stream> stream;
};
