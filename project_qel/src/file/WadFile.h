#pragma once
// One mounted archive: its stream stays open from mounting until shutdown.

#include <memory>

#include "file/Stream.h"
#include "object/QelBase.h"

class WadFile : public QelBase {
 public:
  explicit WadFile(std::unique_ptr<Stream> stream) : stream(std::move(stream)) {}
  ~WadFile() override = default;

  std::unique_ptr<Stream> stream;
};
