#pragma once
// The data generator: from the data folder's static configuration and
// resource manifest it writes everything the program loads beside it but the
// level archive (ZK5.dat.levels, the level generator's):
//   ZK5.cfg.static     the static configuration
//   ZK5.dat            the main archive: the manifest itself, its sheets (each
//                      picture with its compiled description "<file>.ini.preload"),
//                      its sounds and music as mono Ogg Vorbis
//   ZK5.dat.language   the sheets of the language archive (the language flags)
// and then reads every archive back (DataVerifier). The same inputs always
// give the same bytes.

#include <string>

class ResourceManifest;
class ArchiveBuilder;

class DataGenerator {
 public:
  static constexpr const char* kMainArchive = "ZK5.dat";
  static constexpr const char* kManifestFile = "resources.manifest";
  // The Vorbis quality of every sound and music file.
  static constexpr float kVorbisQuality = 0.4f;

  // Folders without or with a trailing '/'. False, with the problem.
  // The sheets are drawn as sprites, or outlined and numbered for debugging.
  static bool run(const std::string& dataFolder, const std::string& outputFolder, std::string& problem,
                  bool bOutlined = false);

  // Encodes every sound and music file of the manifest into the archive.
  static bool addAudio(const ResourceManifest& manifest, ArchiveBuilder& archive, std::string& problem);
};
