#pragma once
// The engine settings that the file classes follow. The engine object fills
// them from its configuration; tests and tools set them directly.

struct FileSettings {
  // The HQ2X factor: 2 selects the high-resolution archives and the override folder.
  int hq2x = 0;
  // Memory files created with the on-demand flag only verify their file.
  bool bLoadOnDemand = true;
  // While the debug lock is closed, mounting logs no archive contents.
  bool bDebugLocked = true;
};

FileSettings& fileSettings();
