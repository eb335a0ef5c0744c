/*
 * Builds archives with the wadpack program, with writeArchive or byte by byte, then reads them
 * through FileManager and WadDirectory. An archive starts with version 2 and an entry count,
 * followed by 92-byte records (80 bytes of name, then offset, plain size and stored size) and the
 * data, which the packer aligns to 8 bytes. A FileManager has to mount the archive with useWad
 * before a MemoryFile can find its entries. useWad ends the program on a damaged archive, so those
 * tests expect an exit, while WadDirectory::read reports damage as a result.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "file/WadDirectory.h"
#include "FileFixture.h"
#include "support/FuzzRun.h"
#include "support/TestUtf.h"

namespace WadTest {

namespace fs = std::filesystem;

namespace {

class Wad : public FileTest {
 protected:
  // Gives the exit code of the program, or -1 when it did not exit normally. Its output goes to
  // wadpack.out and wadpack.err in the current folder, where the next call overwrites it.
  static int wadpack(const std::string& arguments) {
    const std::string command = std::string(WADPACK_PATH) + " " + arguments + " 2>wadpack.err >wadpack.out";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static Bytes contentsOf(const UString& name) {
    MemoryFile file(name, 0);
    return Bytes(file.block.data, file.block.data + file.block.size);
  }
};

TEST_F(Wad, PackedFolderHasTheLayoutAndReadsBack) {
  const Bytes a = bytesOf("hello"), b = noise(1001, 1), c(3000, 'z');
  writeBytes("src/a.txt", a);
  writeBytes("src/levels/water.lev", b);
  writeBytes("src/gfx/c.tga", c);
  ASSERT_EQ(wadpack("pack out.dat src"), 0) << readText("wadpack.err");

  const Bytes archive = readBytes("out.dat");
  EXPECT_EQ(u32At(archive, 0), 2u);
  ASSERT_EQ(u32At(archive, 4), 3u);
  // The directory ends at 8 + 3 x 92 = 284; the data begins at 288 after 4 zero bytes.
  EXPECT_EQ(u32At(archive, 8 + 80), 288u);
  EXPECT_EQ(Bytes(archive.begin() + 284, archive.begin() + 288), Bytes(4, 0));
  const std::vector<std::pair<UString, Bytes>> expected = {{u"a.txt", a}, {u"gfx/c.tga", c}, {u"levels/water.lev", b}};
  uint32_t end = 284;
  for (size_t k = 0; k < 3; ++k) {
    const size_t record = 8 + 92 * k;
    uint8_t field[80];
    std::copy(archive.begin() + record, archive.begin() + record + 80, field);
    EXPECT_GE(field[0], 0x80) << "names are scrambled";
    EXPECT_EQ(WadDirectory::decodeName(field), expected[k].first);
    const uint32_t offset = u32At(archive, record + 80);
    EXPECT_EQ(offset % 8, 0u);
    // With end 284 the gap is 4 and a.txt starts at 288. Its 5 bytes end at 293, the gap is 3 and
    // gfx/c.tga starts at 296. That ends at 3296, a multiple of 8, where the outer % 8 turns a gap
    // of 8 into 0.
    EXPECT_EQ(offset - end, (8 - end % 8) % 8) << "only the alignment lies between entries";
    EXPECT_EQ(Bytes(archive.begin() + end, archive.begin() + offset), Bytes(offset - end, 0));
    EXPECT_EQ(u32At(archive, record + 84), expected[k].second.size());
    EXPECT_EQ(u32At(archive, record + 88), expected[k].second.size()) << "stored plain";
    EXPECT_EQ(Bytes(archive.begin() + offset, archive.begin() + offset + expected[k].second.size()),
              expected[k].second);
    end = offset + uint32_t(expected[k].second.size());
  }
  EXPECT_EQ(archive.size(), end) << "nothing follows the last entry";

  FileManager files;
  files.useWad(u"out.dat");
  for (const auto& [name, bytes] : expected) EXPECT_EQ(contentsOf(name), bytes) << toUtf8(name);

  ASSERT_EQ(wadpack("pack out.dat src"), 0);
  EXPECT_EQ(readBytes("out.dat"), archive) << "the same files give the same archive";
}

TEST_F(Wad, CompressedPackListAndExtract) {
  const Bytes plain = noise(2000, 3), squeezable(5000, 'q');
  writeBytes("disk/one.bin", plain);
  writeBytes("disk/two.bin", squeezable);
  // A line gives the name in the archive, a tab and the path on disk; CR LF and LF both end it.
  writeText("files.txt", "./levels/water.lev\tdisk/one.bin\r\ngfx/two.tga\tdisk/two.bin\n");
  ASSERT_EQ(wadpack("pack --compress out.dat --list files.txt"), 0) << readText("wadpack.err");

  const Bytes archive = readBytes("out.dat");
  EXPECT_EQ(u32At(archive, 8 + 88), 2000u) << "noise does not shrink and stays plain";
  EXPECT_LT(u32At(archive, 8 + 92 + 88), 100u) << "repetition is stored compressed";
  EXPECT_EQ(u32At(archive, 8 + 92 + 84), 5000u);

  {
    FileManager files;
    files.useWad(u"out.dat");
    EXPECT_EQ(contentsOf(u"./levels/water.lev"), plain);
    EXPECT_EQ(contentsOf(u"gfx/two.tga"), squeezable);
    EXPECT_FALSE(files.exists(u"levels/water.lev")) << "names are kept exactly";
  }

  ASSERT_EQ(wadpack("list out.dat"), 0);
  const std::string listing = readText("wadpack.out");
  EXPECT_NE(listing.find("COMPRESSED gfx/two.tga"), std::string::npos) << listing;
  EXPECT_NE(listing.find("OK ./levels/water.lev"), std::string::npos) << listing;

  ASSERT_EQ(wadpack("extract out.dat back"), 0) << readText("wadpack.err");
  EXPECT_EQ(readBytes("back/levels/water.lev"), plain);
  EXPECT_EQ(readBytes("back/gfx/two.tga"), squeezable);

  // Exit code 2 stands for a wrong command line, 1 for work that failed.
  EXPECT_EQ(wadpack("pack"), 2);
  EXPECT_EQ(wadpack("list missing.dat"), 1);
  writeText("bad.txt", "no tab here\n");
  EXPECT_EQ(wadpack("pack x.dat --list bad.txt"), 1);
  EXPECT_FALSE(fs::exists("x.dat"));
}

TEST_F(Wad, ExtractRefusesNamesOutsideTheFolder) {
  writeArchive("evil.dat", {{u"../escape.txt", bytesOf("x")}});
  EXPECT_EQ(wadpack("extract evil.dat out"), 1);
  EXPECT_FALSE(fs::exists("escape.txt"));
}

TEST_F(Wad, CompressionMustSaveMoreThanFivePercent) {
  // The saving must exceed 5 percent: 950 of 1000 is exactly 5 and refused, 949 is enough.
  // Contents of length 0 stay plain, since nothing can be smaller.
  EXPECT_FALSE(WadWriter::keepCompressed(1000, 950));
  EXPECT_TRUE(WadWriter::keepCompressed(1000, 949));
  EXPECT_FALSE(WadWriter::keepCompressed(0, 8));

  // Contents whose level-9 zlib form lies just above and just below 95 %:
  // noise followed by a run of zeros, the run grown until the form shrinks enough.
  auto contentsWithRun = [](size_t run) {
    Bytes b = noise(1000 - run, 9);
    b.resize(1000, 0);
    return b;
  };
  // compress2 reads the buffer size from length and replaces it with the compressed size. The
  // level must be the writer's, or the lengths compared with storedSize below could differ.
  auto compressedLength = [](const Bytes& b) {
    uLongf length = compressBound(uLong(b.size()));
    Bytes out(length);
    compress2(out.data(), &length, b.data(), uLong(b.size()), Z_BEST_COMPRESSION);
    return uint32_t(length);
  };
  // The first loop skips ahead while one more zero would already be kept, and the second grows the
  // run until its form is kept. The asserts then check that run lands below 950 and run - 1 does
  // not.
  size_t run = 0;
  while (WadWriter::keepCompressed(1000, compressedLength(contentsWithRun(run + 1)))) ++run;
  while (!WadWriter::keepCompressed(1000, compressedLength(contentsWithRun(run)))) ++run;
  const Bytes over = contentsWithRun(run), under = contentsWithRun(run - 1);
  ASSERT_LT(compressedLength(over), 950u);
  ASSERT_GE(compressedLength(under), 950u);

  writeArchive("edge.dat", {{u"over", over}, {u"under", under}}, true);
  WadDirectory directory;
  File in(u"edge.dat", File::MODE_READ);
  ASSERT_EQ(directory.read(in, in.size, u"edge.dat"), WadDirectory::Result::Ok);
  ASSERT_EQ(directory.entries.size(), 2u);
  EXPECT_EQ(directory.entries[0].storedSize, compressedLength(over)) << "saves more than 5 %";
  EXPECT_EQ(directory.entries[1].storedSize, 1000u) << "saves 5 % or less: plain";
  FileManager files;
  files.useWad(u"edge.dat");
  EXPECT_EQ(contentsOf(u"over"), over);
  EXPECT_EQ(contentsOf(u"under"), under);
}

TEST_F(Wad, WrongVersionIsFatal) {
  for (uint32_t version : {1u, 3u}) {
    Bytes archive;
    putU32(archive, version);
    putU32(archive, 0);
    writeBytes("v.dat", archive);
    FileManager files;
    EXPECT_EXIT(files.useWad(u"v.dat"), testing::ExitedWithCode(255),
                "Error: Assertion failed.\n Statement: wadVersion==WAD_VERSION\n Function: FileManager::useWad\\(\\)");
  }
}

TEST_F(Wad, EmptyArchiveAddsOnlyItself) {
  writeArchive("empty.dat", {});
  EXPECT_EQ(readBytes("empty.dat"), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
  FileManager files;
  files.useWad(u"empty.dat");
  EXPECT_EQ(files.wadEntries.size(), 1u);
  EXPECT_TRUE(files.existsWad(u"empty.dat"));
}

TEST_F(Wad, FirstMountedArchiveWinsAName) {
  // Entries already known are not replaced, neither by a later archive nor by a later record of
  // the same one.
  writeArchive("first.dat", {{u"shared", bytesOf("from first")}, {u"dup", bytesOf("1st")}, {u"dup", bytesOf("2nd")}});
  writeArchive("second.dat", {{u"shared", bytesOf("from second")}, {u"own", bytesOf("only second")}});
  FileManager files;
  files.useWad(u"first.dat");
  files.useWad(u"second.dat");
  EXPECT_EQ(contentsOf(u"shared"), bytesOf("from first"));
  EXPECT_EQ(contentsOf(u"own"), bytesOf("only second"));
  EXPECT_EQ(contentsOf(u"dup"), bytesOf("1st")) << "within one archive the first of two names wins";
  EXPECT_EQ(files.wadEntries.at(u"shared").wadName, u"first.dat");
}

TEST_F(Wad, NameFieldsPlainScrambledAndFull) {
  Bytes archive;
  putU32(archive, 2);
  putU32(archive, 2);
  // The directory ends at 8 + 2 x 92 = 192. Both records name the same single byte at 200, the
  // last of 201, so the reader accepts entries that overlap and a gap before the data.
  putRecord(archive, bytesOf("plain.txt"), 200, 1, 1);
  putRecord(archive, Bytes(80, 'n'), 200, 1, 1);
  archive.resize(201, 'x');
  writeBytes("names.dat", archive);
  FileManager files;
  files.useWad(u"names.dat");
  EXPECT_TRUE(files.existsWad(u"plain.txt")) << "a field below 0x80 is plain text";
  EXPECT_TRUE(files.existsWad(UString(80, u'n'))) << "a field without zero byte is an 80-byte name";

  uint8_t field[80];
  uint32_t seed = 1;
  WadDirectory::encodeName(field, u"gfx/x.tga", seed);
  EXPECT_EQ(field[0], uint8_t('g' ^ WadDirectory::kScrambleByte));
  EXPECT_EQ(WadDirectory::decodeName(field), u"gfx/x.tga");
}

TEST_F(Wad, NameLengthLimits) {
  // An 80-byte field keeps one byte for the closing zero when written, so 79 is the limit. It
  // counts UTF-8 bytes: 40 times U+00E9 makes 80.
  EXPECT_EQ(WadDirectory::checkName(UString(79, u'a')), WadDirectory::NameProblem::None);
  EXPECT_EQ(WadDirectory::checkName(UString(80, u'a')), WadDirectory::NameProblem::TooLong);
  EXPECT_EQ(WadDirectory::checkName(UString(40, u'\u00e9')), WadDirectory::NameProblem::TooLong);
  // The scramble byte has its top bit set, as names that begin with ASCII come out at 0x80 or
  // above. A first byte of C3 would lose that bit and be read as plain text, so the first letter
  // has to be ASCII while later ones need not be.
  EXPECT_EQ(WadDirectory::checkName(u"\u00e9t\u00e9"), WadDirectory::NameProblem::NotAscii);
  EXPECT_EQ(WadDirectory::checkName(u"caf\u00e9"), WadDirectory::NameProblem::None);

  writeArchive("long.dat", {{UString(79, u'a'), bytesOf("ok")}, {u"caf\u00e9", bytesOf("utf")}});
  FileManager files;
  files.useWad(u"long.dat");
  EXPECT_EQ(contentsOf(UString(79, u'a')), bytesOf("ok"));
  EXPECT_EQ(contentsOf(u"caf\u00e9"), bytesOf("utf"));

  std::vector<WadEntry> entries(1);
  entries[0].filename = UString(80, u'a');
  EXPECT_NE(WadWriter().writeArchive(u"toolong.dat", entries), u"");
  EXPECT_FALSE(fs::exists("toolong.dat"));
}

TEST_F(Wad, EntriesPastTheEndAreRejectedAtMounting) {
  writeArchive("good.dat", {{u"a", bytesOf("aaaa")}, {u"b", noise(100, 2)}});
  const Bytes good = readBytes("good.dat");
  writeBytes("cut.dat", Bytes(good.begin(), good.end() - 1));
  FileManager files;
  EXPECT_EXIT(files.useWad(u"cut.dat"), testing::ExitedWithCode(255), "Damaged file cut.dat \\(entry b runs past");

  Bytes manyEntries = good;
  // Byte 4 is the low byte of the count: 200 records would need 8 + 200 x 92 = 18408 bytes.
  manyEntries[4] = 200;
  writeBytes("count.dat", manyEntries);
  EXPECT_EXIT(files.useWad(u"count.dat"), testing::ExitedWithCode(255), "Damaged file count.dat \\(directory");

  Bytes huge;
  putU32(huge, 2);
  putU32(huge, 1);
  // In 32 bits 0xFFFFFFF8 + 16 wraps round to 8 and would seem to lie inside the file, so the
  // reader must compare without that overflow.
  putRecord(huge, bytesOf("big"), 0xFFFFFFF8u, 16, 16);
  writeBytes("offset.dat", huge);
  EXPECT_EXIT(files.useWad(u"offset.dat"), testing::ExitedWithCode(255), "Damaged file offset.dat");

  writeBytes("short.dat", Bytes{2, 0});
  EXPECT_EXIT(files.useWad(u"short.dat"), testing::ExitedWithCode(255), "Damaged file short.dat");
}

using WadFuzz = Wad;

TEST_F(WadFuzz, RandomAndTruncatedArchivesNeverCrashTheReader) {
  writeArchive("good.dat", {{u"one", noise(300, 4)}, {u"two", Bytes(900, 7)}, {u"three", bytesOf("3")}}, true);
  const Bytes good = readBytes("good.dat");
  const FuzzRun fuzz(99, 400);
  std::mt19937 random(fuzz.seed());
  // Tells whether the directory was accepted, and for an accepted one checks that its entries end
  // inside the file. The sum is made in 64 bits so that the test cannot wrap round itself.
  auto check = [](const Bytes& bytes) {
    writeBytes("fuzz.dat", bytes);
    File in(u"fuzz.dat", File::MODE_READ);
    WadDirectory directory;
    if (directory.read(in, in.size, u"fuzz.dat") != WadDirectory::Result::Ok) return false;
    for (const WadEntry& e : directory.entries) EXPECT_LE(uint64_t(e.offset) + e.storedSize, bytes.size());
    return true;
  };
  // Any cut must fail because the last entry ends at the last byte of the archive.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(check(Bytes(good.begin(), good.begin() + length))) << "cut to " << length;
  EXPECT_TRUE(check(good));
  for (int round = 0; round < fuzz.rounds(); ++round) {
    Bytes bytes = round % 2 ? noise(random() % 400, uint32_t(random())) : good;
    if (round % 2 == 0)
      for (int k = 0; k < 3; ++k) bytes[random() % bytes.size()] = uint8_t(random());
    else if (bytes.size() >= 8) {
      // Noise would nearly always fail on the version. Setting version 2 and a count of 0 to 4
      // takes it on to the records; four need 8 + 4 x 92 = 376 bytes, and the noise reaches 399.
      bytes[0] = 2, bytes[1] = bytes[2] = bytes[3] = 0;
      bytes[4] = uint8_t(random() % 5), bytes[5] = bytes[6] = bytes[7] = 0;
    }
    // Either verdict is allowed here; what counts is the bounds check inside and that the reader
    // returns.
    check(bytes);
  }
}

} // namespace

}  // namespace WadTest
