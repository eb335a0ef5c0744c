#include "audio/AudioEngine.h"

#include <filesystem>
#include <fstream>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "base/StringUtils.h"
#include "file/FileManager.h"
#include "plat/Audio.h"

namespace audiotest {

StereoLevel levelOf(const std::vector<float>& mix, size_t from, size_t to) {
  return {sineAmplitude(channelOf(mix, 0, from, to)), sineAmplitude(channelOf(mix, 1, from, to))};
}

void EngineAudio::SetUp() { startEngine(); }

void EngineAudio::TearDown() {
  stopEngine();
  plat::audioSetDeviceScript(nullptr);
}

void EngineAudio::startEngine() {
  stopEngine();
  engine = std::make_unique<TestCore>();
  engine->pQelAudio = new QelAudio();
  engine->modeListeners.push_back(
      [this](QelMode oldMode, QelMode newMode) { engine->pQelAudio->onQELmodeChange(oldMode, newMode); });
  // Sounds start well after the engine, as in a game.
  advance(10.0);
}

void EngineAudio::stopEngine() {
  owned_.clear();
  engine.reset();
}

UString EngineAudio::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = files_.path() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return fromUtf8(path);
}

UString EngineAudio::toneFile(const std::string& name, uint32_t frames, double hz) {
  return writeFile(name, makeWav(kRate, 1, 16, frames, sine(hz, kRate, kToneAmplitude)));
}

Sound* EngineAudio::makeSound(const UString& file, uint32_t flags, uint32_t maxPlaybacks) {
  engine->pFileManager->bForceDisk = true;
  Sound* sound = keep(new Sound(flags, maxPlaybacks, file));
  engine->pFileManager->bForceDisk = false;
  return sound;
}

SoundStream* EngineAudio::makeStream(const UString& file, uint32_t flags) {
  engine->pFileManager->bForceDisk = true;
  SoundStream* stream = keep(new SoundStream(flags, file));
  engine->pFileManager->bForceDisk = false;
  return stream;
}

void EngineAudio::writeUserConfig(const std::string& audioSection) {
  // The state saves its configuration when it goes.
  stopEngine();
  std::filesystem::create_directories(data_.path());
  std::ofstream(data_.path() + "ZK5.cfg", std::ios::binary) << "\xEF\xBB\xBF[QelAudio]\r\n" << audioSection;
}

std::vector<std::string> EngineAudio::audioLog() const {
  std::vector<std::string> lines;
  for (const std::string& line : data_.logLinesFrom("QelAudio::QelAudio(): Starting..."))
    if (line.rfind("QelAudio::", 0) == 0) lines.push_back(line);
  return lines;
}

} // namespace audiotest
