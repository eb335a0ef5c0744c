// datagen: writes the data that the program loads beside it, from the tables
// of the source tree's data folder.
//
//   datagen DATA_FOLDER OUTPUT_FOLDER
//
// OUTPUT_FOLDER/ZK5.cfg.static  the static configuration (DATA_FOLDER/ZK5.cfg.static,
//                               which must hold every key the engine requires)
// OUTPUT_FOLDER/ZK5.dat         the main archive: each picture of DATA_FOLDER/pictures.txt
//                               drawn (the sheet in its own colour, every skin
//                               outlined and labelled with its index) as a TGA
//                               file, with its compiled sheet description
//
// Exit status: 0 done, 1 failed, 2 wrong usage.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/DataBuffer.h"
#include "base/StringUtils.h"
#include "engine/StaticConfiguration.h"
#include "file/File.h"
#include "file/MemoryIniFile.h"
#include "file/WadEntry.h"
#include "file/WadWriter.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"

namespace {

struct Picture {
  std::string file;
  uint32_t colour = 0;  // 0xRRGGBB
  SheetDescription sheet;
};

int fail(const std::string& message) {
  std::fprintf(stderr, "datagen: %s\n", message.c_str());
  return 1;
}

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  File out(fromUtf8(path), File::MODE_REPLACE);
  if (!out.bOpen) return false;
  out.write(bytes.data(), uint32_t(bytes.size()));
  return out.commit();
}

// The first key that the engine requires and the configuration text lacks, as
// "[section] key"; empty when none. The text is read by the engine's reader.
std::string missingStaticKey(const std::string& text) {
  DataBuffer bytes;
  bytes.allocate(uint32_t(text.size()));
  std::copy(text.begin(), text.end(), bytes.data);
  const MemoryIniFile config(bytes);
  const StaticConfiguration::Key* missing = StaticConfiguration::firstMissingKey(config);
  if (!missing) return "";
  return "[" + toUtf8(missing->section) + "] " + toUtf8(missing->name);
}

bool parseColour(const std::string& text, uint32_t& colour) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  colour = uint32_t(std::stoul(text, nullptr, 16));
  return true;
}

// Reads the picture table; on a fault, the problem names the line.
bool readPictureTable(const std::string& path, std::vector<Picture>& pictures, std::string& problem) {
  std::string text;
  if (!readText(path, text)) {
    problem = "cannot read " + path;
    return false;
  }
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string kind;
    if (!(fields >> kind) || kind[0] == '#') continue;
    std::string rest;
    if (kind == "picture") {
      Picture p;
      std::string colour;
      if (!(fields >> p.file >> colour >> p.sheet.width >> p.sheet.height) || (fields >> rest) ||
          !parseColour(colour, p.colour)) {
        problem = where + "expected picture FILE RRGGBB WIDTH HEIGHT";
        return false;
      }
      if (p.sheet.width < 1 || p.sheet.height < 1 || p.sheet.width > MemoryImageFile::MAX_SIDE ||
          p.sheet.height > MemoryImageFile::MAX_SIDE) {
        problem = where + "picture size out of range";
        return false;
      }
      for (const Picture& other : pictures) {
        if (other.file == p.file) {
          problem = where + p.file + " is listed twice";
          return false;
        }
      }
      p.sheet.bHasAlpha = true;
      pictures.push_back(p);
    } else if (kind == "skin") {
      if (pictures.empty()) {
        problem = where + "a skin before its picture";
        return false;
      }
      SheetSkinRecord r;
      if (!(fields >> r.left >> r.top >> r.width >> r.height)) {
        problem = where + "expected skin LEFT TOP WIDTH HEIGHT [DX DY]";
        return false;
      }
      if (fields >> r.originAdjustX) {
        if (!(fields >> r.originAdjustY) || (fields >> rest)) {
          problem = where + "expected skin LEFT TOP WIDTH HEIGHT [DX DY]";
          return false;
        }
      }
      const SheetDescription& sheet = pictures.back().sheet;
      if (r.left < 0 || r.top < 0 || r.width < 1 || r.height < 1 || r.left > sheet.width - r.width ||
          r.top > sheet.height - r.height) {
        problem = where + "the skin does not lie inside its picture";
        return false;
      }
      pictures.back().sheet.skins.push_back(r);
    } else {
      problem = where + "unknown line '" + kind + "'";
      return false;
    }
  }
  for (const Picture& p : pictures) {
    if (p.sheet.skins.empty()) {
      problem = path + ": " + p.file + " has no skins";
      return false;
    }
  }
  return true;
}

// ---- drawing --------------------------------------------------------------------------

// Block digits, 3 x 5 cells, one row of three bits per entry (top row first).
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

class Canvas {
 public:
  explicit Canvas(MemoryImageFile& image) : image_(image) {}
  void fill(int left, int top, int width, int height, uint32_t argb) {
    for (int y = std::max(top, 0); y < std::min(top + height, int(image_.height)); ++y)
      for (int x = std::max(left, 0); x < std::min(left + width, int(image_.width)); ++x)
        image_.pImageData[size_t(y) * size_t(image_.width) + size_t(x)] = argb;
  }
  void outline(int left, int top, int width, int height, uint32_t argb) {
    fill(left, top, width, 1, argb);
    fill(left, top + height - 1, width, 1, argb);
    fill(left, top, 1, height, argb);
    fill(left + width - 1, top, 1, height, argb);
  }
  // The number in block digits of cell size scale, top-left at (x, y).
  void number(int x, int y, int value, int scale, uint32_t argb) {
    const std::string digits = std::to_string(value);
    for (char d : digits) {
      const uint8_t* rows = kDigits[d - '0'];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (rows[row] & (4 >> col)) fill(x + col * scale, y + row * scale, scale, scale, argb);
      x += 4 * scale;
    }
  }

 private:
  MemoryImageFile& image_;
};

uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }
// Each channel moved halfway to white.
uint32_t lighter(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= (((rgb >> shift & 0xFF) + 0x100) / 2) << shift;
  return out;
}
// Each channel at a quarter.
uint32_t darker(uint32_t rgb) { return (rgb >> 2) & 0x3F3F3Fu; }

// The sheet: transparent where no skin lies; each skin filled with the sheet's
// colour, outlined in a lighter tone and labelled with its index in a darker one.
void drawPicture(const Picture& p, MemoryImageFile& image) {
  image.clear(nullptr, false);
  Canvas canvas(image);
  for (size_t i = 0; i < p.sheet.skins.size(); ++i) {
    const SheetSkinRecord& r = p.sheet.skins[i];
    canvas.fill(r.left, r.top, r.width, r.height, opaque(p.colour));
    canvas.outline(r.left, r.top, r.width, r.height, opaque(lighter(p.colour)));
    // The label inside the outline with a gap of one cell, as large as a
    // tenth of the skin's shorter side allows; a skin too small for it has none.
    const int digits = int(std::to_string(i).size());
    int scale = std::max(1, std::min(r.width, r.height) / 10);
    while (scale > 0 && (2 + scale * (4 * digits - 1) + scale > r.width || 2 + 5 * scale + scale > r.height)) --scale;
    if (scale > 0) canvas.number(r.left + 1 + scale, r.top + 1 + scale, int(i), scale, opaque(darker(p.colour)));
  }
}

bool addEntry(std::vector<WadEntry>& entries, const std::string& name, const std::string& archive,
              const std::vector<uint8_t>& bytes) {
  WadEntry& entry = entries.emplace_back(fromUtf8(name), fromUtf8(archive));
  return WadWriter::prepareEntry(entry, bytes.data(), uint32_t(bytes.size()), false);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datagen DATA_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string dataFolder = std::string(argv[1]) + "/";
  const std::string outputFolder = std::string(argv[2]) + "/";

  std::string staticConfig;
  if (!readText(dataFolder + "ZK5.cfg.static", staticConfig)) return fail("cannot read " + dataFolder + "ZK5.cfg.static");
  if (const std::string missing = missingStaticKey(staticConfig); !missing.empty())
    return fail(dataFolder + "ZK5.cfg.static lacks the key " + missing);
  if (!writeBytes(outputFolder + "ZK5.cfg.static", staticConfig)) return fail("cannot write " + outputFolder + "ZK5.cfg.static");

  std::vector<Picture> pictures;
  std::string problem;
  if (!readPictureTable(dataFolder + "pictures.txt", pictures, problem)) return fail(problem);

  const std::string archive = outputFolder + "ZK5.dat";
  std::vector<WadEntry> entries;
  for (const Picture& p : pictures) {
    MemoryImageFile image(p.sheet.width, p.sheet.height);
    drawPicture(p, image);
    if (!addEntry(entries, p.file, archive, image.tgaBytes()) ||
        !addEntry(entries, p.file + ".ini.preload", archive, p.sheet.toBytes()))
      return fail("cannot store " + p.file);
  }
  std::sort(entries.begin(), entries.end(), [](const WadEntry& a, const WadEntry& b) { return a.filename < b.filename; });
  WadWriter writer;
  const UString written = writer.writeArchive(fromUtf8(archive), entries);
  if (!written.empty()) return fail(archive + ": " + toUtf8(written));
  return 0;
}
