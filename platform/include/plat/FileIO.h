#pragma once
// Binary file access through plain descriptors. Paths are UTF-8. Every call that
// fails leaves its reason in lastErrorNumber() (the C library's error number).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

// Opens a regular file for reading; other readers and writers are not locked out.
// A folder or other non-regular file does not open (error EISDIR or ENODEV);
// the open never waits (a named pipe without a writer does not hold it up).
FileHandle openFileRead(const std::string& path);
// Opens a file for writing, creating it or emptying it.
FileHandle openFileWrite(const std::string& path);
// Creates a new, empty file for writing in the folder of path, named after it
// (path + ".tmp." + the process id + "." + a counter), and returns its name in
// tempPath.
FileHandle createFileBeside(const std::string& path, std::string& tempPath);
// The process id in a file name of that form ("ZK5.cfg.tmp.4711.0"), or 0
// when the name has another form.
int64_t temporaryFileProcess(const std::string& name);
// Closes the descriptor; false when the system reports an error (data may be lost).
bool closeFile(FileHandle file);
// Length of the open file in bytes; -1 on failure.
int64_t fileLength(FileHandle file);
// Reads until count bytes are read or the file ends, retrying interrupted and
// partial reads. The number of bytes read, or -1 on an error.
int64_t readFile(FileHandle file, void* destination, size_t count);
// Writes all count bytes, retrying interrupted and partial writes. False on an error.
bool writeFile(FileHandle file, const void* source, size_t count);
// Moves to the position counted from the start. False on an error.
bool seekFile(FileHandle file, int64_t position);
// Forces the written bytes onto the storage device.
bool syncFile(FileHandle file);
// Renames a file, atomically replacing the destination when it exists.
bool renameFile(const std::string& from, const std::string& to);
// Deletes a file.
bool removeFile(const std::string& path);
// Creates one folder with the default access rights; true when it exists afterwards.
bool ensureFolder(const std::string& path);
// The names of the regular files in the folder (symbolic links are not
// followed), in no particular order. False when the folder cannot be read.
bool listFolderFiles(const std::string& folder, std::vector<std::string>& names);

// What lies at a path that the program reads and later replaces: nothing, a
// regular file that this process can read, or something it must leave alone
// (a folder, a named pipe or other special file, a symbolic link that leads
// nowhere or round in a loop, a file it may not open), with why in English.
enum class PathState { Missing, Readable, Unusable };
PathState inspectPath(const std::string& path, std::string& why);

// The C library's error number of the last failed call on this thread, and its text.
int lastErrorNumber();
std::string errorText(int errorNumber);

} // namespace plat
