/*
 * Tests how FileManager finds a name in mounted archives, on disk or in the high-resolution
 * override folder, and how it writes archives in creation mode. Each test makes its files in the
 * fresh working folder of FileTest, constructs a manager, mounts archives with useWad and reads
 * names back. MemoryFile is given only a name and reads through the manager that is alive, so one
 * must exist before contentsOf is called. Fatal errors end the process with code 255 and are
 * therefore provoked in child processes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "file/MemoryStream.h"
#include "file/Stream.h"
#include "file/WadFile.h"
#include "FileFixture.h"
#include "support/TestUtf.h"

namespace FileManagerTest {

namespace fs = std::filesystem;

namespace {

// The size has to come from open: the stream of a plain entry is the whole archive and does not
// end where the entry does.
std::string readAll(Stream& stream, uint32_t size) {
  std::string out(size, '\0');
  EXPECT_EQ(stream.read(out.data(), int(size)), int(size));
  return out;
}

// Copies the bytes out, since the block belongs to a MemoryFile that is gone on return.
std::string contentsOf(const UString& name) {
  MemoryFile file(name, 0);
  return std::string(reinterpret_cast<const char*>(file.block.data), file.block.size);
}

using FileManagerTest = FileTest;

TEST_F(FileManagerTest, ArchivesServeEveryNameUnlessForcedToDisk) {
  writeArchive("main.dat", {{u"inside.txt", bytesOf("archived")}});
  writeText("inside.txt", "on disk");
  writeText("outside.txt", "only on disk");
  FileManager files;
  files.useWad(u"main.dat");
  EXPECT_EQ(contentsOf(u"inside.txt"), "archived");
  EXPECT_TRUE(files.exists(u"inside.txt"));
  EXPECT_FALSE(files.exists(u"outside.txt")) << "no fallback to the disk";
  // The exit happens in a child process, so the manager here goes on unchanged. The message is a
  // regular expression, hence the escaped parentheses.
  EXPECT_EXIT(files.open(nullptr, u"outside.txt"), testing::ExitedWithCode(255),
              "Error: WAD entry outside.txt not found.\n Function: FileManager::openWad\\(\\)");
  EXPECT_EXIT(files.verifyFile(u"outside.txt"), testing::ExitedWithCode(255),
              "Error: File 'outside.txt' does not exist.\n Function: FileManager::verifyFileWad\\(\\)");

  // Takes effect at once, with the archive still mounted.
  files.bForceDisk = true;
  EXPECT_EQ(contentsOf(u"outside.txt"), "only on disk");
  EXPECT_EQ(contentsOf(u"inside.txt"), "on disk");
  EXPECT_FALSE(files.exists(u"missing.txt"));
  files.verifyFile(u"outside.txt");
  // The dying run is a fresh start of the test (and so of its own folder):
  // the working folder is checked by its form.
  EXPECT_EXIT(files.verifyFile(u"missing.txt"), testing::ExitedWithCode(255),
              "File missing.txt verification failed \\(errno 2:No such file or directory, cwd /[^)]*zk5test\\.[0-9]+\\)");
}

TEST_F(FileManagerTest, PlainEntriesAreFilesAtTheirOffsetCompressedOnesMemoryStreams) {
  writeArchive("plain.dat", {{u"p", bytesOf("plain text")}});
  writeArchive("packed.dat", {{u"z", Bytes(4000, 'z')}}, true);
  FileManager files;
  files.useWad(u"plain.dat");
  files.useWad(u"packed.dat");
  uint32_t size = 0;
  std::unique_ptr<Stream> plain = files.open(&size, u"p");
  ASSERT_NE(dynamic_cast<File*>(plain.get()), nullptr);
  // The size of the entry, 10 characters, not of the stream.
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(dynamic_cast<File*>(plain.get())->size, readBytes("plain.dat").size()) << "the whole archive";
  EXPECT_EQ(readAll(*plain, size), "plain text");

  std::unique_ptr<Stream> packed = files.open(&size, u"z");
  auto* memory = dynamic_cast<MemoryStream*>(packed.get());
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->position, 0u);
  // For a compressed entry the size is that of the inflated contents, and the stream holds just
  // those.
  EXPECT_EQ(size, 4000u);
  EXPECT_EQ(readAll(*packed, size), std::string(4000, 'z'));
}

TEST_F(FileManagerTest, MountingTwiceOnlyChangesTheCurrentArchive) {
  for (const char* name : {"a.dat", "b.dat", "c.dat"}) writeArchive(name, {});
  FileManager files;
  files.useWad(u"a.dat");
  files.useWad(u"b.dat");
  files.useWad(u"c.dat");
  files.useWad(u"a.dat");
  EXPECT_EQ(files.currentWad, u"a.dat");
  EXPECT_EQ(files.openWads.getChildCount(), 3);
  // The archives hold no files, so these three entries come from the mounting itself, and mounting
  // a.dat again added none.
  EXPECT_EQ(files.wadEntries.size(), 3u);
  EXPECT_EXIT(files.useWad(u"none.dat"), testing::ExitedWithCode(255), "Failed to open file none.dat");
}

TEST_F(FileManagerTest, HighResolutionArchivesAndTheOverrideFolder) {
  // There is no plain main.dat here, so mounting that name can only succeed through the suffixed
  // archive.
  writeArchive("main.dat.hq2x", {{u"a.tga", bytesOf("hq archive")}});
  writeText("a.tga", "normal");
  writeText("override.hq2x/a.tga", "override");
  fileSettings().hq2x = 2;
  {
    FileManager files;
    files.useWad(u"main.dat");
    EXPECT_EQ(files.currentWad, u"main.dat.hq2x");
    EXPECT_TRUE(files.existsWad(u"main.dat.hq2x"));
    EXPECT_EQ(contentsOf(u"a.tga"), "hq archive") << "the override folder never hides archive entries";
    files.bForceDisk = true;
    EXPECT_EQ(contentsOf(u"a.tga"), "override");
    EXPECT_EQ(files.resolveOverride(u"a.tga"), u"override.hq2x/a.tga");
    // With no such file in the override folder the name comes back unchanged.
    EXPECT_EQ(files.resolveOverride(u"b.tga"), u"b.tga");
  }
  fileSettings().hq2x = 1;
  // With both flags false names are read from disk and no archive needs to be mounted.
  FileManager files(false, false);
  EXPECT_EQ(contentsOf(u"a.tga"), "normal");
  EXPECT_EQ(files.resolveOverride(u"a.tga"), u"a.tga");
}

// In high-resolution mode a name's base bytes come from the archive without
// the suffix (compressed or not) or from disk without the override folder;
// a missing base or entry is a warning and false, never the end.
TEST_F(FileManagerTest, BaseBytesAreTheArchivesWithoutTheHighResolutionSuffix) {
  const std::string picture(300, 'b');
  writeArchive("main.dat", {{u"a.tga", bytesOf(picture)}, {u"c.tga", bytesOf("plain base")}}, true);
  writeArchive("main.dat.hq2x", {{u"a.tga", bytesOf("hq archive")}, {u"c.tga", bytesOf("hq")}, {u"d.tga", bytesOf("hq")}});
  writeArchive("only.dat.hq2x", {{u"e.tga", bytesOf("hq")}});
  writeText("b.tga", "normal");
  writeText("override.hq2x/b.tga", "override");
  fileSettings().hq2x = 2;
  // Turns a false result into a text that no test file contains, so one comparison checks both the
  // result and the bytes.
  const auto base = [](FileManager& files, const char16_t* name) {
    std::vector<uint8_t> bytes;
    return files.readBase(name, bytes) ? std::string(bytes.begin(), bytes.end()) : std::string("(none)");
  };
  {
    FileManager files;
    files.useWad(u"main.dat");
    files.useWad(u"only.dat");
    // only.dat was mounted last, yet a name of the archive mounted before it is still found.
    EXPECT_EQ(contentsOf(u"a.tga"), "hq archive");
    // The base archive is compressed, so this also shows that readBase returns inflated bytes.
    EXPECT_EQ(base(files, u"a.tga"), picture);
    EXPECT_EQ(base(files, u"c.tga"), "plain base");
    EXPECT_EQ(base(files, u"d.tga"), "(none)") << "the base archive lacks it";
    EXPECT_EQ(base(files, u"e.tga"), "(none)") << "there is no base archive";
  }
  {
    FileManager files(false, false);
    EXPECT_EQ(contentsOf(u"b.tga"), "override");
    EXPECT_EQ(base(files, u"b.tga"), "normal");
    EXPECT_EQ(base(files, u"f.tga"), "(none)");
  }
  fileSettings().hq2x = 1;
}

// A compressed entry whose stream is damaged ends with the archive's damaged-file message.
TEST_F(FileManagerTest, EntriesThatDoNotInflateAreDamage) {
  const Bytes contents(500, 'k');
  // compressBound gives the largest possible size; compress2 then sets length to the real one, to
  // which the buffer is cut.
  uLongf length = compressBound(500);
  Bytes packed(length);
  ASSERT_EQ(compress2(packed.data(), &length, contents.data(), 500, 9), Z_OK);
  packed.resize(length);
  Bytes flipped = packed;
  // A zlib stream starts with a header of two bytes, so index 2 is the first byte behind it.
  flipped[2] ^= 0xFF;  // inside the deflate data
  Bytes badCheck = packed;
  badCheck.back() ^= 0x01;  // the Adler-32 at the end
  const struct {
    const char* name;
    Bytes stream;
    // The inflated size written in the directory. The stream really holds 500 bytes, so 400 leaves
    // too little room and 600 is not reached. Cutting 6 bytes takes the 4 of the checksum and 2 of
    // the deflate data.
    uint32_t claimed;
    const char* problem;
  } cases[] = {
      {"small.dat", packed, 400, "k does not inflate: buffer error"},
      {"large.dat", packed, 600, "k inflates to 500 bytes, not 600"},
      {"flipped.dat", flipped, 500, "k does not inflate: data error"},
      {"check.dat", badCheck, 500, "k does not inflate: data error"},
      {"cut.dat", Bytes(packed.begin(), packed.end() - 6), 500, "k does not inflate: data error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes archive;
    putU32(archive, 2);
    putU32(archive, 1);
    // The header of 8 bytes and one record of 92 end at 100. The resize below pads to 104, where
    // the record says the stream begins.
    putRecord(archive, bytesOf("k"), 104, c.claimed, uint32_t(c.stream.size()));
    archive.resize(104, 0);
    archive.insert(archive.end(), c.stream.begin(), c.stream.end());
    writeBytes(c.name, archive);
    FileManager files;
    // Mounting does not inflate anything, so it must succeed even here; the damage shows when the
    // entry is opened.
    files.useWad(fromUtf8(c.name));
    EXPECT_EXIT(files.open(nullptr, u"k"), testing::ExitedWithCode(255),
                std::string("Error: Damaged file ") + c.name + " \\(" + c.problem + "\\)\\.");
  }
}

TEST_F(FileManagerTest, CreationModeRecordsDiskReadsAndWritesBothArchives) {
  writeText("one.txt", "first file");
  writeBytes("levels/two.lev", Bytes(3000, 'L'));
  writeText("config.cfg", "[Qel]");
  {
    FileManager files(true, false);
    EXPECT_FALSE(fileSettings().bLoadOnDemand) << "every resource is read at once";
    // In creation mode this only names the archive to be written. It need not exist, and nothing
    // is opened.
    files.useWad(u"pack.dat");
    EXPECT_EQ(files.currentWad, u"pack.dat");
    EXPECT_TRUE(files.openWads.getChildCount() == 0);
    contentsOf(u"one.txt");
    contentsOf(u"one.txt");
    // Recorded like a full read, although the flag asks for loading on demand.
    MemoryFile level(u"levels/two.lev", MemoryFile::FLAG_LOAD_ON_DEMAND);
    files.bForceDisk = true;
    contentsOf(u"config.cfg");
    files.bForceDisk = false;
    EXPECT_EQ(files.wadEntries.size(), 2u) << "recorded once each; forced disk reads are not recorded";
    EXPECT_EQ(files.wadEntries.at(u"one.txt").wadName, u"pack.dat");
  }
  // Both archives are written when the manager is destroyed at the end of the block above, so they
  // can only be checked after it.
  ASSERT_TRUE(fs::exists("pack.dat"));
  ASSERT_TRUE(fs::exists("z.dat/pack.dat.z"));
  const Bytes plain = readBytes("pack.dat");
  EXPECT_EQ(u32At(plain, 4), 2u);
  // A record has 80 bytes of name, then offset, size at 84 and stored size at 88. Equal sizes mean
  // that the entry is not compressed.
  EXPECT_EQ(u32At(plain, 8 + 84), u32At(plain, 8 + 88));
  EXPECT_EQ(u32At(plain, 8 + 92 + 84), u32At(plain, 8 + 92 + 88));
  // Undoes the change that the creating manager made to the global settings before the archives
  // are read normally.
  fileSettings() = FileSettings();
  for (const char16_t* archive : {u"pack.dat", u"z.dat/pack.dat.z"}) {
    FileManager files;
    files.useWad(archive);
    EXPECT_EQ(contentsOf(u"one.txt"), "first file");
    EXPECT_EQ(contentsOf(u"levels/two.lev"), std::string(3000, 'L'));
    EXPECT_FALSE(files.exists(u"config.cfg"));
  }
  const Bytes compressed = readBytes("z.dat/pack.dat.z");
  EXPECT_LT(compressed.size(), plain.size());
}

TEST_F(FileManagerTest, CreationModeWithFullPathsAndLongNames) {
  writeText("x.txt", "x");
  {
    FileManager files(true, false);
    files.useWad(fromUtf8(folder() + "/sub/full.dat"));
    contentsOf(u"x.txt");
  }
  EXPECT_TRUE(fs::exists("full.dat")) << "a full path goes to the working folder under its last part";
  EXPECT_TRUE(fs::exists("z.dat/full.dat.z"));

  // The name field has 80 bytes and the length must be below that, so 79 is the longest name that
  // can be saved.
  const std::string longName(80, 'n');
  writeText(longName, "long");
  // The manager lives inside the statement, so its destructor, which saves and fails, runs in the
  // child.
  EXPECT_EXIT(
      {
        FileManager files(true, false);
        files.useWad(u"long.dat");
        contentsOf(fromUtf8(longName));
      },
      testing::ExitedWithCode(255),
      "Statement: i->second.filename.length\\(\\)<WADDISKENTRY_FILENAME_BYTESIZE\n Function: FileManager::saveSubWad");
  // An archive cannot be created and used by the same manager.
  EXPECT_EXIT(FileManager(true, true), testing::ExitedWithCode(255), "Statement: !bUseWad");
}

} // namespace

}  // namespace FileManagerTest
