/*
 * Saves and loads one record as a packed file and damages that file in many ways to see what is
 * refused. The layout is 32 bytes of name, 16 of version, a 16-byte MD5 digest at 48, the record
 * size at 64 and a zlib stream from 68. The digest covers everything from 64 on and is keyed with
 * name and version. Some tests use saveDataFile and loadDataFile in the current folder; others
 * hand PackedBlock bytes with a recomputed digest, to reach the checks behind it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "file/MD5.h"
#include "file/PackedBlock.h"
#include "file/PackedDataFile.h"
#include "FileFixture.h"
#include "support/FuzzRun.h"
#include "support/TestUtf.h"

namespace PackedDataFileTest {

namespace fs = std::filesystem;

namespace {

constexpr char16_t kName[] = u"ZK5.hst";
constexpr char16_t kVersion[] = u"5.00vkr";

class PackedDataFile : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    record = noise(3288, 7);
    for (size_t k = 0; k < record.size(); k += 3) record[k] = 0;  // some room for zlib
  }
  // The size of into is the record size the caller expects, so it must be set before the call; a
  // file holding another size is refused.
  bool load(Bytes& into, const UString& name = kName, const UString& version = kVersion) {
    return loadDataFile(into.data(), uint32_t(into.size()), u".", name, version);
  }
  bool save(const Bytes& from, const UString& name = kName, const UString& version = kVersion) {
    return saveDataFile(from.data(), uint32_t(from.size()), u".", name, version);
  }
  Bytes record;
};

TEST_F(PackedDataFile, RoundTripsWithTheHeaderLayout) {
  ASSERT_TRUE(save(record));
  const Bytes file = readBytes("ZK5.hst");
  ASSERT_GT(file.size(), 68u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "ZK5");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 32)), "5.00vkr");
  EXPECT_EQ(u32At(file, 64), 3288u);
  uint8_t digest[16];
  md5OfBuffer(digest, dataFileKey(u"ZK5.hst5.00vkr"), file.data() + 64, uint32_t(file.size() - 64));
  EXPECT_TRUE(md5Equal(digest, file.data() + 48));
  EXPECT_EQ(file[68], 0x78) << "a zlib stream follows the record size";

  Bytes loaded(record.size(), 0xEE);
  EXPECT_TRUE(load(loaded));
  EXPECT_EQ(loaded, record);
}

TEST_F(PackedDataFile, EveryByteFromTheDigestOnIsChecked) {
  // A tenth of the record: each byte of its file is flipped and loaded once.
  record.resize(record.size() / 10);
  ASSERT_TRUE(save(record));
  const Bytes good = readBytes("ZK5.hst");
  const Bytes untouched(record.size(), 0x5A);
  for (size_t k = 0; k < good.size(); ++k) {
    Bytes bad = good;
    bad[k] ^= 0x01;
    writeBytes("ZK5.hst", bad);
    Bytes loaded = untouched;
    const bool ok = load(loaded);
    // Bytes 0 to 47 hold name and version as text, but the key comes from the arguments of the
    // load, so a change there passes. From 48 on the flip hits either the digest or the bytes it
    // covers, and the two no longer match.
    if (k < 48) {
      EXPECT_TRUE(ok) << "byte " << k << " of the names does not matter";
      EXPECT_EQ(loaded, record);
    } else {
      EXPECT_FALSE(ok) << "byte " << k;
      EXPECT_EQ(loaded, untouched) << "byte " << k;
    }
  }
}

TEST_F(PackedDataFile, RejectedFilesLeaveTheRecordAlone) {
  ASSERT_TRUE(save(record));
  const Bytes untouched(record.size(), 0x5A);
  Bytes loaded = untouched;

  Bytes shorter(record.size() - 1, 0x5A);
  EXPECT_FALSE(load(shorter)) << "another record size";
  EXPECT_EQ(shorter, Bytes(record.size() - 1, 0x5A));
  Bytes longer(record.size() + 1, 0x5A);
  EXPECT_FALSE(load(longer));

  EXPECT_FALSE(load(loaded, u"ZK5.hst", u"5.01")) << "another version";
  // The name field holds just the stem ZK5, the same for both names; the extension counts through
  // the key.
  fs::copy_file("ZK5.hst", "ZK5.pro");
  EXPECT_FALSE(load(loaded, u"ZK5.pro")) << "a file copied under another name";
  EXPECT_EQ(loaded, untouched);

  EXPECT_FALSE(load(loaded, u"missing.hst"));
  const Bytes whole = readBytes("ZK5.pro");
  for (size_t length : {0, 1, 63, 64}) {
    writeBytes("ZK5.hst", Bytes(whole.begin(), whole.begin() + length));
    EXPECT_FALSE(load(loaded)) << length << " bytes";
  }
  EXPECT_EQ(loaded, untouched);

  Bytes oversized = whole;
  // compressBound is zlib's upper limit for the compressed form of 3288 bytes, so the longest file
  // has 68 bytes more than that, and this one exceeds it by a byte.
  oversized.resize(68 + compressBound(3288) + 1, 0);
  writeBytes("ZK5.hst", oversized);
  EXPECT_FALSE(load(loaded)) << "larger than any packed record of this size";
}

TEST_F(PackedDataFile, StoredSizeIsComparedBeforeInflating) {
  // A correctly signed file that claims a record of another size is refused
  // before anything is allocated or inflated.
  PackedBlock block;
  const uint32_t key = dataFileKey(u"ZK5.hst5.00vkr");
  ASSERT_TRUE(block.packDataBlock(record.data(), uint32_t(record.size()), key));
  Bytes file(block.data, block.data + block.size);
  PackedBlock out;
  // out is fresh, so its null data pointer afterwards shows that the refusal came before any
  // allocation.
  EXPECT_FALSE(out.unpackDataBlock(file.data(), uint32_t(file.size()), key, 3287));
  EXPECT_EQ(out.data, nullptr);
  EXPECT_TRUE(out.unpackDataBlock(file.data(), uint32_t(file.size()), key, 3288));
  EXPECT_EQ(Bytes(out.data, out.data + out.size), record);

  // A huge claimed size with a valid digest is refused too.
  file[64] = file[65] = file[66] = file[67] = 0xFF;
  uint8_t digest[16];
  // The size field lies inside the digested range. Without a new digest the change would be
  // refused there and the size comparison would not be reached.
  md5OfBuffer(digest, key, file.data() + 64, uint32_t(file.size() - 64));
  std::memcpy(file.data() + 48, digest, 16);
  EXPECT_FALSE(out.unpackDataBlock(file.data(), uint32_t(file.size()), key, 3288));
}

TEST_F(PackedDataFile, SizeZeroAndFailedSaves) {
  // A record of no bytes cannot be saved and leaves no file, while loading none succeeds with a
  // null target and a missing file.
  EXPECT_FALSE(saveDataFile(record.data(), 0, u".", kName, kVersion));
  EXPECT_FALSE(fs::exists("ZK5.hst"));
  EXPECT_TRUE(loadDataFile(nullptr, 0, u".", u"missing", kVersion));

  EXPECT_FALSE(saveDataFile(record.data(), uint32_t(record.size()), u"./no/such/folder", kName, kVersion));

  ASSERT_TRUE(save(record));
  const Bytes before = readBytes("ZK5.hst");
  // The hook is static and shared by all File objects, so it has to be cleared below or it would
  // stop the saves of later tests. Returning false gives up the save just before the new file
  // takes the old one's place.
  File::beforeReplace = [](const UString&, const UString&) { return false; };
  Bytes changed = record;
  changed[0] ^= 0xFF;
  EXPECT_FALSE(save(changed)) << "a save that never replaced the file is not done";
  File::beforeReplace = nullptr;
  EXPECT_EQ(readBytes("ZK5.hst"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(PackedDataFile, InterruptedSaveKeepsTheOldFile) {
  // The save is cut off in a child forked here, so that it writes in this
  // test's folder: a child that ran the test again would write in its own.
  GTEST_FLAG_SET(death_test_style, "fast");
  ASSERT_TRUE(save(record));
  const Bytes before = readBytes("ZK5.hst");
  // The hook and the changed record are set in the child alone, so nothing has to be reset here.
  // Exit code 7 proves that the save got as far as the hook, and _Exit runs no destructors, so the
  // new file is not tidied away.
  EXPECT_EXIT(
      {
        File::beforeReplace = [](const UString&, const UString&) -> bool { std::_Exit(7); };
        Bytes changed = record;
        changed[1] ^= 0xFF;
        save(changed);
      },
      testing::ExitedWithCode(7), "");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
      << "the cut-off save leaves its whole new file beside the old one";
  EXPECT_EQ(readBytes("ZK5.hst"), before);
  Bytes loaded(record.size());
  EXPECT_TRUE(load(loaded));
  EXPECT_EQ(loaded, record);
}

using PackedDataFileFuzz = PackedDataFile;

TEST_F(PackedDataFileFuzz, RandomAndTruncatedBytesNeverCrash) {
  PackedBlock block;
  const uint32_t key = dataFileKey(u"ZK5.hst5.00vkr");
  ASSERT_TRUE(block.packDataBlock(record.data(), uint32_t(record.size()), key));
  const Bytes good(block.data, block.data + block.size);
  const FuzzRun fuzz(12345, 300);
  std::mt19937 random(fuzz.seed());
  PackedBlock out;
  for (size_t length = 0; length < good.size(); length += 1 + length / 8)
    EXPECT_FALSE(out.unpackDataBlock(good.data(), uint32_t(length), key, 3288)) << length;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    Bytes bytes = noise(random() % 600, uint32_t(random()));
    EXPECT_FALSE(out.unpackDataBlock(bytes.data(), uint32_t(bytes.size()), key, 3288));
    // A damaged stream behind a header that does match.
    Bytes signed_ = good;
    // Positions start at 68, so the size field stays 3288, and the XOR value is 1 to 255, so a
    // single flip does change its byte.
    for (int flips = 0; flips < 4; ++flips)
      signed_[68 + random() % (signed_.size() - 68)] ^= uint8_t(1 + random() % 255);
    uint8_t digest[16];
    md5OfBuffer(digest, key, signed_.data() + 64, uint32_t(signed_.size() - 64));
    std::memcpy(signed_.data() + 48, digest, 16);
    // Either verdict is allowed, since flips on the same byte can cancel out; an accepted stream
    // must still give the full size.
    if (out.unpackDataBlock(signed_.data(), uint32_t(signed_.size()), key, 3288)) {
      EXPECT_EQ(out.size, 3288u);
    }
  }
}

} // namespace

}  // namespace PackedDataFileTest
