#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 48000;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::size_t kFmtBytes = 16;

std::uint32_t Le32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint16_t Le16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

[[noreturn]] void Refuse(const std::filesystem::path& path, std::string_view why) {
  throw ResourceError(fmt::format("{}: {}", path.string(), why));
}

// Where the samples are, after a header that passed every check.
struct DataChunk {
  WavInfo info;
  std::uint64_t offset = 0;
  std::uint64_t bytes = 0;
};

DataChunk ReadHeader(std::ifstream& in, const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
  if (error) throw IoError(fmt::format("{}: cannot be read: {}", path.string(), error.message()));
  char riff[12];
  if (!in.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    Refuse(path, "is no WAV file (no RIFF WAVE header)");
  DataChunk chunk;
  bool haveFormat = false;
  std::uint16_t blockAlign = 0;
  std::uint64_t position = sizeof riff;
  while (true) {
    char header[8];
    if (!in.read(header, sizeof header)) Refuse(path, haveFormat ? "has no data chunk" : "has no fmt chunk");
    position += sizeof header;
    const std::uint32_t size = Le32(header + 4);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (size < kFmtBytes) Refuse(path, "has a fmt chunk too short to read");
      char fmtBody[kFmtBytes];
      if (!in.read(fmtBody, sizeof fmtBody)) Refuse(path, "is cut short in its fmt chunk");
      if (Le16(fmtBody) != kPcmFormat) Refuse(path, "is not PCM (the game plays 16-bit PCM WAV files)");
      chunk.info.channels = Le16(fmtBody + 2);
      const std::uint32_t rate = Le32(fmtBody + 4);
      blockAlign = Le16(fmtBody + 12);
      chunk.info.bitsPerSample = Le16(fmtBody + 14);
      if (chunk.info.bitsPerSample != 16)
        Refuse(path, fmt::format("has {}-bit samples; the game plays 16-bit ones", chunk.info.bitsPerSample));
      if (chunk.info.channels < 1 || chunk.info.channels > 2)
        Refuse(path, fmt::format("has {} channels; the game plays mono or stereo", chunk.info.channels));
      if (rate < kMinSampleRate || rate > kMaxSampleRate)
        Refuse(path, fmt::format("has {} samples per second; the game plays {} to {}", rate, kMinSampleRate,
                                 kMaxSampleRate));
      chunk.info.sampleRate = static_cast<int>(rate);
      if (blockAlign != chunk.info.channels * 2)
        Refuse(path, "has a block size that does not fit its samples");
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!haveFormat) Refuse(path, "has its data chunk before the fmt chunk");
      if (size % blockAlign != 0) Refuse(path, "has a data chunk that ends inside a sample");
      if (position + size > fileSize)
        Refuse(path, fmt::format("is cut short: its data chunk holds {} bytes, the file only {}", size,
                                 fileSize - position));
      chunk.offset = position;
      chunk.bytes = size;
      chunk.info.frames = size / blockAlign;
      return chunk;
    }
    // Chunks are padded to an even size.
    position += static_cast<std::uint64_t>(size) + (size % 2);
    if (position > fileSize) Refuse(path, "is cut short inside a chunk");
    in.seekg(static_cast<std::streamoff>(position));
  }
}

std::ifstream Open(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) throw IoError(fmt::format("{}: no such file", path.string()));
  if (std::filesystem::is_directory(path, error))
    throw IoError(fmt::format("{}: is a folder", path.string()));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError(fmt::format("{}: cannot be opened for reading", path.string()));
  return in;
}

}  // namespace

WavInfo ReadWavInfo(const std::filesystem::path& path) {
  std::ifstream in = Open(path);
  return ReadHeader(in, path).info;
}

WavSound ReadWav(const std::filesystem::path& path) {
  std::ifstream in = Open(path);
  const DataChunk chunk = ReadHeader(in, path);
  std::string bytes(chunk.bytes, '\0');
  in.seekg(static_cast<std::streamoff>(chunk.offset));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw IoError(fmt::format("{}: cannot be read to its end", path.string()));
  WavSound sound;
  sound.info = chunk.info;
  sound.samples.resize(bytes.size() / 2);
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] = static_cast<std::int16_t>(Le16(bytes.data() + 2 * i));
  }
  return sound;
}

std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, kFmtBytes);
  Put16(out, kPcmFormat);
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (const std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

double PeakDecibels(std::span<const std::int16_t> samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  if (peak == 0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(peak / 32768.0);
}

}  // namespace engine
