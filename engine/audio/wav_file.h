// The sound files of the sound banks: RIFF WAVE files of 16-bit PCM samples,
// mono or stereo, 8,000 to 48,000 samples per second. Anything else (another
// sample format, a file cut short, no file at all) is refused with a message
// that names the file and what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  std::uint64_t frames = 0;  // samples per channel

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

struct WavSound {
  WavInfo info;
  std::vector<std::int16_t> samples;  // interleaved by channel
};

// The header only, without reading the samples. Throws IoError when the file
// cannot be opened or read, ResourceError when it is no WAV file of the kind above.
WavInfo ReadWavInfo(const std::filesystem::path& path);
// The whole file; throws as ReadWavInfo does.
WavSound ReadWav(const std::filesystem::path& path);

// The bytes of a 16-bit PCM mono WAV file holding these samples.
std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

// The loudest sample relative to full scale, in decibels (0 is full scale);
// a silent sound gives minus infinity.
double PeakDecibels(std::span<const std::int16_t> samples);

}  // namespace engine
