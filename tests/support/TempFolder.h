#pragma once
// A fresh folder below the system's temporary folder, removed with its contents.
//
// A death test's child runs the test again up to the statement that ends it,
// so it makes folders of its own, and it leaves through exit() without running
// their destructors: the folders this process made and still holds are removed
// at exit too. Only this process's own: a child forked without a new program
// holds its parent's folders, which stay for the parent to remove.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    path_ = makeUnique((std::filesystem::temp_directory_path() / "zk5test.").string());
    held().push_back(this);
  }
  ~TempFolder() {
    std::vector<TempFolder*>& folders = held();
    folders.erase(std::remove(folders.begin(), folders.end(), this), folders.end());
    remove();
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  void remove() const {
    if (owner_ != getpid()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  // The folders alive in this process. Never destroyed, so that the exit
  // handler, which may run after static destructors, still finds it.
  static std::vector<TempFolder*>& held() {
    static std::vector<TempFolder*>* const folders = [] {
      auto* list = new std::vector<TempFolder*>;
      std::atexit([] {
        for (const TempFolder* folder : held()) folder->remove();
      });
      return list;
    }();
    return *folders;
  }

  // A random name; create_directory refuses one that exists already.
  static std::string makeUnique(const std::string& prefix) {
    std::random_device rd;
    for (;;) {
      std::string candidate = prefix + std::to_string(rd());
      if (std::filesystem::create_directory(candidate)) return candidate;
    }
  }
  std::string path_;
  pid_t owner_ = getpid();
};
