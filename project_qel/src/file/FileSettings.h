#pragma once
// The engine settings that the file classes follow. They are fields of the
// engine object, which fills them from its configuration; without an engine
// (tests, tools) a settings record of their own stands in.

struct FileSettings {
  // The HQ2X factor: 2 selects the high-resolution archives and the override folder.
  int hq2x = 0;
  // Memory files created with the on-demand flag only verify their file.
  bool bLoadOnDemand = true;
  // While the debug lock is closed, mounting logs no archive contents.
  bool bDebugLocked = true;
};

// The engine object's settings while one exists, else the stand-alone record.
FileSettings& fileSettings();
// The engine object hands its settings in for as long as it exists; null
// brings the stand-alone record back.
void setFileSettings(FileSettings* settings);
