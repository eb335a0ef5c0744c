#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/DataBuffer.h"
#include "file/FileManager.h"
#include "file/MemoryIniFile.h"
#include "FileFixture.h"
#include "support/TestUtf.h"

namespace MemoryIniFileTest {

namespace fs = std::filesystem;

namespace {

using Tables = std::map<UString, std::map<UString, UString>>;

MemoryIniFile parsed(const std::string& bytes) {
  DataBuffer buffer;
  buffer.allocate(uint32_t(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer.data);
  return MemoryIniFile(buffer);
}

Tables tablesOf(const MemoryIniFile& ini) {
  Tables out;
  for (const auto& [name, section] : ini.sections)
    for (const auto& [key, value] : section) out[name][key] = value;
  return out;
}

TEST(MemoryIniFileParse, TableOfCases) {
  const struct {
    const char* what;
    std::string bytes;
    Tables expected;
  } cases[] = {
      {"nothing", "", {}},
      {"only the mark", "\xEF\xBB\xBF", {}},
      {"CR LF", "[Qel]\r\ndebugLevel=2\r\n", {{u"Qel", {{u"debugLevel", u"2"}}}}},
      {"LF", "[Qel]\ndebugLevel=2", {{u"Qel", {{u"debugLevel", u"2"}}}}},
      {"blanks at the ends", " \t[Qel] \r\n\t debugLevel=2\t \n", {{u"Qel", {{u"debugLevel", u"2"}}}}},
      {"blanks around the sign stay", "[Qel]\ndebugLevel = 2\n", {{u"Qel", {{u"debugLevel ", u" 2"}}}}},
      {"spaces inside keys", "[A]\nmy key=my value\n", {{u"A", {{u"my key", u"my value"}}}}},
      {"further signs in the value", "[S]\nk=a=b\n", {{u"S", {{u"k", u"a=b"}}}}},
      {"first duplicate wins", "[S]\nk=1\nk=2\n[T]\n[S]\nk=3\nj=4\n", {{u"S", {{u"k", u"1"}, {u"j", u"4"}}}}},
      {"any brackets", "xyz\nk=v\n", {{u"y", {{u"k", u"v"}}}}},
      {"short section lines", "[]\na=1\nx\nb=2\n", {{u"", {{u"a", u"1"}, {u"b", u"2"}}}}},
      {"keys before a section", "k=v\n[S]\n", {{u"", {{u"k", u"v"}}}}},
      {"no comments", "; note\n#k=v\n", {{u" not", {{u"#k", u"v"}}}}},
      {"case matters", "[s]\nK=1\n[S]\nk=2\n", {{u"s", {{u"K", u"1"}}}, {u"S", {{u"k", u"2"}}}}},
      {"empty value", "[S]\nk=\n", {{u"S", {{u"k", u""}}}}},
      {"UTF-8 text", "\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F""e]\nk=\xC3\xA9\n", {{u"Gr\u00fc\u00dfe", {{u"k", u"\u00e9"}}}}},
      {"UTF-16 behind FF FE, cut at U+0000",
       std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0\0\0x\0=\0y\0", 24),
       {{u"S", {{u"k", u"v"}}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(tablesOf(parsed(c.bytes)), c.expected) << c.what;
}

TEST(MemoryIniFileParse, HasKeyIsExact) {
  const MemoryIniFile ini = parsed("[Qel]\ndebugLevel = 2\n");
  EXPECT_FALSE(ini.hasKey(u"Qel", u"debugLevel"));
  EXPECT_TRUE(ini.hasKey(u"Qel", u"debugLevel "));
  EXPECT_FALSE(ini.hasKey(u"qel", u"debugLevel "));
  EXPECT_FALSE(ini.sections.count(u"qel")) << "asking leaves a missing section missing";
  EXPECT_EQ(ini.getString(u"Qel", u"debugLevel "), u" 2");
}

TEST(MemoryIniFileValues, TypedGettersAndSetters) {
  MemoryIniFile ini = parsed("[V]\ni=12.7\nbad=abc\nneg=-3x\nd=2.5e1\n");
  EXPECT_EQ(ini.getInt(u"V", u"i"), 12);
  EXPECT_EQ(ini.getInt(u"V", u"bad"), 0);
  EXPECT_EQ(ini.getInt(u"V", u"neg"), -3);
  EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"i"), 12.7);
  EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"d"), 25.0);
  EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"bad"), 0.0);

  const struct {
    const char16_t* value;
    bool result;
  } booleans[] = {{u"Yes", true}, {u"Y", true}, {u"Yikes", true}, {u"yes", false},
                  {u"No", false}, {u"1", false}, {u"", false},     {u" Yes", false}};
  for (const auto& b : booleans) {
    ini.setString(u"B", u"k", b.value);
    EXPECT_EQ(ini.getBool(u"B", u"k"), b.result) << toUtf8(b.value);
  }

  ini.setDouble(0.1, u"S", u"d");
  EXPECT_EQ(ini.getString(u"S", u"d"), u"0.10000000");
  ini.setBool(true, u"S", u"b");
  EXPECT_EQ(ini.getString(u"S", u"b"), u"Yes");
  ini.setBool(false, u"S", u"b");
  EXPECT_EQ(ini.getString(u"S", u"b"), u"No");
  ini.setInt(-42, u"S", u"i");
  EXPECT_EQ(ini.getString(u"S", u"i"), u"-42");
  ini.setString(u"S", u"i", u"replaced");
  EXPECT_EQ(ini.getString(u"S", u"i"), u"replaced");
  ini.removeKey(u"S", u"i");
  EXPECT_FALSE(ini.hasKey(u"S", u"i"));
  ini.removeKey(u"S", u"never there");
}

TEST(MemoryIniFileValues, MissingKeyIsFatal) {
  MemoryIniFile ini = parsed("[Graphics]\nditherDepth=15\n");
  EXPECT_EXIT(ini.getInt(u"Graphics", u"hq2x"), testing::ExitedWithCode(255),
              "Error: Key 'hq2x' could not be found in section 'Graphics'.\n"
              " Function: MemoryIniFile::getString\\(\\)\n File: MemoryIniFile.cpp");
}

TEST(MemoryIniFileValues, WriteTheDefaultThenRead) {
  MemoryIniFile ini = parsed("[Qel]\ndebugLevel=3\n");
  auto readInt = [&](const UString& key, int fallback) {
    if (!ini.hasKey(u"Qel", key)) ini.setInt(fallback, u"Qel", key);
    return ini.getInt(u"Qel", key);
  };
  EXPECT_EQ(readInt(u"debugLevel", 0), 3) << "the user's value stays";
  EXPECT_EQ(readInt(u"debugCode", 1), 1);
  EXPECT_EQ(ini.getString(u"Qel", u"debugCode"), u"1") << "the default is now part of the file";
}

using MemoryIniFileSave = FileTest;

TEST_F(MemoryIniFileSave, LayoutWithMarkAndCrLf) {
  FileManager files(false, false);
  MemoryIniFile ini(u"user.cfg");
  EXPECT_TRUE(ini.sections.empty()) << "a missing file gives an empty object";
  ini.setString(u"Qel", u"warning", u"Do not edit");
  ini.setInt(0, u"Qel", u"debugLevel");
  ini.setString(u"", u"loose", u"1");
  EXPECT_FALSE(ini.hasKey(u"Empty", u"nothing"));
  EXPECT_TRUE(ini.section(u"Empty").empty()) << "created empty";
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readText("user.cfg"),
            "\xEF\xBB\xBF"
            "[]\r\nloose=1\r\n\r\n"
            "[Empty]\r\n\r\n"
            "[Qel]\r\ndebugLevel=0\r\nwarning=Do not edit\r\n\r\n");

  MemoryIniFile back(u"user.cfg");
  EXPECT_EQ(tablesOf(back), tablesOf(ini));
}

TEST_F(MemoryIniFileSave, RoundTripThroughTheFile) {
  FileManager files(false, false);
  MemoryIniFile ini(u"round.cfg");
  ini.setString(u"Gr\u00fc\u00dfe", u"key with spaces", u"value = with sign");
  ini.setDouble(-1.25, u"QelAudio", u"volume");
  ini.setBool(true, u"QelAudio", u"bEnabled");
  ASSERT_TRUE(ini.save());
  MemoryIniFile back(u"round.cfg");
  EXPECT_EQ(tablesOf(back), tablesOf(ini));
  EXPECT_DOUBLE_EQ(back.getDouble(u"QelAudio", u"volume"), -1.25);
}

TEST_F(MemoryIniFileSave, LongNamesAndValuesAreWrittenWhole) {
  FileManager files(false, false);
  const struct {
    size_t section, key, value;
  } cases[] = {
      {3, 3, 65534}, {3, 3, 65535}, {3, 3, 65536}, {3, 3, 300000}, {3, 70000, 5}, {70000, 3, 5}, {3, 40000, 40000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.key << " " << c.value);
    // Letters in and beyond the ASCII range, so that the UTF-8 form is longer still.
    auto text = [](size_t n, char16_t first) {
      UString t(n, first);
      for (size_t k = 0; k < n; k += 7) t[k] = u'\u00e9';
      return t;
    };
    MemoryIniFile ini(u"long.cfg");
    ini.sections.clear();
    ini.setString(text(c.section, u'S'), text(c.key, u'k'), text(c.value, u'v'));
    ASSERT_TRUE(ini.save());
    MemoryIniFile back(u"long.cfg");
    EXPECT_EQ(tablesOf(back), tablesOf(ini));
  }
}

TEST_F(MemoryIniFileSave, FailedOrInterruptedSavesKeepTheOldFile) {
  // The save is cut off in a child forked here, so that it writes in this
  // test's folder: a child that ran the test again would write in its own.
  GTEST_FLAG_SET(death_test_style, "fast");
  FileManager files(false, false);
  writeText("user.cfg", "[Qel]\r\ndebugLevel=1\r\n");
  MemoryIniFile ini(u"user.cfg");
  ini.setInt(2, u"Qel", u"debugLevel");

  EXPECT_EXIT(
      {
        File::beforeReplace = [](const UString& temp, const UString&) -> bool {
          // The whole new file is on disk beside the old one when the crash comes.
          if (!fs::exists(toUtf8(temp))) std::_Exit(1);
          std::_Exit(7);
        };
        ini.save();
      },
      testing::ExitedWithCode(7), "");
  EXPECT_EQ(readText("user.cfg"), "[Qel]\r\ndebugLevel=1\r\n");
  int left = 0;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename() != "user.cfg") left += int(fs::remove(entry.path()));
  EXPECT_EQ(left, 1) << "the cut-off save leaves its new file beside the old one";

  File::beforeReplace = [](const UString&, const UString&) { return false; };
  EXPECT_FALSE(ini.save()) << "a save that did not replace the file is not done";
  File::beforeReplace = nullptr;
  EXPECT_EQ(readText("user.cfg"), "[Qel]\r\ndebugLevel=1\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  MemoryIniFile elsewhere(u"no/such/folder/user.cfg");
  EXPECT_FALSE(elsewhere.save());
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readText("user.cfg"), "\xEF\xBB\xBF[Qel]\r\ndebugLevel=2\r\n\r\n");
}

} // namespace

}  // namespace MemoryIniFileTest
