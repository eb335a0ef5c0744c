/*
 * Checks File against a real folder in its read, write and replace modes, then MemoryStream over
 * an owned block, and MemoryFile, which holds a file's bytes in memory and counts them in a global
 * total. Replace mode writes to a second file beside the target and moves it into place on commit,
 * so a save that is dropped or refused leaves the target as it was. MemoryFile opens through
 * FileManager, so its tests build one first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "file/File.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "file/MemoryStream.h"
#include "FileFixture.h"
#include "base/StringUtils.h"
#include "support/TestUtf.h"

namespace StreamTest {

namespace fs = std::filesystem;

namespace {

using FileClass = FileTest;

TEST_F(FileClass, MissingFileIsClosedWithSizeZero) {
  File missing(u"missing.bin", File::MODE_READ);
  EXPECT_FALSE(missing.bOpen);
  EXPECT_EQ(missing.size, 0u);
  char buffer[4];
  EXPECT_EQ(missing.read(buffer, 4), -1);
  EXPECT_EQ(missing.seek(0), -1);
  EXPECT_FALSE(missing.commit());

  File folderAsFile(u".", File::MODE_READ);
  EXPECT_FALSE(folderAsFile.bOpen) << "a folder is not a file";
  File neither(u"x.bin", 0);
  EXPECT_FALSE(neither.bOpen);
  EXPECT_FALSE(fs::exists("x.bin"));
}

TEST_F(FileClass, ReadMeasuresSizeAndStopsAtTheEnd) {
  writeText("data.bin", "0123456789");
  File in(u"data.bin", File::MODE_READ | File::MODE_WRITE);  // reading wins
  ASSERT_TRUE(in.bOpen);
  EXPECT_EQ(in.size, 10u);
  char buffer[16] = {};
  EXPECT_EQ(in.read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(in.seek(7), 7);
  // Three bytes are left from position 7, so the read comes back short instead of failing; the
  // next one gives 0, not the -1 of a closed file.
  EXPECT_EQ(in.read(buffer, 16), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(in.read(buffer, 16), 0);
  EXPECT_EQ(readText("data.bin"), "0123456789") << "reading never truncates";
}

TEST_F(FileClass, WriteModeEmptiesAndWritesLines) {
  writeText("out.txt", "old content that is longer");
  {
    // The inner block closes the file before its bytes are read back. writeLine turns the text
    // into UTF-8, here U+00E9 into C3 A9, and adds CR LF; write adds nothing.
    File out(u"out.txt", File::MODE_WRITE);
    ASSERT_TRUE(out.bOpen);
    EXPECT_EQ(out.size, 0u);
    out.writeLine(u"");
    out.writeLine(u"\u00e9");
    out.write("ab", 2);
  }
  EXPECT_EQ(readBytes("out.txt"), (Bytes{0x0D, 0x0A, 0xC3, 0xA9, 0x0D, 0x0A, 'a', 'b'}));
}

TEST_F(FileClass, ReplaceWritesBesideAndRenamesOnCommit) {
  writeText("cfg.txt", "old");
  {
    File out(u"cfg.txt", File::MODE_REPLACE);
    ASSERT_TRUE(out.bOpen);
    out.write("new", 3);
    EXPECT_EQ(readText("cfg.txt"), "old") << "the path is untouched until the commit";
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(readText("cfg.txt"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";

  {
    File abandoned(u"cfg.txt", File::MODE_REPLACE);
    abandoned.write("lost", 4);
  }
  EXPECT_EQ(readText("cfg.txt"), "new") << "a replacement that is never committed changes nothing";
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // The new file belongs in the target's folder, so a missing folder already fails the opening.
  File noFolder(u"no/such/folder/cfg.txt", File::MODE_REPLACE);
  EXPECT_FALSE(noFolder.bOpen);
  EXPECT_NE(noFolder.errorNumber(), 0);
  EXPECT_FALSE(noFolder.commit());
}

// A save never goes over something the program could not have read: it is
// left as it is, and the save reports its failure.
TEST_F(FileClass, ReplaceLeavesWhatCannotBeReadInPlace) {
  ASSERT_EQ(mkfifo("pipe.cfg", 0600), 0);
  fs::create_symlink("nowhere", "dangling.cfg");
  fs::create_symlink("loop.b", "loop.a");
  fs::create_symlink("loop.a", "loop.b");
  for (const char* name : {"pipe.cfg", "dangling.cfg", "loop.a"}) {
    SCOPED_TRACE(name);
    // symlink_status reports on the link itself, where status would follow it to a missing target
    // or round the loop.
    const fs::file_type before = fs::symlink_status(name).type();
    File out(fromUtf8(name), File::MODE_REPLACE);
    // Opening succeeds because the new text goes to the file beside the target; the refusal comes
    // in commit.
    ASSERT_TRUE(out.bOpen);
    out.write("new", 3);
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(fs::symlink_status(name).type(), before);
  }
  EXPECT_FALSE(fs::exists("nowhere"));
  // The four are the pipe and the three links.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4) << "no temporary file left";
}

TEST(MemoryStream, ReadsNeverLeaveTheBlock) {
  auto block = std::make_unique<uint8_t[]>(10);
  for (int k = 0; k < 10; ++k) block[k] = uint8_t(k);
  MemoryStream stream(10, std::move(block));
  uint8_t out[16];
  EXPECT_EQ(stream.read(out, 4), 4);
  EXPECT_EQ(stream.read(out, 10), 6);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(stream.read(out, 10), 0);
  EXPECT_EQ(stream.seek(2), 2);
  EXPECT_EQ(stream.read(out, 3), 3);
  EXPECT_EQ(Bytes(out, out + 3), (Bytes{2, 3, 4}));
  // Position 50 is accepted in a block of 10. The bytes left come to 10 - 50 = -40, and a read
  // must give 0 for that.
  EXPECT_EQ(stream.seek(50), 50);
  EXPECT_EQ(stream.read(out, 3), 0);
  EXPECT_EQ(stream.seek(-1), -1);
  EXPECT_EQ(stream.read(out, 3), 0);
  EXPECT_EQ(stream.directData(), nullptr);
}

using MemoryFileTest = FileTest;

TEST_F(MemoryFileTest, LoadsFreesAndCountsResidentBytes) {
  FileManager files(false, false);
  writeText("seven.bin", "1234567");
  // The total is global and may already count other files, so the test compares differences.
  const int32_t before = residentMemoryFileBytes;
  {
    MemoryFile empty(u"", 0);
    EXPECT_EQ(empty.block.data, nullptr);
    EXPECT_EQ(residentMemoryFileBytes, before);
  }
  MemoryFile file(u"seven.bin", 0);
  ASSERT_NE(file.block.data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.block.data), file.block.size), "1234567");
  EXPECT_EQ(residentMemoryFileBytes, before + 7);
  const uint8_t* first = file.block.data;
  file.load();
  EXPECT_EQ(file.block.data, first) << "loading a loaded file does nothing";
  EXPECT_EQ(residentMemoryFileBytes, before + 7);
  file.freeData();
  EXPECT_EQ(file.block.data, nullptr);
  EXPECT_EQ(residentMemoryFileBytes, before);
  // The new text also has 7 bytes, so the total returns to the same value while the contents prove
  // a second read from disk.
  writeText("seven.bin", "abcdefg");
  file.load();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.block.data), file.block.size), "abcdefg");
  EXPECT_EQ(residentMemoryFileBytes, before + 7);
}

TEST_F(MemoryFileTest, OnDemandOnlyVerifies) {
  FileManager files(false, false);
  writeText("music.ogg", "OggS");
  MemoryFile later(u"music.ogg", MemoryFile::FLAG_LOAD_ON_DEMAND);
  EXPECT_EQ(later.block.data, nullptr);
  // The file grows from 4 to 13 bytes after construction, so a size of 13 shows that the
  // constructor kept nothing.
  writeText("music.ogg", "OggS and more");
  later.load();
  EXPECT_EQ(later.block.size, 13u) << "nothing was read before load";

  // With the setting off the flag has no effect and the constructor loads at once.
  fileSettings().bLoadOnDemand = false;
  MemoryFile now(u"music.ogg", MemoryFile::FLAG_LOAD_ON_DEMAND);
  EXPECT_NE(now.block.data, nullptr);

  // Even when loading is put off the constructor checks that the file exists, so a missing one
  // ends the program here and not at the first load.
  fileSettings().bLoadOnDemand = true;
  EXPECT_EXIT(MemoryFile(u"gone.ogg", MemoryFile::FLAG_LOAD_ON_DEMAND), testing::ExitedWithCode(255),
              "File gone.ogg verification failed \\(errno 2:No such file or directory, cwd ");
}

TEST_F(MemoryFileTest, MissingFileIsFatal) {
  FileManager files(false, false);
  EXPECT_EXIT(MemoryFile(u"nothing.tga", 0), testing::ExitedWithCode(255),
              "Failed to open file nothing.tga \\(errno 2:No such file or directory, cwd .*\n"
              " Function: FileManager::openDisk\\(\\)\n File: FileManager.cpp");
}

} // namespace

}  // namespace StreamTest
