/*
 * Collects what decides a race and stores it as text that can be read back for a replay.
 * RaceContentHash fingerprints the assets, and RecordedSaveFiles gathers the save folder with its
 * personal parts removed. WriteRecordingText puts a RaceRecording into lines, packing equal steps
 * into runs, and ReadRecordingText unpacks them, checking each line as it goes. Reader and writer
 * share the line order, and StepText and ParseStep share the step notation, so each pair must
 * change together. Problems are reported as RecordingError, with the line number when they lie in
 * the text.
 */
#include "app/race_recording.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <nettle/sha2.h>

#include "app/option_checks.h"
#include "engine/core/settings_file.h"

namespace app {
namespace {

// Raise the number when the line format changes: the reader compares the whole first line and
// accepts no other.
constexpr char kMagic[] = "mechakart-replay 2";
// The first format, which did not record the date, --ads or the host messages.
constexpr char kFirstMagic[] = "mechakart-replay 1";
// The device identifier's file and the digits of it a recording keeps.
constexpr char kDeviceIdFile[] = "device-id";
constexpr size_t kDeviceIdKept = 8;
// The settings file, and its key that holds the save folder's own path.
constexpr char kSettingsFile[] = "settings.json";
constexpr char kDataPathKey[] = "DataPath";
// Steps of the longest race the time cap allows, with room: a larger count is damage.
constexpr uint64_t kMostSteps = 100'000'000;

// Binary mode keeps the bytes as they are on disk, which both the hash and the recorded files
// depend on.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecordingError(fmt::format("cannot read {}", path.string()));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Hex(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  // The unsigned type matters: a byte of 255 must print as "ff", not as a negative number.
  for (const unsigned char c : bytes) text += fmt::format("{:02x}", c);
  return text;
}

// Undoes Hex, two digits to a byte; capital digits are accepted as well. Empty text gives empty
// bytes, which is how an empty file is recorded, while an odd length is refused.
std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // A pair such as "4g" yields a value but stops after one digit, so the end has to be checked
    // along with the error.
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

// Writes the keys, then "^" with the draws made before the prop was used, then "+" with all draws
// of the step. Left and prop with 3 draws, 1 of them before the use, gives "LU^1+3"; a step with
// no input and no draws gives "-". Zero counts are left out.
std::string StepText(const game::RaceStepInput& step) {
  std::string text;
  if (step.left) text += 'L';
  if (step.right) text += 'R';
  if (step.useProp) text += 'U';
  if (text.empty()) text = "-";
  if (step.drawsBeforeUse > 0) text += fmt::format("^{}", step.drawsBeforeUse);
  if (step.draws > 0) text += fmt::format("+{}", step.draws);
  return text;
}

// Reads what StepText writes, moving i past the keys, the "^" part and the "+" part in turn.
// Letters may come in another order, but a repeated one is refused.
std::optional<game::RaceStepInput> ParseStep(std::string_view text) {
  game::RaceStepInput step;
  size_t i = 0;
  if (text.starts_with('-')) {
    i = 1;
  } else {
    for (; i < text.size() && text[i] != '+' && text[i] != '^'; ++i) {
      bool* flag = text[i] == 'L'   ? &step.left
                   : text[i] == 'R' ? &step.right
                   : text[i] == 'U' ? &step.useProp
                                    : nullptr;
      // A flag that is already set means the letter came twice, as in "LL".
      if (!flag || *flag) return std::nullopt;
      *flag = true;
    }
    // A step without keys must say so with "-": "+2" alone is refused, "-+2" is read.
    if (i == 0) return std::nullopt;
  }
  if (i < text.size() && text[i] == '^') {
    const size_t end = text.find('+', i);
    // For "RU^1+3", i is 2 and end is 4, so one character, "1", is taken. With no "+", end is npos
    // and the length is so large that substr runs to the end of the text.
    const std::optional<uint32_t> before = ParseWholeNumber<uint32_t>(text.substr(i + 1, end - i - 1));
    // Draws before a use make no sense without the use, so "L^1+1" is refused. A zero is refused
    // as well, since the writer leaves it out.
    if (!before || *before == 0 || !step.useProp) return std::nullopt;
    step.drawsBeforeUse = *before;
    i = end == std::string_view::npos ? text.size() : end;
  }
  if (i < text.size()) {
    if (text[i] != '+') return std::nullopt;
    const std::optional<uint32_t> draws = ParseWholeNumber<uint32_t>(text.substr(i + 1));
    if (!draws || *draws == 0) return std::nullopt;
    step.draws = *draws;
  }
  // The draws before the use are counted within the step's total, so "U^1" without a "+" part
  // fails: 1 is more than 0.
  if (step.drawsBeforeUse > step.draws) return std::nullopt;
  return step;
}

// Prints the shortest digits that read back as the same float, so a replay gets exactly the pause
// time and time cap of the race.
std::string FloatText(float value) {
  return fmt::format("{}", value);
}

}  // namespace

std::string RaceContentHash(const std::filesystem::path& assetsRoot) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms do not throw; a failure while walking ends the loop and is reported
  // below, so a half-read folder does not yield a hash.
  for (auto it = std::filesystem::recursive_directory_iterator(assetsRoot, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::filesystem::path relative = it->path().lexically_relative(assetsRoot);
    // Only the first part of the path is looked at: a folder named "Sound" deeper in the tree
    // still counts towards the hash.
    const std::string top = relative.begin()->string();
    // The sounds and the music play no part in how a race goes.
    if (top == "Sound" || top == "Music") continue;
    files.push_back(relative);
  }
  if (ec)
    throw RecordingError(
        fmt::format("cannot read the assets folder {}: {}", assetsRoot.string(), ec.message()));
  // Folders are listed in no fixed order, so the hash of equal content would differ between
  // machines without the sort. The generic form has "/" as separator on each platform.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
  sha256_ctx context;
  sha256_init(&context);
  for (const std::filesystem::path& relative : files) {
    const std::string name = relative.generic_string();
    const std::string bytes = ReadWhole(assetsRoot / relative);
    // Name and size go in before the bytes, so renaming a file, or moving bytes from the end of
    // one to the start of the next, changes the hash.
    const std::string header = fmt::format("{}\n{}\n", name, bytes.size());
    sha256_update(&context, header.size(), reinterpret_cast<const uint8_t*>(header.data()));
    sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  std::string digest(SHA256_DIGEST_SIZE, '\0');
  sha256_digest(&context, digest.size(), reinterpret_cast<uint8_t*>(digest.data()));
  return Hex(digest);
}

// Looks at the folder itself and not at its subfolders. When the folder cannot be opened, the
// iterator starts at its end and the map stays empty; a file that cannot be opened throws through
// ReadWhole.
std::map<std::string, std::string> SaveFolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    // The log is the one file that grows; nothing in the race reads it.
    if (entry.is_regular_file() && entry.path().filename() != "engine.log")
      files[entry.path().filename().string()] = ReadWhole(entry.path());
  }
  return files;
}

std::map<std::string, std::string> RecordedSaveFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files = SaveFolderFiles(folder);
  const auto id = files.find(kDeviceIdFile);
  if (id != files.end()) {
    // A short identifier may bring its line end into the cut, and zeros must not follow a line
    // break, so line ends are dropped first. "12345" with a newline keeps 5 digits and gets 27
    // zeros, 32 digits in all.
    std::string kept = id->second.substr(0, std::min(id->second.size(), kDeviceIdKept));
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
    // Zeros keep the file in the identifier's form, so it is read and not made anew.
    id->second = kept + std::string(32 - kept.size(), '0') + "\n";
  }
  // The save folder's path names the player's home folder, and nothing reads
  // it while the folder is known, as it is in a replay. Settings that do not
  // read as a settings file are kept as they are, for the replay to meet.
  const auto settings = files.find(kSettingsFile);
  if (settings != files.end()) {
    // The settings are written anew only when the key was there to erase; otherwise their bytes
    // stay exactly as found.
    std::optional<engine::SettingsValues> values = engine::ParseSettingsFile(settings->second);
    if (values && values->erase(kDataPathKey) > 0) settings->second = engine::WriteSettingsFile(*values);
  }
  return files;
}

// Lines come out in the order ReadRecordingText expects. Files follow the map's order by name, so
// equal recordings give equal text.
std::string WriteRecordingText(const RaceRecording& recording) {
  std::string text = fmt::format("{}\ncontent {}\n", kMagic, recording.contentHash);
  text += recording.level ? fmt::format("level {}\n", *recording.level) : std::string("endless\n");
  text += fmt::format(
      "hero {}\nseed {}\nrevive {}\ngift {}\npause-at {}\nmax-seconds {}\n", recording.hero, recording.seed,
      recording.revive ? "yes" : "no", recording.declineGifts ? "decline" : "take",
      recording.pauseAt ? FloatText(*recording.pauseAt) : "none", FloatText(recording.maxSeconds));
  text += fmt::format("clock {}\n", recording.clock.ToString());
  for (const engine::LocalAdBehaviourText& ads : recording.adBehaviours)
    text += fmt::format("ads {}={}\n", ads.provider, ads.words);
  // Hex keeps a message on one line even if its argument holds line breaks.
  for (const engine::HostMessageText& message : recording.hostMessages)
    text += fmt::format("host-message {}\n", Hex(message.method + "=" + message.argument));
  for (const auto& [name, bytes] : recording.files) text += fmt::format("file {} {}\n", name, Hex(bytes));
  // This counts steps, not the lines that follow, which are fewer when steps repeat.
  text += fmt::format("steps {}\n", recording.steps.size());
  for (size_t i = 0; i < recording.steps.size();) {
    // j moves to the first step that differs from step i, so j - i is the length of the run. Steps
    // L, L, L, - become "3 L" and "1 -", under a count of 4.
    size_t j = i + 1;
    while (j < recording.steps.size() && recording.steps[j] == recording.steps[i]) ++j;
    text += fmt::format("{} {}\n", j - i, StepText(recording.steps[i]));
    i = j;
  }
  text += "end\n";
  return text;
}

// Goes through the text once, from top to bottom, and throws at the first line that does not fit,
// so a caller gets a whole recording or none.
RaceRecording ReadRecordingText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    return RecordingError(fmt::format("line {}: {}", number, what));
  };
  // The next line, which must start with `key` and a space (or be just `key`); returns the rest.
  const auto next = [&](std::string_view key) {
    // Counted before the read, so that an error names the line that was expected even when the
    // text has ended.
    ++number;
    if (!std::getline(in, line)) throw fail(fmt::format("the file ends where '{}' was expected", key));
    if (line == key) return std::string();
    if (!line.starts_with(std::string(key) + " ")) throw fail(fmt::format("'{}' expected", key));
    return line.substr(key.size() + 1);
  };
  // The first line has no key, so it is read by hand. The older format is tested first, to tell
  // the player to record again instead of calling the file foreign.
  ++number;
  if (std::getline(in, line) && line == kFirstMagic)
    throw fail(
        "recorded by an older mechakart, which did not record the date, --ads or the host messages: "
        "record the race again");
  if (line != kMagic) throw fail("not a mechakart race recording");
  RaceRecording recording;
  recording.contentHash = next("content");
  if (recording.contentHash.size() != 2 * SHA256_DIGEST_SIZE || !FromHex(recording.contentHash))
    throw fail("the content hash must be 64 hexadecimal digits");
  // This line takes one of two forms, "level N" or "endless", which a single key for next cannot
  // express.
  ++number;
  if (!std::getline(in, line)) throw fail("the file ends where the level was expected");
  if (line != "endless") {
    const std::optional<int> level =
        line.starts_with("level ") ? ParseWholeNumber<int>(line.substr(6)) : std::nullopt;
    if (!level || *level < 1) throw fail("'level N' (a whole number from 1) or 'endless' expected");
    recording.level = level;
  }
  const std::optional<int> hero = ParseWholeNumber<int>(next("hero"));
  if (!hero) throw fail("the hero must be a whole number");
  recording.hero = *hero;
  const std::optional<uint64_t> seed = ParseWholeNumber<uint64_t>(next("seed"));
  if (!seed) throw fail("the seed must be a whole number from 0");
  recording.seed = *seed;
  const std::string revive = next("revive");
  if (revive != "yes" && revive != "no") throw fail("revive must be yes or no");
  recording.revive = revive == "yes";
  const std::string gift = next("gift");
  if (gift != "take" && gift != "decline") throw fail("gift must be take or decline");
  recording.declineGifts = gift == "decline";
  const auto number_of = [&](const std::string& value) {
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // Written as a negated comparison so that "nan" is refused too: it is not above 0, but a test
    // for 0 or less would let it pass.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !(parsed > 0.0f))
      throw fail("a number of seconds above 0 expected");
    return parsed;
  };
  const std::string pauseAt = next("pause-at");
  if (pauseAt != "none") recording.pauseAt = number_of(pauseAt);
  recording.maxSeconds = number_of(next("max-seconds"));
  const std::optional<engine::LocalDateTime> clock = engine::LocalDateTime::Parse(next("clock"));
  if (!clock) throw fail("'clock YYYY-MM-DD HH:MM:SS' expected");
  recording.clock = *clock;
  // The ads, host-message and file lines may be absent, repeated or mixed. The first line of
  // another kind ends the loop and stays in `line`, where the steps count is read from it.
  for (;;) {
    ++number;
    if (!std::getline(in, line)) throw fail("the file ends where 'steps' was expected");
    try {
      if (line.starts_with("ads ")) {
        recording.adBehaviours.push_back(CheckedAdBehaviour(std::string_view(line).substr(4)));
        continue;
      }
      if (line.starts_with("host-message ")) {
        const std::optional<std::string> text = FromHex(std::string_view(line).substr(13));
        if (!text) throw fail("'host-message HEX' expected");
        recording.hostMessages.push_back(engine::ParseHostMessage(*text));
        continue;
      }
    } catch (const engine::ParseError& error) {
      throw fail(error.what());
    }
    if (!line.starts_with("file ")) break;
    const size_t space = line.find(' ', 5);
    const std::string name = line.substr(5, space == std::string::npos ? std::string::npos : space - 5);
    const std::optional<std::string> bytes =
        space == std::string::npos ? std::nullopt : FromHex(std::string_view(line).substr(space + 1));
    // A name must stay a plain entry of the save folder: a slash, "." or ".." would point
    // elsewhere. Empty bytes are fine, but the space before them must be there.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." || !bytes)
      throw fail("'file NAME HEX' expected, NAME a plain file name");
    // If a name comes twice, the later line wins.
    recording.files[name] = *bytes;
  }
  const std::optional<uint64_t> count =
      line.starts_with("steps ") ? ParseWholeNumber<uint64_t>(line.substr(6)) : std::nullopt;
  if (!count || *count > kMostSteps) throw fail("'steps COUNT' expected");
  recording.steps.reserve(*count);
  // Runs until enough steps are held, whatever number of lines that takes; a count of 0 goes
  // straight to "end".
  while (recording.steps.size() < *count) {
    ++number;
    if (!std::getline(in, line)) throw fail("the file ends before its last step");
    const size_t space = line.find(' ');
    const std::optional<uint64_t> repeat =
        space == std::string::npos ? std::nullopt : ParseWholeNumber<uint64_t>(line.substr(0, space));
    const std::optional<game::RaceStepInput> step =
        space == std::string::npos ? std::nullopt : ParseStep(std::string_view(line).substr(space + 1));
    if (!repeat || *repeat == 0 || !step) throw fail("'REPEAT INPUT' expected, e.g. '12 L' or '1 RU+2'");
    // Tested before the insert, so a damaged repeat cannot fill the memory, and by subtraction, so
    // it cannot overflow. With a count of 10 and 8 steps held, "3 L" is refused because 3 is more
    // than 2.
    if (*repeat > *count - recording.steps.size()) throw fail("more steps than the count says");
    recording.steps.insert(recording.steps.end(), *repeat, *step);
  }
  ++number;
  if (!std::getline(in, line) || line != "end") throw fail("'end' expected after the last step");
  return recording;
}

}  // namespace app
