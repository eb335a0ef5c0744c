#include "file/FileSettings.h"

#include "core/Qel.h"

FileSettings& fileSettings() {
  if (qel) return *qel;
  static FileSettings standalone;
  return standalone;
}
