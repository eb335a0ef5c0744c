#pragma once
// The static configuration: copied beside the program from the data folder
// after the engine's own reader has found every key it requires.

#include <string>

class StaticConfigWriter {
 public:
  // Copies DATA_FOLDER/ZK5.cfg.static to OUTPUT_FOLDER/ZK5.cfg.static (folders
  // end in '/'); false with the problem.
  static bool write(const std::string& dataFolder, const std::string& outputFolder, std::string& problem);
  // The first key that the engine requires and the text lacks, as
  // "[section] key"; empty when none.
  static std::string missingKey(const std::string& text);
};
