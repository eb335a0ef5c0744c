#pragma once
// A fresh folder below the system's temporary folder, removed with its contents.

#include <filesystem>
#include <random>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    path_ = makeUnique((std::filesystem::temp_directory_path() / "zk5test.").string());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  // A random name; create_directory refuses one that exists already.
  static std::string makeUnique(const std::string& prefix) {
    std::random_device rd;
    for (;;) {
      std::string candidate = prefix + std::to_string(rd());
      if (std::filesystem::create_directory(candidate)) return candidate;
    }
  }
  std::string path_;
};
