// The SDL2_mixer backend on SDL's dummy audio device: voices play the item's
// file, pause, resume, change volume and stop; the engine's audio package plays
// through it once it is the device opener; an item without a file and a
// machine without a device stay silent with a log line.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/window/sdl_audio_backend.h"
#include "engine/window/sdl_library.h"
#include "tests/support/engine_sandbox.h"
#include "tests/support/system_leaks.h"

namespace {

using ::testing::HasSubstr;

// One second of a quiet 16-bit mono tone.
void WriteWav(const std::filesystem::path& file) {
  const uint32_t rate = 22050;
  std::vector<int16_t> samples(rate);
  // One wave is 50 samples long, so 22050 / 50 gives 441 waves a second. Within a wave the value
  // climbs from -5000 at i = 0 to 49 * 200 - 5000 = 4800, well inside int16_t.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  // The numbers go out in the host's byte order. RIFF wants little-endian, so the file is valid on
  // a little-endian machine.
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. With 44100 bytes of samples it is 44136.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(SdlAudioBackend, PlaysPausesResumesAndStopsTheItemsFile) {
  test_support::LeaveSystemLeaksBe();
  test_support::EngineSandbox sandbox;
  // SDL reads the variable when its audio starts, so it has to be set before Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path assets = sandbox.UseEmptyAssets();
  std::filesystem::create_directories(assets / "Sound");
  WriteWav(assets / "Sound" / "Coin.wav");
  std::string error;
  std::unique_ptr<engine::SdlAudioBackend> backend = engine::SdlAudioBackend::Open(error);
  ASSERT_TRUE(backend) << "the dummy device opens: " << error;
  EXPECT_EQ(engine::SdlAudioBackend::DefaultLocation({"Coin", "Sound"}), assets / "Sound" / "Coin.wav");
  // The item's own file is taken from the assets root, not from its category's folder, and
  // replaces the name-based Fly.wav.
  EXPECT_EQ(
      engine::SdlAudioBackend::DefaultLocation({"Fly", "Sound", 1.0f, 0.0f, false, "Sound/FlyMale.wav"}),
      assets / "Sound" / "FlyMale.wav")
      << "an item's own file comes first";

  backend->Start(1, {"Coin", "Sound"}, 0.5f, true);
  // Channel -1 asks SDL_mixer for the count over all channels. A paused channel still counts as
  // playing, so pausing is checked with Mix_Paused.
  EXPECT_EQ(engine::sdl::Mix_Playing(-1), 1);
  backend->Pause(1);
  EXPECT_EQ(engine::sdl::Mix_Paused(-1), 1);
  backend->Resume(1);
  EXPECT_EQ(engine::sdl::Mix_Paused(-1), 0);
  backend->SetVolume(1, 1.0f);
  backend->Stop(1);
  EXPECT_EQ(engine::sdl::Mix_Playing(-1), 0);

  engine::LogCapture log;
  backend->Start(2, {"Missing", "Sound"}, 1.0f, false);
  backend->Start(3, {"Missing", "Sound"}, 1.0f, false);
  EXPECT_EQ(engine::sdl::Mix_Playing(-1), 0);
  // An assertion, because the next check indexes the first line.
  ASSERT_EQ(log.Lines().size(), 1u) << "one line per missing item";
  EXPECT_THAT(log.Lines()[0], HasSubstr("Missing"));
  // Voices unknown to the backend are let be.
  backend->Stop(99);
  backend->Pause(99);
}

TEST(SdlAudioBackend, TheAudioPackagePlaysThroughItAsTheDeviceOpener) {
  test_support::LeaveSystemLeaksBe();
  test_support::EngineSandbox sandbox;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path assets = sandbox.UseEmptyAssets();
  std::filesystem::create_directories(assets / "Music");
  WriteWav(assets / "Music" / "Race.wav");
  // The opener must be there before Install, which fails without one.
  engine::SdlAudioBackend::RegisterOpener();
  ASSERT_TRUE(engine::SdlAudioBackend::Install());
  engine::AudioSystem& audio = engine::AudioSystem::Instance();
  audio.RegisterItem({"GameBackground", "Music", 1.0f, 0.0f, true, "Music/Race.wav"});
  audio.SetCategoryVolume("Music", 0.5f);
  // Play answers 0 when nothing was started.
  EXPECT_NE(audio.Play("GameBackground"), 0u);
  EXPECT_EQ(engine::sdl::Mix_Playing(-1), 1);
  // A volume of -1 only reads the channel. MIX_MAX_VOLUME is 128, so the category's 0.5 should
  // read as 64.
  EXPECT_EQ(engine::sdl::Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "the category volume reaches the channel";
  audio.PauseCategory("Music");
  EXPECT_EQ(engine::sdl::Mix_Paused(-1), 1);
  audio.ResumeCategory("Music");
  EXPECT_EQ(engine::sdl::Mix_Paused(-1), 0);
  audio.StopAll();
  EXPECT_EQ(engine::sdl::Mix_Playing(-1), 0);
  // The backend and the opener outlive this test unless they are taken out. The next test begins
  // by expecting that no opener is registered.
  audio.SetBackend(nullptr);
  engine::SetAudioDeviceOpener(nullptr);
}

TEST(SdlAudioBackend, WithoutADeviceTheSilentBackendStaysWithOneLogLine) {
  test_support::LeaveSystemLeaksBe();
  test_support::EngineSandbox sandbox;
  // The capture starts before the first Install, since each of the two failures must leave its
  // line in it.
  engine::LogCapture log;
  EXPECT_FALSE(engine::SdlAudioBackend::Install()) << "no opener registered";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::SdlAudioBackend::RegisterOpener();
  EXPECT_FALSE(engine::SdlAudioBackend::Install());
  // Cleared before the assertion below, which would leave the test early and let the opener leak
  // into later tests.
  engine::SetAudioDeviceOpener(nullptr);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_THAT(log.Lines()[0], HasSubstr("no audio output in this build"));
  EXPECT_THAT(log.Lines()[1], HasSubstr("no audio device"));
  EXPECT_EQ(engine::AudioSystem::Instance().Play("Anything"), 0u);
}

}  // namespace
