// wadpack: packs files into an archive with the engine's own writer, and lists
// or extracts an archive through the engine's reader.
//
//   wadpack pack [--compress] [--prefix TEXT] ARCHIVE FOLDER
//       every regular file below FOLDER, named TEXT + its path relative to
//       FOLDER ("/" separators), in the byte order of the names
//   wadpack pack [--compress] ARCHIVE --list FILE
//       FILE holds one "archive name<TAB>path on disk" per line, in archive
//       order; names are kept exactly ("./levels/water.lev")
//   wadpack list ARCHIVE
//   wadpack extract ARCHIVE FOLDER
//
// --compress stores an entry compressed when that saves more than 5 %.
// Exit status: 0 done, 1 failed, 2 wrong usage.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "file/File.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "file/WadDirectory.h"
#include "file/WadWriter.h"
#include "plat/FileIO.h"

namespace fs = std::filesystem;

namespace {

// One planned archive entry. The order of a vector of these is the order in which pack builds the
// archive's entries.
struct Source {
  std::string name;  // UTF-8 archive name
  std::string path;  // file on disk
};

int usage() {
  std::fprintf(stderr,
               "usage: wadpack pack [--compress] [--prefix TEXT] ARCHIVE FOLDER\n"
               "       wadpack pack [--compress] ARCHIVE --list FILE\n"
               "       wadpack list ARCHIVE\n"
               "       wadpack extract ARCHIVE FOLDER\n");
  return 2;
}

// Returns the exit status so that a command can print and leave in one statement; readDirectory
// ignores the value because it reports through a bool.
int fail(const std::string& message) {
  std::fprintf(stderr, "wadpack: %s\n", message.c_str());
  return 1;
}

// Succeeds only when the read delivers as many bytes as the size known at opening, so a short read
// counts as failure.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  File in(fromUtf8(path), File::MODE_READ);
  if (!in.bOpen) return false;
  bytes.resize(in.size);
  return in.read(bytes.data(), int(in.size)) == int(in.size);
}

// The prefix is joined as plain text with no separator added: "data/" turns a.txt into data/a.txt,
// but "data" turns it into dataa.txt.
bool collectFolder(const std::string& folder, const std::string& prefix, std::vector<Source>& sources) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  // An error while advancing ends the loop with ec still set, which is how the test after the loop
  // tells a broken walk from a finished one.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    sources.push_back({prefix + fs::relative(it->path(), folder, ec).generic_string(), it->path().string()});
  }
  if (ec) return false;
  // Directory iteration has no specified order, so sorting is what gives the same tree the same
  // entry order on each run. Upper case sorts before lower case: "B.lev" precedes "a.lev".
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });
  return true;
}

bool collectList(const std::string& listPath, std::vector<Source>& sources, std::string& problem) {
  std::ifstream in(listPath, std::ios::binary);
  if (!in) {
    problem = "cannot read " + listPath;
    return false;
  }
  std::string line;
  // Blank lines are skipped but still counted, so the number in an error message matches the line
  // in the list file.
  for (int number = 1; std::getline(in, line); ++number) {
    // The binary stream leaves the '\r' of a CRLF line in place; without this it would become part
    // of the disk path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // The first tab splits the line, so any later tab belongs to the path.
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab + 1 == line.size()) {
      problem = listPath + ":" + std::to_string(number) + ": expected NAME<TAB>PATH";
      return false;
    }
    sources.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}

int pack(int argc, char** argv) {
  bool compressed = false;
  std::string prefix, listPath;
  std::vector<std::string> positional;
  // Starts after the program name and the command. An option that takes a value consumes the next
  // argument with ++k; as the last argument it has none, falls through to the "--" test and gives
  // the usage text.
  for (int k = 2; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--compress") compressed = true;
    else if (arg == "--prefix" && k + 1 < argc) prefix = argv[++k];
    else if (arg == "--list" && k + 1 < argc) listPath = argv[++k];
    else if (arg.rfind("--", 0) == 0) return usage();
    else positional.push_back(arg);
  }
  std::vector<Source> sources;
  if (!listPath.empty()) {
    // With --list the archive is the sole positional argument, and a prefix is refused because
    // listed names are kept exactly.
    if (positional.size() != 1 || !prefix.empty()) return usage();
    std::string problem;
    if (!collectList(listPath, sources, problem)) return fail(problem);
  } else {
    if (positional.size() != 2) return usage();
    if (!collectFolder(positional[1], prefix, sources)) return fail("cannot read folder " + positional[1]);
  }

  std::vector<WadEntry> entries;
  entries.reserve(sources.size());
  for (const Source& source : sources) {
    // This buffer is gone after each pass, while writeArchive runs after the loop, so an entry
    // must not depend on it for its data.
    std::vector<uint8_t> bytes;
    if (!readWholeFile(source.path, bytes)) return fail("cannot read " + source.path);
    // Has to precede the cast to uint32_t below, which would silently cut off a larger size.
    if (bytes.size() > UINT32_MAX) return fail(source.path + " is too large");
    WadEntry& entry = entries.emplace_back(fromUtf8(source.name), fromUtf8(positional[0]));
    if (!WadWriter::prepareEntry(entry, bytes.data(), uint32_t(bytes.size()), compressed))
      return fail("cannot compress " + source.path);
  }
  WadWriter writer;
  // An empty string means success; otherwise the text is the reason for the failure.
  const UString problem = writer.writeArchive(fromUtf8(positional[0]), entries);
  if (!problem.empty()) return fail(positional[0] + ": " + toUtf8(problem));
  return 0;
}

// Reads the archive's directory; prints the reason and returns false when it cannot.
bool readDirectory(const std::string& archive, WadDirectory& directory) {
  File in(fromUtf8(archive), File::MODE_READ);
  if (!in.bOpen) {
    fail("cannot open " + archive + ": " + plat::errorText(in.errorNumber()));
    return false;
  }
  // Each failing result prints its own message; the return after the switch covers a value that
  // matches no case.
  switch (directory.read(in, in.size, fromUtf8(archive))) {
    case WadDirectory::Result::Ok: return true;
    case WadDirectory::Result::BadVersion:
      fail(archive + ": version " + std::to_string(directory.version) + ", expected 2");
      return false;
    case WadDirectory::Result::Damaged: fail(archive + " is damaged: " + toUtf8(directory.problem)); return false;
  }
  return false;
}

// The state column is worked out from the sizes: 400 stored of 1000 shows COMPRESSED, 1000 of 1000
// shows OK.
int list(const std::string& archive) {
  WadDirectory directory;
  if (!readDirectory(archive, directory)) return 1;
  for (const WadEntry& entry : directory.entries)
    std::printf("%10u %10u %10u %s %s\n", entry.offset, entry.storedSize, entry.uncompressedSize,
                entry.storedSize != entry.uncompressedSize ? "COMPRESSED" : "OK", toUtf8(entry.filename).c_str());
  return 0;
}

// Archive names are outside input here: none may leave the target folder.
bool safeRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  // Compares whole path components, so "a..b" passes while "a/../b" is refused, even though it
  // would normalise to "b".
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  // The name must end in a file name: "levels/" ends in an empty component and "levels/." in a
  // dot.
  return fs::path(name).filename() != "." && !fs::path(name).filename().empty();
}

int extract(const std::string& archive, const std::string& folder) {
  WadDirectory directory;
  if (!readDirectory(archive, directory)) return 1;
  FileManager files;
  files.useWad(fromUtf8(archive));
  for (const WadEntry& entry : directory.entries) {
    const std::string name = toUtf8(entry.filename);
    // Checked entry by entry, so files extracted before a refused name stay on disk.
    if (!safeRelativeName(name)) return fail("refusing entry name " + name);
    // Only the disk path is normalised: "./levels/water.lev" lands in levels/water.lev below the
    // folder, while the lookup below uses the archive's exact name.
    const fs::path target = fs::path(folder) / fs::path(name).lexically_normal();
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Tests ec and not the return value, since create_directories also returns false when the
    // folder already exists.
    if (ec) return fail("cannot create folder " + target.parent_path().string());
    MemoryFile contents(entry.filename, 0);
    File out(fromUtf8(target.string()), File::MODE_REPLACE);
    out.write(contents.block.data, contents.block.size);
    // The result of commit decides whether the entry counts as written, so it must follow the
    // write.
    if (!out.commit()) return fail("cannot write " + target.string() + ": " + plat::errorText(out.errorNumber()));
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "pack") return pack(argc, argv);
  // argc includes the program name and the command, so list takes exactly one argument and extract
  // exactly two; pack checks its own.
  if (command == "list" && argc == 3) return list(argv[2]);
  if (command == "extract" && argc == 4) return extract(argv[2], argv[3]);
  return usage();
}
