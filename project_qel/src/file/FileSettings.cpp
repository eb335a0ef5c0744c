#include "file/FileSettings.h"

FileSettings& fileSettings() {
  static FileSettings settings;
  return settings;
}
