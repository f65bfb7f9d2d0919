/*
 * Turns a race run into text and back, and decides whether it replaces the run kept before.
 * KeepGhostIfBest asks LoadGhost for the kept run; that goes through ReadGhostText and gives
 * nothing when the file is missing, damaged, or made for another level or other content. A run
 * that beats the kept one, or finds none, is then written through WriteGhostText. Writer and
 * reader each spell out the line order, so a change to one needs the same change in the other.
 */
#include "app/race_ghost_file.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "app/option_checks.h"
#include "app/race_recording.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace app {
namespace {

constexpr char kMagic[] = "mechakart-ghost 1";
// Poses of a race at the time cap's longest, with room: a larger count is damage.
constexpr uint64_t kMostPoses = 50'000'000;

// The whole text must be the number: "1.5x" stops from_chars early and is refused. "inf" and "nan"
// do parse, so isfinite turns them away.
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<game::GhostPose> ParsePose(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  if (!(words >> word)) return std::nullopt;
  const std::optional<int64_t> microseconds = ParseWholeNumber<int64_t>(word);
  if (!microseconds || *microseconds < 0) return std::nullopt;
  float values[7];
  for (float& value : values) {
    if (!(words >> word)) return std::nullopt;
    const std::optional<float> parsed = ParseFloat(word);
    if (!parsed) return std::nullopt;
    value = *parsed;
  }
  // A ninth word means the line is not a pose, even if the first eight read well.
  if (words >> word) return std::nullopt;
  // The rotation was written with five decimals, so its length is no longer exactly 1; normalizing
  // mends the rounding.
  return game::GhostPose{*microseconds,
                         {values[0], values[1], values[2]},
                         engine::Quaternion{values[3], values[4], values[5], values[6]}.Normalized()};
}

std::string Where(const std::optional<int>& level) {
  return level ? fmt::format("level {}", *level) : std::string("the endless mode");
}

}  // namespace

std::filesystem::path GhostFile(const std::optional<int>& level) {
  return engine::WritableFolder() / "ghosts" /
         (level ? fmt::format("level-{}.ghost", *level) : std::string("endless.ghost"));
}

// The score is printed with as many digits as it needs to read back as the same float, so later
// comparisons are exact. Poses are rounded, to three decimals for positions and five for
// rotations.
std::string WriteGhostText(const KeptGhost& ghost) {
  std::string text = fmt::format("{}\ncontent {}\n", kMagic, ghost.contentHash);
  text += ghost.level ? fmt::format("level {}\n", *ghost.level) : std::string("endless\n");
  text += fmt::format("hero {}\n{} {}\nposes {}\n", ghost.hero, ghost.level ? "time" : "distance",
                      ghost.score, ghost.poses.size());
  for (const game::GhostPose& pose : ghost.poses) {
    const engine::Vector3 p = pose.position;
    const engine::Quaternion q = pose.rotation;
    text += fmt::format("{} {:.3f} {:.3f} {:.3f} {:.5f} {:.5f} {:.5f} {:.5f}\n", pose.microseconds, p.x, p.y,
                        p.z, q.x, q.y, q.z, q.w);
  }
  text += "end\n";
  return text;
}

KeptGhost ReadGhostText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  const auto fail = [&](const std::string& what) {
    return RecordingError(fmt::format("line {}: {}", number, what));
  };
  // The line is counted before it is read, so an error at the end of the text names the line that
  // is lacking.
  const auto next = [&](std::string_view what) {
    ++number;
    if (!std::getline(in, line)) throw fail(fmt::format("the file ends where {} was expected", what));
    return line;
  };
  if (next("the first line") != kMagic) throw fail("not a mechakart ghost");
  KeptGhost ghost;
  const std::string content = next("the content hash");
  // A line without the prefix becomes an empty hash, which the length check below refuses.
  ghost.contentHash = content.starts_with("content ") ? content.substr(8) : std::string();
  if (ghost.contentHash.size() != 64 ||
      ghost.contentHash.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw fail("'content HASH' expected, HASH 64 hexadecimal digits");
  const std::string where = next("the level");
  if (where != "endless") {
    ghost.level = where.starts_with("level ") ? ParseWholeNumber<int>(where.substr(6)) : std::nullopt;
    if (!ghost.level || *ghost.level < 1)
      throw fail("'level N' (a whole number from 1) or 'endless' expected");
  }
  const std::string hero = next("the hero");
  const std::optional<int> heroId =
      hero.starts_with("hero ") ? ParseWholeNumber<int>(hero.substr(5)) : std::nullopt;
  if (!heroId) throw fail("'hero ID' expected");
  ghost.hero = *heroId;
  // The level decides which score line is valid, so it has to be read first. The key ends in a
  // space, and its size is then where the number starts.
  const std::string key = ghost.level ? "time " : "distance ";
  const std::string score = next("the score");
  const std::optional<float> value =
      score.starts_with(key) ? ParseFloat(score.substr(key.size())) : std::nullopt;
  if (!value || *value < 0.0f) throw fail(fmt::format("'{}N' expected, N a number from 0", key));
  ghost.score = *value;
  const std::string poses = next("the pose count");
  const std::optional<uint64_t> count =
      poses.starts_with("poses ") ? ParseWholeNumber<uint64_t>(poses.substr(6)) : std::nullopt;
  // Checked before the reserve below, so a damaged count cannot ask for a huge block of memory.
  if (!count || *count == 0 || *count > kMostPoses) throw fail("'poses COUNT' expected");
  ghost.poses.reserve(*count);
  while (ghost.poses.size() < *count) {
    const std::optional<game::GhostPose> pose = ParsePose(next("a pose"));
    if (!pose) throw fail("'MICROSECONDS X Y Z QX QY QZ QW' expected");
    // Two poses at the same microsecond are refused too: times must strictly rise.
    if (!ghost.poses.empty() && pose->microseconds <= ghost.poses.back().microseconds)
      throw fail("the poses must come in time order");
    ghost.poses.push_back(*pose);
  }
  // The closing line shows that the text was not cut short after the last pose.
  if (next("'end'") != "end") throw fail("'end' expected after the last pose");
  return ghost;
}

std::optional<KeptGhost> LoadGhost(const std::optional<int>& level, const std::string& contentHash) {
  const std::filesystem::path path = GhostFile(level);
  const std::optional<std::string> text = engine::ReadFileBytes(path);
  if (!text) return std::nullopt;
  try {
    KeptGhost ghost = ReadGhostText(*text);
    // The level stands in the text as well as in the file name, so a ghost copied under another
    // level's name is caught here.
    if (ghost.level != level) {
      engine::Log("ghost: {} holds a run of {}, not of {}: passed over", path.string(), Where(ghost.level),
                  Where(level));
      return std::nullopt;
    }
    if (ghost.contentHash != contentHash) {
      engine::Log("ghost: {} was kept on other content (its road may have changed): passed over",
                  path.string());
      return std::nullopt;
    }
    return ghost;
  } catch (const RecordingError& error) {
    engine::Log("ghost: {} is damaged ({}): passed over", path.string(), error.what());
    return std::nullopt;
  }
}

GhostKeeping KeepGhostIfBest(const std::optional<int>& level, int hero, const game::RaceGhostRun& run,
                             const std::string& contentHash) {
  GhostKeeping keeping;
  const std::optional<KeptGhost> kept = LoadGhost(level, contentHash);
  // Set before the early returns, so the caller learns the earlier score even when this run is not
  // kept.
  if (kept) keeping.best = kept->score;
  const game::GhostMeasure measure = level ? game::GhostMeasure::RaceTime : game::GhostMeasure::Distance;
  // A level takes only a run measured by time, the endless mode only one measured by distance;
  // scores of different measures cannot be compared.
  if (!run.score || run.measure != measure || run.poses.empty()) return keeping;
  if (kept && !game::GhostBeats(measure, *run.score, kept->score)) return keeping;
  KeptGhost ghost{contentHash, level, hero, *run.score, run.poses};
  engine::WriteFileAtomic(GhostFile(level), WriteGhostText(ghost));
  engine::Log("ghost: the run of {} is kept as its best ({} {})", Where(level),
              level ? "race time" : "distance", *run.score);
  // Reached only after the write: if that throws, the caller gets no result at all.
  keeping.kept = true;
  return keeping;
}

}  // namespace app
