/*
 * Reads 16-bit PCM WAV files and builds mono ones in memory. For reading, WavSource supplies the
 * bytes and ReadHeader walks the chunks, refuses what the game does not play and reports where the
 * samples lie. ReadWavInfo stops there, while ReadWav goes on to load the samples. A file that
 * cannot be opened is an IoError; a refusal by ReadHeader is a ResourceError.
 */
#include "engine/audio/wav_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 48000;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::size_t kFmtBytes = 16;

// Building the value byte by byte works at any alignment and on any host byte order: 44 AC 00 00
// gives 0xAC44, which is 44100. The bytes are taken as unsigned because a negative char would
// spread its sign into the higher bits.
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

// The sound file, open for reading at any offset. Its first bytes are read
// at once, as the headers of the game's files fit in them: reading a header
// then takes one read, and the samples one more.
class WavSource {
 public:
  explicit WavSource(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT || errno == ENOTDIR) throw IoError(fmt::format("{}: no such file", path.string()));
      throw IoError(fmt::format("{}: cannot be opened for reading", path.string()));
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
      // errno is saved because close may change it. The descriptor is closed by hand here and in
      // the failures below, since a constructor that throws does not get its destructor run.
      const int err = errno;
      ::close(fd_);
      throw IoError(fmt::format("{}: cannot be read: {}", path.string(), std::strerror(err)));
    }
    // Opening a folder for reading succeeds on POSIX systems, so it has to be turned away
    // separately.
    if (S_ISDIR(status.st_mode)) {
      ::close(fd_);
      throw IoError(fmt::format("{}: is a folder", path.string()));
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    const long got = ReadFromFile(0, head_.data(), head_.size());
    if (got < 0) {
      const int err = errno;
      ::close(fd_);
      throw IoError(fmt::format("{}: cannot be read: {}", path.string(), std::strerror(err)));
    }
    headBytes_ = static_cast<std::size_t>(got);
  }
  ~WavSource() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  WavSource(const WavSource&) = delete;
  WavSource& operator=(const WavSource&) = delete;

  std::uint64_t Size() const { return size_; }

  // Reads `bytes` bytes at `offset`; false when the file ends before.
  bool Read(std::uint64_t offset, char* out, std::size_t bytes) {
    // The buffer serves only ranges that lie wholly inside it. With 512 bytes held, 8 bytes at
    // offset 508 would end at 516, so all 8 come from the file.
    if (offset + bytes <= headBytes_) {
      std::memcpy(out, head_.data() + offset, bytes);
      return true;
    }
    return ReadFromFile(offset, out, bytes) == static_cast<long>(bytes);
  }

 private:
  // Bytes read, fewer at the end of the file; -1 on a read error.
  long ReadFromFile(std::uint64_t offset, char* out, std::size_t bytes) {
    std::size_t done = 0;
    while (done < bytes) {
      // pread may deliver less than asked, so the loop continues from what has arrived. It takes
      // its own offset, so no file position has to be kept between reads.
      const ssize_t n = ::pread(fd_, out + done, bytes - done, static_cast<off_t>(offset + done));
      // A signal arrived before any data did; the same read is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
  }

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::array<char, 512> head_{};
  std::size_t headBytes_ = 0;
};

// Where the samples are, after a header that passed every check.
struct DataChunk {
  WavInfo info;
  std::uint64_t offset = 0;
  std::uint64_t bytes = 0;
};

DataChunk ReadHeader(WavSource& in, const std::filesystem::path& path) {
  const std::uint64_t fileSize = in.Size();
  char riff[12];
  if (!in.Read(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    Refuse(path, "is no WAV file (no RIFF WAVE header)");
  DataChunk chunk;
  bool haveFormat = false;
  std::uint16_t blockAlign = 0;
  std::uint64_t position = sizeof riff;
  // Each round moves at least the 8 bytes of a chunk header forward, so the walk ends at the data
  // chunk, at a refusal or at the end of the file. Chunks with other tags are skipped by their
  // size.
  while (true) {
    char header[8];
    if (!in.Read(position, header, sizeof header))
      Refuse(path, haveFormat ? "has no data chunk" : "has no fmt chunk");
    position += sizeof header;
    const std::uint32_t size = Le32(header + 4);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      // A longer fmt chunk is accepted: its first 16 bytes are read and the rest is skipped with
      // the chunk.
      if (size < kFmtBytes) Refuse(path, "has a fmt chunk too short to read");
      char fmtBody[kFmtBytes];
      if (!in.Read(position, fmtBody, sizeof fmtBody)) Refuse(path, "is cut short in its fmt chunk");
      if (Le16(fmtBody) != kPcmFormat) Refuse(path, "is not PCM (the game plays 16-bit PCM WAV files)");
      chunk.info.channels = Le16(fmtBody + 2);
      // Kept unsigned until the range check has passed, so that a huge value cannot turn negative
      // as an int.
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
      // This also protects the modulo below: blockAlign is 0 until a fmt chunk has been accepted,
      // and then it is 2 for mono or 4 for stereo.
      if (!haveFormat) Refuse(path, "has its data chunk before the fmt chunk");
      if (size % blockAlign != 0) Refuse(path, "has a data chunk that ends inside a sample");
      // The sum is made in 64 bits, so a size near the 32-bit limit cannot wrap past the check. It
      // also keeps the buffer ReadWav allocates within the size of the file.
      if (position + size > fileSize)
        Refuse(path, fmt::format("is cut short: its data chunk holds {} bytes, the file only {}", size,
                                 fileSize - position));
      chunk.offset = position;
      chunk.bytes = size;
      // A frame is one sample per channel: 88200 bytes of stereo make 22050 frames.
      chunk.info.frames = size / blockAlign;
      return chunk;
    }
    // Chunks are padded to an even size.
    position += static_cast<std::uint64_t>(size) + (size % 2);
    // Landing exactly on the end is allowed; the next header read then fails and names the chunk
    // that was not found.
    if (position > fileSize) Refuse(path, "is cut short inside a chunk");
  }
}

}  // namespace

WavInfo ReadWavInfo(const std::filesystem::path& path) {
  WavSource in(path);
  return ReadHeader(in, path).info;
}

WavSound ReadWav(const std::filesystem::path& path) {
  WavSource in(path);
  const DataChunk chunk = ReadHeader(in, path);
  std::string bytes(chunk.bytes, '\0');
  // This can still fail after the size check, for instance on a read error.
  if (!in.Read(chunk.offset, bytes.data(), bytes.size()))
    throw IoError(fmt::format("{}: cannot be read to its end", path.string()));
  WavSound sound;
  sound.info = chunk.info;
  // Two bytes per sample, counted over all channels, so stereo yields twice as many samples as
  // frames.
  sound.samples.resize(bytes.size() / 2);
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] = static_cast<std::int16_t>(Le16(bytes.data() + 2 * i));
  }
  return sound;
}

std::string EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's tag and size.
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36. For 100 samples it is
  // 236 in a file of 244 bytes.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, kFmtBytes);
  Put16(out, kPcmFormat);
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame and bits per sample; for 16-bit mono a frame is 2
  // bytes.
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
  // Widened to int first, because 32768, the magnitude of the lowest sample, does not fit in 16
  // bits.
  for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  if (peak == 0) return -std::numeric_limits<double>::infinity();
  // Measured against full scale: a peak of 32768 gives 0 dB and 16384 about -6.02 dB. Silence and
  // an empty span have returned minus infinity above.
  return 20.0 * std::log10(peak / 32768.0);
}

}  // namespace engine
