// The sounds and music that the build generated, read back through the
// engine's archive and audio decoder; the generator's determinism; and the
// verification pass, which must catch each kind of faulty file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataGenerator.h"
#include "DataVerifier.h"
#include "MusicComposer.h"
#include "SoundSynthesizer.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "language/ResourceManifest.h"
#include "plat/Audio.h"
#include "plat/VorbisEncoder.h"
#include "support/TempFolder.h"
#include "support/file/TestCore.h"

namespace GeneratedSoundsTest {

namespace {

using Kind = ResourceManifest::SynthesisKind;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

ResourceManifest sourceManifest() {
  ResourceManifest manifest;
  UString error;
  EXPECT_TRUE(manifest.parse(readFile(std::string(ZK5_SOURCE_DATA) + "/resources.manifest"), error)) << toUtf8(error);
  return manifest;
}

std::vector<uint8_t> encoded(const std::vector<float>& samples, uint32_t rate = 22050) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(plat::encodeVorbisMono(samples.data(), samples.size(), rate, 0.4f, 9, bytes, error)) << error;
  return bytes;
}

class GeneratedSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { core.pFileManager->useWad(getProgramFolder() + u"ZK5.dat"); }

  // The file decoded from the mounted archive.
  plat::AudioDecodedFile decode(const UString& file) {
    MemoryFile bytes(file, 0);
    plat::AudioDecodedFile decoded;
    EXPECT_TRUE(plat::audioDecodeFile(bytes.block.data, bytes.block.size, decoded)) << toUtf8(file);
    return decoded;
  }

  TestCore core;
};

double seconds(const plat::AudioDecodedFile& d) { return d.rate ? double(d.pcm.size()) / d.rate : 0.0; }
double peakOf(const plat::AudioDecodedFile& d) {
  int largest = 0;
  for (int16_t v : d.pcm) largest = std::max(largest, std::abs(int(v)));
  return largest / 32768.0;
}
double seamOf(const plat::AudioDecodedFile& d) {
  return d.pcm.empty() ? 1.0 : std::fabs(double(d.pcm.front()) - double(d.pcm.back())) / 32768.0;
}

TEST_F(GeneratedSoundsTest, EverySoundDecodesMonoLastsItsSpanIsHeardAndLoopsWithoutAClick) {
  const ResourceManifest manifest = sourceManifest();
  ASSERT_EQ(manifest.sounds.size(), 178u);
  for (const ResourceManifest::SoundRow& row : manifest.sounds) {
    SCOPED_TRACE(toUtf8(row.name));
    const plat::AudioDecodedFile d = decode(row.file);
    EXPECT_EQ(d.rate, 22050u);
    EXPECT_EQ(d.channels, 1u);
    EXPECT_GE(seconds(d), 0.05);
    EXPECT_LE(seconds(d), 2.0);
    if (row.kind == Kind::Silence) {
      EXPECT_EQ(peakOf(d), 0.0);
    } else {
      EXPECT_GT(peakOf(d), 0.3);
    }
    if (row.loopFlag) {
      EXPECT_LT(seamOf(d), 0.02);
    }
  }
}

TEST_F(GeneratedSoundsTest, TunesAndTheWindLoopFor45To65SecondsAndJinglesPlay2To5) {
  const ResourceManifest manifest = sourceManifest();
  for (const ResourceManifest::MusicRow& row : manifest.music) {
    SCOPED_TRACE(toUtf8(row.name));
    const plat::AudioDecodedFile d = decode(row.file);
    EXPECT_EQ(d.rate, 22050u);
    EXPECT_EQ(d.channels, 1u);
    EXPECT_GT(peakOf(d), 0.3);
    if (row.loopFlag) {
      EXPECT_GE(seconds(d), 45.0);
      EXPECT_LE(seconds(d), 65.0);
      EXPECT_LT(seamOf(d), 0.02);
    } else {
      EXPECT_GE(seconds(d), 2.0);
      EXPECT_LE(seconds(d), 5.0);
    }
  }
}

// A tune is an intro, then its two parts in turns with a variation of the
// first among them, ending on the second: each part's turns are the same
// samples, the variation differs from the part it varies, and they fill the
// tune without gap.
TEST(MusicArrangement, ATuneIsAnIntroThenTwoPartsInTurnsWithAVariation) {
  const ResourceManifest manifest = sourceManifest();
  int tunes = 0;
  for (const ResourceManifest::MusicRow& row : manifest.music) {
    if (!row.loopFlag || row.kind != Kind::Tune) continue;
    SCOPED_TRACE(toUtf8(row.name));
    ++tunes;
    std::vector<MusicComposer::Section> sections;
    const std::vector<float> samples = MusicComposer::compose(row, &sections);
    ASSERT_GE(sections.size(), 7u);
    EXPECT_EQ(sections.front().part, 'I');
    EXPECT_EQ(sections.back().part, 'B');
    std::string parts;
    size_t next = 0;
    for (const MusicComposer::Section& s : sections) {
      parts += s.part;
      EXPECT_EQ(s.first, next);
      next = s.first + s.count;
    }
    EXPECT_EQ(next, samples.size());
    EXPECT_EQ(parts.find_first_not_of("AVB", 1), std::string::npos) << parts;
    for (size_t k = 1; k + 1 < parts.size(); ++k) EXPECT_NE((parts[k] == 'B'), (parts[k + 1] == 'B')) << parts;
    EXPECT_NE(parts.find('V'), std::string::npos) << parts;
    auto samplesOf = [&](const MusicComposer::Section& s) {
      return std::vector<float>(samples.begin() + std::ptrdiff_t(s.first), samples.begin() + std::ptrdiff_t(s.first + s.count));
    };
    std::map<char, std::vector<float>> firstTurn;
    for (const MusicComposer::Section& s : sections) {
      const auto [it, fresh] = firstTurn.emplace(s.part, samplesOf(s));
      if (!fresh) {
        EXPECT_TRUE(it->second == samplesOf(s)) << "every turn of " << s.part << " is the same";
      }
    }
    EXPECT_FALSE(firstTurn['A'] == firstTurn['V']);
    EXPECT_FALSE(firstTurn['A'] == firstTurn['B']);
    EXPECT_GE(double(samples.size()) / MusicComposer::kRate, MusicComposer::kShortestTune);
  }
  EXPECT_GE(tunes, 8);
}

// Each kind has its shape: measured by the rate of zero crossings (pitch) in
// parts of the sound before encoding. A crossing counts when the signal
// passes from below -h to above h or back, h a fifth of the part's peak, so
// that the little noise on a tone does not count.
TEST(SoundSynthesis, ShotsFallPickupsRiseAndExplosionsOutlastImpacts) {
  auto crossings = [](const std::vector<float>& s, size_t from, size_t to) {
    float h = 0.0f;
    for (size_t i = from; i < to; ++i) h = std::max(h, std::fabs(s[i]));
    h *= 0.2f;
    int n = 0, side = 0;
    for (size_t i = from; i < to; ++i) {
      const int now = s[i] > h ? 1 : s[i] < -h ? -1 : side;
      n += side != 0 && now != side;
      side = now;
    }
    return double(n) / double(to - from);
  };
  auto row = [](const char16_t* name, Kind kind) {
    ResourceManifest::SoundRow r;
    r.name = name;
    r.file = UString(u"sfx/") + name + u".ogg";
    r.kind = kind;
    return r;
  };
  for (const char16_t* name : {u"a", u"b", u"c", u"d"}) {
    SCOPED_TRACE(toUtf8(name));
    const std::vector<float> shot = SoundSynthesizer::synthesise(row(name, Kind::Shot));
    EXPECT_GT(crossings(shot, 0, shot.size() / 3), 1.5 * crossings(shot, shot.size() * 2 / 3, shot.size()));
    const std::vector<float> rise = SoundSynthesizer::synthesise(row(name, Kind::Sweep));
    EXPECT_LT(crossings(rise, 0, rise.size() / 3), crossings(rise, rise.size() * 2 / 3, rise.size()));
    const std::vector<float> fall = SoundSynthesizer::synthesise(row((UString(name) + u"Stop").c_str(), Kind::Sweep));
    EXPECT_GT(crossings(fall, 0, fall.size() / 3), crossings(fall, fall.size() * 2 / 3, fall.size()));
    const std::vector<float> pickup = SoundSynthesizer::synthesise(row(name, Kind::Pickup));
    EXPECT_LT(crossings(pickup, 0, pickup.size() / 4), crossings(pickup, pickup.size() / 2, pickup.size() * 3 / 4));
    EXPECT_GT(SoundSynthesizer::synthesise(row(name, Kind::Explosion)).size(),
              SoundSynthesizer::synthesise(row(name, Kind::Impact)).size());
    // The same row always gives the same samples; another file other ones.
    EXPECT_EQ(shot, SoundSynthesizer::synthesise(row(name, Kind::Shot)));
    EXPECT_NE(shot, SoundSynthesizer::synthesise(row(u"other", Kind::Shot)));
  }
}

TEST(DataGeneratorRun, TwoRunsWriteTheBuildsBytes) {
  TempFolder a, b;
  std::string problem;
  ASSERT_TRUE(DataGenerator::run(ZK5_SOURCE_DATA, a.path(), problem)) << problem;
  ASSERT_TRUE(DataGenerator::run(ZK5_SOURCE_DATA, b.path(), problem)) << problem;
  const std::string built = toUtf8(getProgramFolder());
  for (const char* file : {"ZK5.cfg.static", "ZK5.dat", "ZK5.dat.language", "ZK5.dat.1252"}) {
    SCOPED_TRACE(file);
    const std::string first = readFile(a.path() + "/" + file);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == readFile(b.path() + "/" + file));
    EXPECT_TRUE(first == readFile(built + file)) << "the same as the build's";
  }
}

// The checks of one decoded file, each fault with its own report.
TEST(DataVerifierCheck, EachFaultOfASoundFileIsReported) {
  const size_t n = 11025;  // half a second
  std::vector<float> steady(n), ramp(n), quiet(n, 0.001f);
  for (size_t i = 0; i < n; ++i) {
    steady[i] = float(0.5 * std::cos(2 * 3.14159265358979 * 50.0 * double(i) / double(n)));  // whole periods
    ramp[i] = float(0.6 * double(i) / double(n));  // ends high: a click where it wraps
  }
  const std::vector<uint8_t> garbage(300, 0x33);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool bSilence, bLoop;
    const char* problem;  // start of the report; empty: none
  } cases[] = {
      {"a clean loop", encoded(steady), false, true, ""},
      {"a loop that steps", encoded(ramp), false, true, "steps by "},
      {"the ramp played once", encoded(ramp), false, false, ""},
      {"too quiet", encoded(quiet), false, false, "is silent"},
      {"silence that sounds", encoded(steady), true, false, "is not silent"},
      {"silence", encoded(std::vector<float>(n, 0.0f)), true, false, ""},
      {"too short", encoded(std::vector<float>(steady.begin(), steady.begin() + 800)), false, false, "lasts 0.036 s"},
      {"too long", encoded(std::vector<float>(5 * n, 0.5f)), false, false, "lasts 2.500 s"},
      {"another rate", encoded(steady, 44100), false, false, "is not mono at 22050 Hz"},
      {"no sound file", garbage, false, false, "does not decode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string problem = DataVerifier::checkAudio(c.bytes, 0.05, 2.0, c.bSilence, c.bLoop);
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
  }
}

// Music is also held to its loudness: a whisper and a wall of sound fail, a
// tune at a music level passes.
TEST(DataVerifierCheck, MusicOutsideItsLoudnessIsReported) {
  const size_t n = 22050;
  auto tone = [&](double amplitude) {
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = float(amplitude * std::sin(2 * 3.14159265358979 * 40.0 * double(i) / double(n)));
    return encoded(v);
  };
  const struct {
    double amplitude;
    const char* problem;
  } cases[] = {{0.3, ""}, {0.04, "has a loudness of 0.028"}, {0.99, "has a loudness of 0.70"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amplitude);
    const std::string problem = DataVerifier::checkAudio(tone(c.amplitude), 0.5, 2.0, false, true, true);
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
  }
  std::vector<float> square(n);
  for (size_t i = 0; i < n; ++i) square[i] = (i / 100) % 2 ? 0.9f : -0.9f;
  EXPECT_EQ(DataVerifier::checkAudio(encoded(square), 0.5, 2.0, false, false, true).substr(0, 17), "has a loudness of");
}

TEST(DataVerifierCheck, TheReadBackNamesMissingFilesAndDamagedArchives) {
  TempFolder out;
  std::string problem;
  ASSERT_TRUE(DataGenerator::run(ZK5_SOURCE_DATA, out.path(), problem)) << problem;
  const std::string text = readFile(std::string(ZK5_SOURCE_DATA) + "/resources.manifest");
  ResourceManifest manifest;
  UString error;
  ASSERT_TRUE(manifest.parse(text, error));
  const std::string folder = out.path() + "/";
  EXPECT_TRUE(DataVerifier::verify(folder, manifest, text, problem)) << problem;

  // A row whose file the archive lacks, and a manifest text that is not the packed one.
  ResourceManifest more = manifest;
  more.sounds.push_back(more.sounds.front());
  more.sounds.back().file = u"sfx/notThere.ogg";
  EXPECT_FALSE(DataVerifier::verify(folder, more, text + "#", problem));
  EXPECT_NE(problem.find("sfx/notThere.ogg: missing"), std::string::npos) << problem;
  EXPECT_NE(problem.find("resources.manifest: not the manifest's text"), std::string::npos) << problem;

  // A skin the compiled description does not hold, and a sheet the catalogue
  // no longer names while the archive still holds it.
  ResourceManifest moved = manifest;
  moved.sheets.front().skins.front().left += 1;
  const std::string dropped = toUtf8(moved.sheets.back().file);
  moved.sheets.pop_back();
  EXPECT_FALSE(DataVerifier::verify(folder, moved, text, problem));
  EXPECT_NE(problem.find(toUtf8(moved.sheets.front().file) + ".ini.preload: skin 0 is not the manifest's"),
            std::string::npos) << problem;
  EXPECT_NE(problem.find(dropped + ": in the archive but not in the catalogue"), std::string::npos) << problem;
  EXPECT_NE(problem.find(dropped + ".ini.preload: in the archive but not in the catalogue"), std::string::npos)
      << problem;

  // A language archive cut short is reported with its path.
  std::filesystem::resize_file(folder + "ZK5.dat.language", 20);
  EXPECT_FALSE(DataVerifier::verify(folder, manifest, text, problem));
  EXPECT_NE(problem.find("ZK5.dat.language"), std::string::npos) << problem;
}

TEST(DataGeneratorRun, AFaultyManifestFailsTheRunNamingItsLine) {
  TempFolder data, out;
  std::filesystem::copy_file(std::string(ZK5_SOURCE_DATA) + "/ZK5.cfg.static", data.path() + "/ZK5.cfg.static");
  {
    std::ofstream manifest(data.path() + "/resources.manifest", std::ios::binary);
    manifest << "sound a sfx/a.ogg 0 2 - pop\nsound b sfx/b.ogg 0 9 - pop\n";
  }
  std::string problem;
  EXPECT_FALSE(DataGenerator::run(data.path(), out.path(), problem));
  EXPECT_EQ(problem, data.path() + "/resources.manifest: line 2: the playbacks '9' are not 1 to 5");
  EXPECT_FALSE(std::filesystem::exists(out.path() + "/ZK5.dat"));
}

} // namespace

}  // namespace GeneratedSoundsTest
