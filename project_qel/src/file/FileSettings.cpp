/*
 * Chooses between the settings handed in by the engine and a stand-alone record built on first
 * use.
 */
#include "file/FileSettings.h"

namespace {
FileSettings* g_engineSettings = nullptr;
} // namespace

FileSettings& fileSettings() {
  if (g_engineSettings) return *g_engineSettings;
  static FileSettings standalone;
  return standalone;
}

void setFileSettings(FileSettings* settings) { g_engineSettings = settings; }
