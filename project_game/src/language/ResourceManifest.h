#pragma once
// The resource manifest: one text that lists every music stream, sound, sound
// group and picture sheet of the loading steps with the values each step
// needs. The data generator reads it to write the files; the loader reads the
// copy that the generator packs into the main archive (kArchiveFileName) to
// create and register the resources, so every row exists once.
//
// One row a line, fields separated by blanks; '#' starts a comment line:
//   music NAME FILE LOOP KIND
//   sound NAME FILE LOOP PLAYBACKS INTERVAL KIND      INTERVAL: seconds, or - for none
//   group NAME BASE INTERVAL                          members BASE1, BASE2, ... above it
//   sheet NAME FILE FLAGS ARCHIVE LOOK WIDTH HEIGHT [STEP]
//                                                     ARCHIVE: main or language;
//                                                     LOOK: RRGGBB, flags or logo;
//                                                     STEP: the loading step that loads it
//   skin LEFT TOP WIDTH HEIGHT [DX DY]                the sheet's next skin
//   font NAME STEM PAGES MISSING SPACING CAPITALTOP SMALLTOP CACHE WHITE COMPOSITES
//                                                     a bitmap font from its glyph pages
//   symbols NAME FILE FIRST                           a symbol sheet of the first font
//   align SKIN CODE                                   after loading, skin SKIN (a number
//                                                     or all) takes the alignment CODE 0-9
// LOOP is 0 or 1; KIND names how the generator synthesises the file.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/UString.h"

class ResourceManifest {
 public:
  // The manifest's file name in the main archive.
  static constexpr const char16_t* kArchiveFileName = u"resources.manifest";

  // How the generator makes a sound or music file.
  enum class SynthesisKind : uint8_t {
    Silence,    // digital silence
    Click,      // a very short tick
    Pop,        // a short damped low burst
    Beep,       // a short pure tone
    Shot,       // a short falling pitch sweep
    Sweep,      // a longer pitch glide (spin-ups, warnings, engines starting)
    Explosion,  // low-pass noise with a long decay
    Impact,     // band-pass noise with a short decay
    Pickup,     // a rising arpeggio
    Voice,      // formant blips (speech and creatures)
    Hum,        // a steady harmonic tone
    Buzz,       // a steady bright, rough tone
    Hiss,       // steady filtered noise
    Tune,       // music: bass, chords, melody and noise drums
    Jingle,     // music: a short phrase
    Wind,       // music: a howling filtered noise
  };
  static constexpr int kSynthesisKindCount = int(SynthesisKind::Wind) + 1;
  // The kind's manifest word ("shot"); its inverse gives false for an unknown word.
  static const char* kindName(SynthesisKind kind);
  static bool kindFromName(std::string_view word, SynthesisKind& kind);

  // The archive a sheet's file is packed into.
  enum class Archive : uint8_t { Main, Language };
  // The archive's suffix after the data file path: "" or ".language".
  static const char16_t* archiveSuffix(Archive archive);

  // How the generator draws a sheet.
  enum class SheetLook : uint8_t {
    Outlined,       // in the sheet's colour: sprites of the sheet's kind, or outlined and numbered skins
    LanguageFlags,  // the language flags, plain and highlighted
    Logo,           // the maker's emblem with its name
  };

  struct MusicRow {
    UString name;
    UString file;
    int32_t loopFlag = 0;
    SynthesisKind kind = SynthesisKind::Tune;
    int32_t line = 0;
  };
  struct SoundRow {
    UString name;
    UString file;
    int32_t loopFlag = 0;
    int32_t playbacks = 2;
    bool bHasInterval = false;
    double interval = 0.0;  // seconds, when bHasInterval
    SynthesisKind kind = SynthesisKind::Beep;
    int32_t line = 0;
  };
  struct SoundGroupRow {
    UString groupName;
    UString baseName;
    double interval = 0.0;  // seconds
    int32_t line = 0;
  };
  struct SkinRow {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originAdjustX = 0;
    int32_t originAdjustY = 0;
  };
  struct AlignmentRow {
    int32_t skin = 0;  // kEverySkin: each skin of the sheet
    int32_t code = 0;
  };
  static constexpr int32_t kEverySkin = -1;
  struct SheetRow {
    UString name;
    UString file;
    uint32_t flags = 0;
    Archive archive = Archive::Main;
    SheetLook look = SheetLook::Outlined;
    uint32_t colour = 0;  // 0xRRGGBB, for SheetLook::Outlined
    int32_t width = 0;
    int32_t height = 0;
    std::vector<SkinRow> skins;  // at least one
    std::vector<AlignmentRow> alignments;
    int32_t step = 0;  // 0: no step of its own (the sheet is loaded by name)
    int32_t line = 0;
  };
  // A bitmap font: its glyph pages are the files "gfx/font/CODEPAGE/STEM-i.tga",
  // registered as PAGES followed by i; the numbers are its settings in pixels
  // of the glyph pictures, the three flags 0 or 1.
  struct FontRow {
    UString name;
    UString fileStem;
    UString pageName;
    int32_t missingGlyphWidth = 4;
    int32_t glyphSpacing = 1;
    int32_t capitalTop = 0;
    int32_t smallTop = 0;
    bool bUseCache = true;
    bool bCacheClearWhite = false;
    bool bComposites = false;
    int32_t line = 0;
  };
  // A sheet of symbols of the first font, whose skins are the glyphs of the
  // code points from firstCodePoint on.
  struct SymbolSheetRow {
    UString name;
    UString file;
    int32_t firstCodePoint = 0;
    int32_t line = 0;
  };
  // One step of the sound block, in manifest order: a sound row or a group row.
  struct SoundBlockEntry {
    bool bGroup = false;
    size_t index = 0;  // into sounds or soundGroups
  };

  // Reads the manifest text (UTF-8). On a fault the rows read so far are
  // dropped, false is returned and error holds "line N: what is wrong".
  // Checked: every field's form and range, a name used twice (skin names
  // "NAME:i" included), a group without member 1 above it, a sheet without
  // skins or a skin outside its sheet, a step used twice, an alignment of a
  // skin the sheet does not have (yet), a sound or music file that is not ".ogg",
  // a symbol sheet that is not a ".tga" file or starts outside 0 to 255.
  bool parse(std::string_view text, UString& error);

  const MusicRow* findMusic(const UString& name) const;
  const SoundRow* findSound(const UString& name) const;
  const SoundGroupRow* findSoundGroup(const UString& name) const;
  const SheetRow* findSheet(const UString& name) const;
  // The sheet that the loading step loads; nullptr when none does.
  const SheetRow* findSheetOfStep(int32_t step) const;

  std::vector<MusicRow> music;
  std::vector<SoundRow> sounds;
  std::vector<SoundGroupRow> soundGroups;
  std::vector<SoundBlockEntry> soundBlock;
  std::vector<SheetRow> sheets;
  std::vector<FontRow> fonts;
  std::vector<SymbolSheetRow> symbolSheets;
};
