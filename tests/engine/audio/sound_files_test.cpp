// The sound files and the sound banks that list them: what a WAV file must be
// for the game to play it, and how a container with bad entries still loads
// its good ones while naming each bad one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "tests/support/engine_sandbox.h"

namespace {

std::string Wav(int frames, int sampleRate = 22050) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 100) * 100);
  return engine::EncodeWav(samples, sampleRate);
}

class SoundFiles : public ::testing::Test {
 protected:
  // Files are written under the same folder that the sandbox makes the assets folder, so the
  // loaders find them by relative paths such as "Audio/Bank".
  void SetUp() override { root = sandbox.UseEmptyAssets(); }
  void Write(const std::string& path, const std::string& bytes) const {
    engine::WriteFileAtomic(root / path, bytes);
  }

  test_support::EngineSandbox sandbox;
  std::filesystem::path root;
};

TEST_F(SoundFiles, AWrittenFileReadsBackSampleForSample) {
  // Includes both ends of the 16-bit range, where a slip in sign or byte order would show.
  const std::vector<std::int16_t> samples = {0, 32767, -32768, 12, -7};
  Write("a.wav", engine::EncodeWav(samples, 44100));
  const engine::WavSound sound = engine::ReadWav(root / "a.wav");
  EXPECT_EQ(sound.info.sampleRate, 44100);
  EXPECT_EQ(sound.info.channels, 1);
  EXPECT_EQ(sound.info.bitsPerSample, 16);
  EXPECT_EQ(sound.info.frames, 5u);
  EXPECT_EQ(sound.samples, samples);
  EXPECT_DOUBLE_EQ(engine::ReadWavInfo(root / "a.wav").Seconds(), 5.0 / 44100.0);
  // The peak is taken from the magnitude, and -32768 is full scale, so the result is 0 dB. Silence
  // has no finite level in decibels, hence the infinity on the next line.
  EXPECT_DOUBLE_EQ(engine::PeakDecibels(samples), 0.0);
  EXPECT_TRUE(std::isinf(engine::PeakDecibels(std::vector<std::int16_t>(3, 0))));
}

TEST_F(SoundFiles, AFileTheGameCannotPlayIsRefusedWithWhatIsWrong) {
  const std::string good = Wav(100);
  // Overwrites bytes in a copy of the good file without changing its length, so the one field
  // under test is all that differs and a refusal can be put down to it.
  const auto patched = [&](std::size_t at, std::string bytes) {
    std::string file = good;
    file.replace(at, bytes.size(), bytes);
    return file;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // The offsets are those of the standard WAV header: 20 is the format code, 22 the channels, 24
  // the sample rate and 34 the bits per sample, low byte first. The strings are built with an
  // explicit size because a zero byte would otherwise end them. The first 36 bytes hold the header
  // up to the end of the format chunk, so cutting there removes the data chunk.
  const Case cases[] = {
      {"text", "hello, this is no sound", "is no WAV file"},
      {"cut short", good.substr(0, good.size() - 10), "is cut short"},
      {"8-bit samples", patched(34, std::string("\x08\x00", 2)), "8-bit samples"},
      {"compressed", patched(20, std::string("\x02\x00", 2)), "is not PCM"},
      {"five channels", patched(22, std::string("\x05\x00", 2)), "5 channels"},
      {"a rate too high", patched(24, std::string("\x00\x77\x01\x00", 4)), "96000 samples per second"},
      {"no data chunk", good.substr(0, 36), "has no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("bad.wav", c.bytes);
    // A try block and not EXPECT_THROW, since the message is checked too: it must say what is
    // wrong and name the file. Without ADD_FAILURE a call that throws nothing would pass.
    try {
      engine::ReadWavInfo(root / "bad.wav");
      ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("bad.wav"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(engine::ReadWavInfo(root / "none.wav"), engine::IoError);
}

TEST_F(SoundFiles, ABankLoadsItsGoodItemsAndNamesEachBadOne) {
  Write("Sound/Good.wav", Wav(2205));
  Write("Sound/Loop.wav", Wav(11025));
  Write("Sound/Broken.wav", "not a sound");
  // Nine entries, of which the first two are good. The first leaves out category, volume and loop
  // to show the defaults, and the last repeats its name.
  Write("Audio/Bank.json", R"({"Items": [
    {"Name": "Good", "File": "Sound/Good.wav"},
    {"Name": "Loop", "Category": "Music", "File": "Sound/Loop.wav", "Volume": 0.5, "Loop": true},
    {"Name": "Missing", "File": "Sound/Missing.wav"},
    {"Name": "Broken", "File": "Sound/Broken.wav"},
    {"Name": "Outside", "File": "../Good.wav"},
    {"Name": "Loud", "File": "Sound/Good.wav", "Volume": 2},
    {"File": "Sound/Good.wav"},
    {"Name": "", "File": "Sound/Good.wav"},
    {"Name": "Good", "File": "Sound/Good.wav"}
  ]})");
  const engine::SoundBank bank = engine::LoadSoundBank("Audio/Bank");
  ASSERT_EQ(bank.items.size(), 2u);
  EXPECT_EQ(bank.items[0].name, "Good");
  EXPECT_EQ(bank.items[0].category, "Sound");
  // 2205 frames / 22050 per second. The length comes from the file itself, as the bank does not
  // state it.
  EXPECT_FLOAT_EQ(bank.items[0].length, 0.1f);
  EXPECT_FALSE(bank.items[0].loop);
  EXPECT_EQ(bank.items[1].category, "Music");
  EXPECT_FLOAT_EQ(bank.items[1].volume, 0.5f);
  EXPECT_TRUE(bank.items[1].loop);
  EXPECT_EQ(bank.items[1].file, "Sound/Loop.wav");

  struct Expected {
    const char* item;
    const char* message;
  };
  // Problems are expected in the order of the entries. An entry without a usable name is called by
  // its position counted from 0, so the seventh is "Items/6". For a repeated name the first entry
  // stays and the later one is the problem.
  const Expected expected[] = {{"Missing", "Missing.wav: no such file"},
                               {"Broken", "Broken.wav: is no WAV file"},
                               {"Outside", "must lie inside the assets folder"},
                               {"Loud", "\"Volume\" must be a number from 0 to 1"},
                               {"Items/6", "has no \"Name\""},
                               {"Items/7", "\"Name\" must be a non-empty text"},
                               {"Good", "names an item listed before"}};
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(bank.problems.size(), std::size(expected));
  for (std::size_t i = 0; i < bank.problems.size(); ++i) {
    EXPECT_EQ(bank.problems[i].item, expected[i].item);
    EXPECT_NE(bank.problems[i].message.find(expected[i].message), std::string::npos)
        << bank.problems[i].message;
  }

  engine::AudioSystem& audio = engine::AudioSystem::Instance();
  // Loading alone registers nothing in the audio system; this step does, and just for the items
  // that passed.
  engine::RegisterSoundBank(audio, bank);
  EXPECT_TRUE(audio.HasItem("Good"));
  EXPECT_FALSE(audio.HasItem("Missing"));
}

TEST_F(SoundFiles, AContainerThatIsMissingOrNoBankIsAnError) {
  EXPECT_THROW(engine::LoadSoundBank("Audio/None"), engine::ResourceError);
  // Three ways to be no bank: text that does not parse, a root that is no object, and "Items" that
  // is no list.
  for (const char* text : {"not json", "[1, 2]", R"({"Items": 3})"}) {
    SCOPED_TRACE(text);
    Write("Audio/Bad.json", text);
    EXPECT_THROW(engine::LoadSoundBank("Audio/Bad"), engine::ResourceError);
  }
}

TEST(AudioDevice, WithoutAnOpenerThereIsNoDeviceAndItSaysSo) {
  test_support::EngineSandbox sandbox;
  // The opener is shared by the whole process, so the test sets it to null at the start and again
  // at the end, to leave nothing for later tests.
  engine::SetAudioDeviceOpener(nullptr);
  std::string why;
  EXPECT_EQ(engine::OpenAudioDevice(why), nullptr);
  EXPECT_EQ(why, "no audio output in this build");

  engine::SetAudioDeviceOpener([](std::string&) { return std::make_unique<engine::SilentAudioBackend>(); });
  EXPECT_TRUE(engine::HasAudioDeviceOpener());
  EXPECT_NE(engine::OpenAudioDevice(why), nullptr);
  // The reason from the failed attempt above was still in the string, so a success has to clear
  // it.
  EXPECT_TRUE(why.empty());
  // This opener fails without giving a reason, so the caller gets a general one and is not left
  // with an empty text.
  engine::SetAudioDeviceOpener([](std::string&) { return std::unique_ptr<engine::AudioBackend>(); });
  EXPECT_EQ(engine::OpenAudioDevice(why), nullptr);
  EXPECT_EQ(why, "the audio device did not open");
  engine::SetAudioDeviceOpener(nullptr);
}

}  // namespace
