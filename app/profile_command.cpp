// `mechakart profile`: look into, export or reset the saved player profile
// without starting the game. It reads the file directly, so looking never
// creates or changes a profile.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/command.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "game/data/file_tool.h"
#include "game/profile/profile_check.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"

namespace app {
namespace {

// The parser writes into these fields, and Export and Reset read them once parsing is over. Both
// flags start false, so replacing an existing file or the saved profile takes an explicit word
// from the user.
struct ProfileOptions {
  std::string exportFile;
  bool force = false;
  bool yes = false;
};

std::string ProfilePath() {
  return game::SaveFolderPath(game::kPlayerDataFileName).string();
}

// The saved profile, or nullopt after saying on stderr why there is none.
std::optional<game::ProfileDictionary> ReadSavedProfile() {
  // A missing profile is told apart from an unreadable one, because at first start there is simply
  // nothing to read yet.
  if (!game::FileTool::IsFileExists(game::kPlayerDataFileName)) {
    std::cerr << "mechakart profile: there is no saved profile at " << ProfilePath()
              << " (the game makes one at its first start)\n";
    return std::nullopt;
  }
  // This reason stands when ReadFile returns nothing. DecodeProfileLine is handed the same string,
  // so a line that was read but does not decode can report its own reason.
  std::string why = "the file cannot be read";
  std::optional<game::ProfileDictionary> profile;
  if (auto line = game::FileTool::ReadFile(game::kPlayerDataFileName, true)) {
    profile = game::DecodeProfileLine(*line, &why);
  }
  // Both ways of failing, no line and an undecodable line, end here with an empty profile, so
  // callers have nothing more to print and just return 1.
  if (!profile) {
    std::cerr << "mechakart profile: the saved profile at " << ProfilePath() << " cannot be read: " << why
              << "\n";
  }
  return profile;
}

// Only the JSON goes to stdout and the complaints go to stderr, so the output can be piped.
int Show() {
  const auto profile = ReadSavedProfile();
  if (!profile) return 1;
  std::cout << game::WriteProfileJsonIndented(*profile) << "\n";
  return 0;
}

// Checks the target before it reads the profile: a refused target gives status 2, a profile that
// is absent or unreadable gives 1.
int Export(const ProfileOptions& options) {
  const std::filesystem::path target = options.exportFile;
  // With an error code the filesystem calls do not throw. A failed exists or equivalent counts as
  // false, and the checks go on.
  std::error_code ec;
  if (std::filesystem::exists(target, ec)) {
    // Compares the files themselves, not the spelling of the paths, so a relative path or a link
    // to the profile is caught too. It comes before the --force test because --force must not let
    // plain JSON replace the encrypted profile.
    if (std::filesystem::equivalent(target, ProfilePath(), ec)) {
      std::cerr << "mechakart profile export: " << target.string() << " is the saved profile itself\n";
      return 2;
    }
    if (!options.force) {
      std::cerr << "mechakart profile export: " << target.string()
                << " already exists; give --force to replace it\n";
      return 2;
    }
  }
  // The profile is decoded before the target is written, so a failure here leaves an existing FILE
  // untouched.
  const auto profile = ReadSavedProfile();
  if (!profile) return 1;
  engine::WriteFileAtomic(target, game::WriteProfileJsonIndented(*profile) + "\n");
  std::cout << "exported the profile at " << ProfilePath() << " to " << target.string() << "\n";
  return 0;
}

// The line that reset writes: the shipped default profile, encrypted, once it
// is known to hold every key the game reads and to read back. nullopt after
// saying on stderr why it cannot be used.
std::optional<std::string> CheckedDefaultLine() {
  const std::string text = game::DefaultProfileText();
  const auto problems = game::CheckDefaultProfileText(text);
  // Returns nullopt so that each failing check can print and leave in one statement.
  const auto refuse = [](std::string_view why) {
    std::cerr << "mechakart profile reset: the default profile " << game::kDefaultProfileResource
              << " cannot be used, so the saved profile at " << ProfilePath() << " is left as it is: " << why
              << "\n";
    return std::nullopt;
  };
  if (!problems.empty()) {
    // Gathers every problem into one message: two problems give "2 problem(s)" and then two
    // indented lines, each led by its key if it has one.
    std::string why = fmt::format("{} problem(s)", problems.size());
    for (const game::ProfileProblem& problem : problems) {
      why += fmt::format("\n  {}{}", problem.key.empty() ? "" : problem.key + ": ", problem.message);
    }
    return refuse(why);
  }
  // The encrypted line is decoded again the way ReadSavedProfile does it, so a line that cannot be
  // read back is not written over the profile.
  std::string line = game::EncryptProfileText(text);
  std::string notBack;
  if (!game::DecodeProfileLine(line, &notBack))
    return refuse("once encrypted it does not read back (" + notBack + ")");
  return line;
}

// The order matters: confirm, check the default, keep a copy, then write.
int Reset(const ProfileOptions& options) {
  if (!options.yes) {
    std::cerr << "mechakart profile reset: this replaces the saved profile at " << ProfilePath()
              << " with the default profile (the old one is kept beside it); run it again with --yes\n";
    return 2;
  }
  // Done before anything on disk changes, so an unusable default profile costs neither a backup
  // nor the saved file.
  const auto line = CheckedDefaultLine();
  if (!line) return 1;
  if (game::FileTool::IsFileExists(game::kPlayerDataFileName)) {
    // If the copy throws an EngineError, Guarded ends the command before the write below.
    const auto backup = game::KeepCopyBeside(game::kPlayerDataFileName, "backup");
    std::cout << "kept the old profile as " << backup.string() << "\n";
  } else {
    std::cout << "there was no saved profile at " << ProfilePath() << "\n";
  }
  game::FileTool::createORwriteFile(game::kPlayerDataFileName, *line);
  std::cout << "wrote the default profile to " << ProfilePath() << "\n";
  return 0;
}

// File and cipher errors end the command with their message instead of a crash.
int Guarded(const std::function<int()>& job) {
  try {
    return job();
  } catch (const engine::EngineError& e) {
    // Catches EngineError and what derives from it; other exceptions pass through.
    std::cerr << "mechakart profile: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

// The options are shared with the handler because it runs after this function has returned, while
// the parser holds references into them.
Command AddProfileCommand(CLI::App& root) {
  auto options = std::make_shared<ProfileOptions>();
  CLI::App* node = root.add_subcommand("profile", "Show, export or reset the saved profile");
  // Exactly one of show, export and reset must be given, so the handler's last return is a mere
  // fallback.
  node->require_subcommand(1);
  node->footer("The profile is the file PlayerData in the save folder (see --save-dir).");

  CLI::App* show = node->add_subcommand("show", "Decrypt the saved profile and print it as JSON");
  CLI::App* exporter = node->add_subcommand("export", "Write the saved profile to FILE as plain JSON");
  exporter->add_option("FILE", options->exportFile, "Where to write the JSON")->required();
  exporter->add_flag("--force", options->force, "Replace FILE if it exists");
  CLI::App* reset =
      node->add_subcommand("reset", "Replace the saved profile by the default one, keeping a backup");
  reset->add_flag("--yes", options->yes, "Confirm the reset");

  // The last function answers true for show and export, which leave the profile as it is, and
  // false for reset.
  return {node,
          [options, show, exporter, reset] {
            if (show->parsed()) return Guarded(Show);
            if (exporter->parsed()) return Guarded([&] { return Export(*options); });
            if (reset->parsed()) return Guarded([&] { return Reset(*options); });
            return 2;
          },
          [show, exporter] { return show->parsed() || exporter->parsed(); }};
}

}  // namespace app
