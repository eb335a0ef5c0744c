// The table generator's build check: the checked-in table passes against its
// TSV and rules, and a TSV that breaks one of the table's rules, or a table
// that differs, fails it with the line (and the key) that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plat/Process.h"
#include "support/TempFolder.h"

namespace LanguageGeneratorTest {

namespace {

// The generator runs as a child process with --check and is judged by its exit status and error
// output. Inputs with defects come from the checked-in TSV: it is read, split into lines, edited
// and written to a temporary folder, so the source tree is only read. Element i of the split TSV
// holds index i and is line i + 1 of the file, which is why an expected line number is one above
// the edited element. The later tests break the texts and the rules file in the same way.
const std::string kTsv = std::string(ZK5_SOURCE_ROOT) + "/data/lang_en.tsv";
const std::string kRules = std::string(ZK5_SOURCE_ROOT) + "/data/lang_rules.tsv";
const std::string kTable = std::string(ZK5_SOURCE_ROOT) + "/project_qel/src/language/LanguageTable.cpp";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the line counts asserted below would catch.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces an existing file. The temporary stream is destroyed at the end of the statement, so the
// bytes are flushed and the file closed before the generator opens it.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A final newline adds no empty element: "a\nb\n" gives two lines. The same split counts the
// messages in the error output.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends every line with a newline, the last one too.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The table comes before the rules here so that the rules can default to the checked-in ones; the
// command line takes them the other way round.
plat::ProcessResult check(const std::string& tsv, const std::string& table, const std::string& rules = kRules) {
  return plat::runProcess(LANGGEN_PATH, {"--check", tsv, rules, table}, {});
}

// The line of a TSV with the text replaced; the text is in the TSV's escaped form.
std::string withText(const std::string& line, const std::string& text) {
  // Keeps everything up to and including the last tab, so index and key name survive:
  // "1080\tLIVES\tx" with an empty text becomes "1080\tLIVES\t", still three fields.
  return line.substr(0, line.rfind('\t') + 1) + text;
}

TEST(LanguageGenerator, TheCheckedInTableIsTheTsvsAndAnyOtherTableFails) {
  const plat::ProcessResult ok = check(kTsv, kTable);
  ASSERT_TRUE(ok.exited);
  EXPECT_EQ(ok.exitStatus, 0) << ok.errorOutput;

  TempFolder folder;
  std::string table = readFile(kTable);
  // 15 is the 13 characters of the text plus its two quotes, and the replacement is just as long.
  // If the text were not in the table, find would give npos and replace would throw, so the test
  // cannot pass on an unchanged table.
  table.replace(table.find("\"Are you sure?\""), 15, "\"Are you sure!\"");
  writeFile(folder.path() + "/table.cpp", table);
  const plat::ProcessResult changed = check(kTsv, folder.path() + "/table.cpp");
  EXPECT_EQ(changed.exitStatus, 1);
  EXPECT_NE(changed.errorOutput.find("is not the table of"), std::string::npos) << changed.errorOutput;
}

TEST(LanguageGenerator, ATsvThatBreaksARuleFailsAtItsLine) {
  const std::vector<std::string> lines = linesOf(readFile(kTsv));
  // Indices run from 0 to 1650. The edits below address lines by position, so another count would
  // make them hit the wrong rows.
  ASSERT_EQ(lines.size(), 1651u);
  const struct {
    const char* what;
    int line;  // from 1; the line that the defect is reported on
    // The lambdas capture nothing and so convert to a plain function pointer. They take the lines
    // by value, so each case starts from the unedited TSV.
    std::vector<std::string> (*edit)(std::vector<std::string>);
  } cases[] = {
      {"two lines swapped", 101,
       [](std::vector<std::string> l) { std::swap(l[100], l[101]); return l; }},
      {"the last index missing", 1650,
       [](std::vector<std::string> l) { l.pop_back(); return l; }},
      {"an index too many", 1652,
       [](std::vector<std::string> l) { l.push_back("1651\tEXTRA\t"); return l; }},
      {"two fields only", 3,
       [](std::vector<std::string> l) { l[2] = "2\tLANGUAGEISOCODE"; return l; }},
      {"a name twice", 446,
       [](std::vector<std::string> l) { l[445] = "445\tYES\tNo"; return l; }},
      {"a name in lower case", 447,
       [](std::vector<std::string> l) { l[446] = "446\tOk\tOK"; return l; }},
      {"a name of 43 characters", 1000,
       [](std::vector<std::string> l) { l[999] = "999\t" + std::string(43, 'A') + "\t"; return l; }},
      {"a text for an index without a key", 464,
       [](std::vector<std::string> l) { l[463] = "463\t\tstray"; return l; }},
      {"a backslash that is no escape", 57,
       [](std::vector<std::string> l) { l[56] = "56\tDIK_BACKSLASH\t\\"; return l; }},
      {"a byte outside ASCII", 2,
       [](std::vector<std::string> l) { l[1] = "1\tLANGUAGENAME\tEngl\xC3\xA4sh"; return l; }},
      {"half a surrogate pair", 1081,
       [](std::vector<std::string> l) { l[1080] = "1080\tLIVES\t\\uD83DLives"; return l; }},
      {"a colour mark in upper case", 1238,
       [](std::vector<std::string> l) { l[1237] = "1237\tCUTSCENEINTRO1X1\t\\u001E{FFFF00}Earth"; return l; }},
      {"a colour mark cut short", 1239,
       [](std::vector<std::string> l) { l[1238] = "1238\tCUTSCENEINTRO1X2\tNow\\u001E{ffff"; return l; }},
      {"a per-cent sign in the first keys", 444,
       [](std::vector<std::string> l) { l[443] = "443\tCONFIRM\t100% sure?"; return l; }},
      {"a line break in the first keys", 203,
       [](std::vector<std::string> l) { l[202] = "202\tCOUNTRYNONE\tnot|specified"; return l; }},
      {"a keyboard key not named DIK_", 16,
       [](std::vector<std::string> l) { l[15] = "15\tKEY_1\t1"; return l; }},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const std::string path = folder.path() + "/broken.tsv";
    writeFile(path, joined(c.edit(lines)));
    const plat::ProcessResult result = check(path, kTable);
    EXPECT_TRUE(result.exited) << c.what;
    EXPECT_EQ(result.exitStatus, 1) << c.what;
    EXPECT_NE(result.errorOutput.find("line " + std::to_string(c.line) + ":"), std::string::npos)
        << c.what << ": " << result.errorOutput;
  }

  // Marks, breaks and plain per-cent signs are allowed from key 455 on, and any character as an escape.
  std::vector<std::string> fine = lines;
  fine[500] = "500\tVSYNC\t\\u001E{ffff00}Earth\\u001E{000001}|100% \\u00E1\\uD83D\\uDE00";
  writeFile(folder.path() + "/fine.tsv", joined(fine));
  const plat::ProcessResult result = check(folder.path() + "/fine.tsv", kTable);
  // The status is 1 here as well, but only because the edited text is not in the checked-in table.
  // The message below shows that the TSV passed its own rules and reached the comparison.
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.errorOutput.find("is not the table of"), std::string::npos) << result.errorOutput;
}

// Every broken row is reported, each with its key; the rest of the table is
// the checked-in one.
TEST(LanguageGenerator, BrokenTextsFailTheRulesEachNamingItsKey) {
  const std::vector<std::string> lines = linesOf(readFile(kTsv));
  ASSERT_EQ(lines.size(), 1651u);
  const struct {
    int index;
    const char* key;
    std::string text;
    // Part of the expected message. Where specifiers or breaks are counted, what the text has
    // comes first and what the rules ask for second.
    const char* problem;
  } cases[] = {
      {1237, "CUTSCENEINTRO1X1", "Ah, the \\u001E{ffff0}Milky Way\\u001E{000001}...", "colour mark"},
      {1238, "CUTSCENEINTRO1X2", "Our \\u001E{ffff0F}Solar System\\u001E{000001}...", "colour mark"},
      {1256, "CUTSCENEINTRO2X14", "Yes, \\u001E{ffff00NOW!\\u001E{000001}", "colour mark"},
      {1239, "CUTSCENEINTRO1X3", "Here %s!", "per-cent sign"},
      {1275, "CUTSCENEFORTUNETELLERJOURNEY4", "Plus, look at all these feathers! There's millions of them!",
       "0 line breaks, not 1"},
      {1569, "TIPOVERHEAT", "Tip: Automatic fire overheats faster|than firing|each shot manually.",
       "2 line breaks, not 1"},
      {1445, "CHAPTERX", "Chapter", "specifiers are none, not %d"},
      {1565, "TIPFIRE", "Press %s or %d to open fire.", "specifiers are %s %d, not %s %s"},
      {746, "UNLOCKED", "Unlocked: %d/%d/%d", "specifiers are %d %d %d, not %d %d"},
      {754, "UNLOCKABLEPROGRESSINDICATORHINT", "Shows %damage done", "per-cent sign"},
      {700, "FLYMISSIONTITLE", "Fly|Mission", "keys 690 to 1079"},
      {1080, "LIVES", "", "an empty text"},
  };
  std::vector<std::string> broken = lines;
  // Only the text field changes, so index and name stay valid and the failure must come from the
  // text. All cases go into one file, so the generator has to carry on after the first broken row.
  for (const auto& c : cases) broken[size_t(c.index)] = withText(lines[size_t(c.index)], c.text);
  TempFolder folder;
  writeFile(folder.path() + "/broken.tsv", joined(broken));
  const plat::ProcessResult result = check(folder.path() + "/broken.tsv", kTable);
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  for (const auto& c : cases) {
    const std::string start = "langgen: line " + std::to_string(c.index + 1) + ": " + c.key + ": ";
    const size_t at = result.errorOutput.find(start);
    ASSERT_NE(at, std::string::npos) << c.key << ": " << result.errorOutput;
    // Cut down to this one message, so that another row's problem text cannot satisfy the check.
    const std::string line = result.errorOutput.substr(at, result.errorOutput.find('\n', at) - at);
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
  }
  // One line per broken row, none for the others.
  EXPECT_EQ(linesOf(result.errorOutput).size(), std::size(cases)) << result.errorOutput;

  // A text that is never formatted shows "%%" as it stands, two signs: it fails.
  std::vector<std::string> literal = lines;
  literal[1330] = withText(lines[1330], "...except unfathomable oceans|make up 98%% of the planet.");
  writeFile(folder.path() + "/literal.tsv", joined(literal));
  const plat::ProcessResult doubled = check(folder.path() + "/literal.tsv", kTable);
  EXPECT_NE(doubled.errorOutput.find("CUTSCENEPLANETWATERARRIVE3: a per-cent sign"), std::string::npos)
      << doubled.errorOutput;
}

TEST(LanguageGenerator, RulesThatNameNoKeyOrNoSpecifierFail) {
  const struct {
    const char* what;
    const char* rules;
    const char* message;
  } cases[] = {
      {"an unknown key", "NOSUCHKEY\t%d\t-\n", "rules line 1: no key is named NOSUCHKEY"},
      {"two fields", "# comment\nCHAPTERX\t%d\n", "rules line 2: not three fields"},
      {"not a specifier", "CHAPTERX\td\t-\n", "rules line 1: 'd' is not one specifier"},
      {"two specifiers in one", "CHAPTERX\t%d%d\t-\n", "rules line 1: '%d%d' is not one specifier"},
      {"no count", "TIPZOMBIE\t-\tone\n", "rules line 1: the break count is not a number"},
      {"a key twice", "TIPZOMBIE\t-\t1\nTIPZOMBIE\t-\t1\n", "rules line 2: the key TIPZOMBIE twice"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    writeFile(folder.path() + "/rules.tsv", c.rules);
    // TSV and table are the checked-in ones, which pass with their own rules, so a failure here
    // comes from the rules file.
    const plat::ProcessResult result = check(kTsv, kTable, folder.path() + "/rules.tsv");
    EXPECT_EQ(result.exitStatus, 1) << c.what;
    EXPECT_NE(result.errorOutput.find(c.message), std::string::npos) << c.what << ": " << result.errorOutput;
  }
  // Without the rules no key is formatted, and a placeholder is a stray per-cent sign.
  writeFile(folder.path() + "/rules.tsv", "# none\n");
  const plat::ProcessResult none = check(kTsv, kTable, folder.path() + "/rules.tsv");
  EXPECT_EQ(none.exitStatus, 1);
  for (const char* key : {"HELLO", "UNLOCKED", "CHAPTERX", "TIPFLYAROUND", "IOS_KVLEGAL2"})
    EXPECT_NE(none.errorOutput.find(std::string(key) + ": a per-cent sign"), std::string::npos) << key;
}

} // namespace

}  // namespace LanguageGeneratorTest
