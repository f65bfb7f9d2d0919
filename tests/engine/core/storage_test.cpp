/*
 * Exercises the storage layer on a real file system: atomic writes, the settings store built on
 * them, the default log file, and the lookup of assets by name. The fixture gives each test a
 * sandbox and its save folder, and tests plant files, links, pipes or limits there before calling
 * the engine. Atomic writes go to a temporary file beside the target which is then renamed, so
 * many checks look at inodes and leftover temporaries. The settings tests write a file by hand,
 * reload the shared store, change something, save, and compare the file's text.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"
#include "tests/support/engine_sandbox.h"

namespace {

// The test's writable folder, empty at the start.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = sandbox.SaveFolder(); }
  test_support::EngineSandbox sandbox;
  std::filesystem::path folder_;
};

using AtomicWrite = TempFolder;

TEST_F(AtomicWrite, ReplacesContentAndKeepsBytes) {
  // The folder sub does not exist yet, so the first write also has to create it.
  auto file = folder_ / "sub" / "a.txt";
  engine::WriteFileAtomic(file, "first\r\n");
  engine::WriteFileAtomic(file, "second\r\n");
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "second\r\n");
}

// The file's inode: a write that went through renames a new file into place.
ino_t FileInode(const std::filesystem::path& file) {
  struct stat info {};
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. If stat fails, the zeroed struct gives inode 0.
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info.st_ino;
}

TEST_F(AtomicWrite, SameBytesLeaveTheFileAsItIsAndAnyDifferenceReplacesIt) {
  auto file = folder_ / "a.txt";
  // The contents are one byte longer, one shorter, of equal length with another letter case, and
  // empty, so comparing only sizes or only a common beginning would miss one of them.
  for (const std::string_view next : {"content\n", "conten", "Content", ""}) {
    engine::WriteFileAtomic(file, "content");
    const ino_t before = FileInode(file);
    engine::WriteFileAtomic(file, "content");
    EXPECT_EQ(FileInode(file), before);
    engine::WriteFileAtomic(file, next);
    // The new file is complete before it replaces the old one, so both exist for a moment and
    // cannot share an inode number.
    EXPECT_NE(FileInode(file), before) << next;
    EXPECT_EQ(engine::ReadFileBytes(file).value(), next);
  }
}

// The names in the folder that are temporary files of a write.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  // Directory iteration has no fixed order; sorting makes the list comparable.
  std::sort(found.begin(), found.end());
  return found;
}

// Builds the name a write by this process uses: for process 1234 and the file profile that is
// profile.tmp1234. Tests use it both to recognise a leftover and to plant one.
std::string OwnTemporary(const std::string& name) {
  return name + ".tmp" + std::to_string(::getpid());
}

TEST_F(AtomicWrite, InterruptedWriteLeavesOldFileIntact) {
  auto file = folder_ / "profile";
  engine::WriteFileAtomic(file, "old content");
  // The write stops after three bytes. They land in the temporary, which is why the old content
  // can still be read.
  engine::testing::SetWriteFailureAfter(3);
  EXPECT_THROW(engine::WriteFileAtomic(file, "new content that is longer"), engine::IoError);
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "old content");
  // Torn, as a killed process leaves it; the next write is not put off by it.
  EXPECT_EQ(Temporaries(folder_), std::vector<std::string>{OwnTemporary("profile")});
  // A negative count switches the simulated failure off again.
  engine::testing::SetWriteFailureAfter(-1);
  engine::WriteFileAtomic(file, "new");
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "new");
  // The next write uses the same temporary name, so the torn file is replaced and then renamed
  // away.
  EXPECT_TRUE(Temporaries(folder_).empty());
}

// Lowers the largest file this process may write, and makes going past it an
// error of write() rather than a signal that ends the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Ignored before the limit is lowered, so there is no moment in which a long write could end
    // the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
    // limit, but could not restore a lowered hard limit.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit goes back first and the signal's handling second, so going past the lowered limit
  // never meets the default action.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(AtomicWrite, RealFailuresKeepTheOldFileAndRemoveTheTemporary) {
  // Prepare lays out the folder and returns the path to write to. The step is the word the error
  // text must contain, and "write" also selects the lowered size limit.
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path&)> prepare;
    const char* step;
  };
  const Case cases[] = {
      {"the file is a folder",
       [](const std::filesystem::path& folder) {
         // A rename cannot put a regular file over a folder, so the write gets as far as its last
         // step before it fails.
         std::filesystem::create_directories(folder / "file" / "inside");
         return folder / "file";
       },
       "rename"},
      {"the folder is a file",
       [](const std::filesystem::path& folder) {
         // A path that leads through a regular file cannot be opened, so this case fails before a
         // byte is written.
         engine::WriteFileAtomic(folder / "plain", "plain");
         return folder / "plain" / "file";
       },
       "open"},
      {"the disk takes no more", [](const std::filesystem::path& folder) { return folder / "file"; },
       "write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, because the names would otherwise collide with what
    // an earlier one left.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path file = c.prepare(folder_);
    // A folder or a missing file reads as no value, so the comparison at the end also shows that
    // nothing readable appeared at the target.
    const std::optional<std::string> before = engine::ReadFileBytes(file);
    try {
      // Declared inside the try block so that unwinding restores the limit before the handler
      // runs. The text has 20 bytes, which goes past the limit of 4.
      std::optional<FileSizeLimit> limit;
      if (std::string_view(c.step) == "write") limit.emplace(4);
      engine::WriteFileAtomic(file, "more than four bytes");
      ADD_FAILURE() << "no error";
    } catch (const engine::IoError& error) {
      EXPECT_NE(std::string(error.what()).find(c.step), std::string::npos) << error.what();
    }
    EXPECT_EQ(engine::ReadFileBytes(file), before);
    // A write that fails with an error cleans up after itself, unlike the simulated interruption
    // above, which leaves its torn file.
    EXPECT_TRUE(Temporaries(folder_).empty()) << ::testing::PrintToString(Temporaries(folder_));
  }
}

TEST_F(AtomicWrite, TemporariesOfKilledWritersDoNotGetInTheWay) {
  const auto file = folder_ / "profile";
  // Moves the modification time into the past, so the test need not wait for a leftover to grow
  // old.
  const auto age = [](const std::filesystem::path& path, std::chrono::seconds seconds) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - seconds);
  };
  // No process has an id this large: both writers are gone, one long ago.
  engine::WriteFileAtomic(folder_ / "profile.tmp999999999", "torn, long ago");
  // Two minutes is old enough for the next write to remove the leftover, while the fresh one below
  // must stay. The exact age at which that changes is not tested.
  age(folder_ / "profile.tmp999999999", std::chrono::seconds(120));
  engine::WriteFileAtomic(folder_ / "profile.tmp999999998", "torn just now");
  // One with this process's name, left as a link: written through, it would
  // clobber what it points at.
  engine::WriteFileAtomic(folder_ / "elsewhere", "keep me");
  // The link occupies the very name the next write wants for its temporary, so the write has to
  // replace the link itself and not follow it.
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / OwnTemporary("profile"));

  engine::WriteFileAtomic(file, "saved");
  EXPECT_EQ(engine::ReadFileBytes(file).value(), "saved");
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "elsewhere").value(), "keep me");
  // The old leftover and the planted link are both gone; only the fresh leftover of the other
  // process is still there.
  EXPECT_EQ(Temporaries(folder_), std::vector<std::string>{"profile.tmp999999998"})
      << "a young one may be another pid namespace's writer at work";
}

using SettingsStore = TempFolder;

TEST_F(SettingsStore, ValuesSurviveARestart) {
  auto& settings = engine::Settings::Instance();
  settings.Reload();
  settings.SetString("KeyString", "abcd1234");
  settings.SetInt("Level", 7);
  settings.SetFloat("Volume", 0.25f);
  settings.Save();
  // Reloading takes the values from the file again, so the checks below see what Save wrote and
  // not what was still in memory.
  settings.Reload();
  EXPECT_EQ(settings.GetString("KeyString"), "abcd1234");
  EXPECT_EQ(settings.GetInt("Level"), 7);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.25f);
  // A value of another kind or a missing key gives the default.
  EXPECT_EQ(settings.GetInt("KeyString", -1), -1);
  EXPECT_EQ(settings.GetString("Missing", "none"), "none");
}

TEST_F(SettingsStore, AnUnreadableFileIsKeptAsideNotLost) {
  auto& settings = engine::Settings::Instance();
  engine::WriteFileAtomic(settings.FilePath(), "{\"Level\": 7, broken");
  // Broken text raises no exception here; the store simply comes up without the keys.
  settings.Reload();
  EXPECT_FALSE(settings.HasKey("Level"));
  settings.SetInt("Level", 1);
  settings.Save();
  auto aside = settings.FilePath();
  // Appends to the file name itself, without a path separator, so the copy lies beside the
  // settings file.
  aside += ".unreadable";
  EXPECT_EQ(engine::ReadFileBytes(aside).value(), "{\"Level\": 7, broken");
}

// The file's text for one key: `"key": value` as the store writes a member.
std::string Member(const std::string& key, const std::string& valueText) {
  // The single space after the colon matters, since the tests search the written file for this
  // exact text.
  return "\"" + key + "\": " + valueText;
}

TEST_F(SettingsStore, KeepsWhatItDoesNotReadAndRefusesNumbersOutOfRange) {
  // One value the store cannot give out as an int, float or string, and whether reloading should
  // complain about its size.
  struct Case {
    const char* text;
    bool outOfRange;  // logged as such
  };
  // The numbers run from one below the smallest 32-bit int up to 1e400, which does not even fit a
  // double. The last case has brackets inside a string, so finding the end of the value by
  // counting brackets alone would cut it short.
  const Case cases[] = {
      {"99999999999", true},
      {"-2147483649", true},
      {"18446744073709551615", true},
      {"123456789012345678901234567890", true},
      {"1e300", true},
      {"-1e300", true},
      {"1e400", true},
      {"true", false},
      {"false", false},
      {"null", false},
      {"[1, 2.50, \"x\"]", false},
      {"{\"a\": [1, {\"b\": \"]}\"}], \"c\": {}}", false},
  };
  auto& settings = engine::Settings::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::WriteFileAtomic(settings.FilePath(), "{" + Member("Kept", c.text) + ", \"Level\": 7}");
    // Created before Reload, since the range message is logged while the file is being read.
    engine::LogCapture log;
    settings.Reload();
    EXPECT_EQ(log.Contains("out of range"), c.outOfRange) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(settings.HasKey("Kept"));
    // The key counts as present, yet each getter falls back to the default it was given.
    EXPECT_EQ(settings.GetInt("Kept", -7), -7);
    EXPECT_EQ(settings.GetFloat("Kept", -7.0f), -7.0f);
    EXPECT_EQ(settings.GetString("Kept", "none"), "none");
    // Another key changes: the file is written, the kept value as it was.
    settings.SetInt("Level", 8);
    settings.Save();
    const std::string file = engine::ReadFileBytes(settings.FilePath()).value();
    // The text must match to the letter: 2.50 keeps its last zero, and 1e400 is not turned into
    // another number.
    EXPECT_NE(file.find(Member("Kept", c.text)), std::string::npos) << file;
    EXPECT_NE(file.find(Member("Level", "8")), std::string::npos) << file;
  }
}

TEST_F(SettingsStore, ReadsTheValuesThatFitAndKeepsTheirText) {
  auto& settings = engine::Settings::Instance();
  engine::WriteFileAtomic(settings.FilePath(),
                          "{\"Max\": 2147483647, \"Min\": -2147483648, \"Volume\": 0.30, \"Big\": 3e38, "
                          "\"Name\": \"\\u00e9t\\u00e9\", \"Touched\": 0}");
  settings.Reload();
  EXPECT_EQ(settings.GetInt("Max"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int and so cannot simply be
  // negated as one.
  EXPECT_EQ(settings.GetInt("Min"), -2147483647 - 1);
  EXPECT_FLOAT_EQ(settings.GetFloat("Volume"), 0.3f);
  EXPECT_FLOAT_EQ(settings.GetFloat("Big"), 3e38f);
  EXPECT_EQ(settings.GetString("Name"), "\xC3\xA9t\xC3\xA9");
  // Forces a rewrite, so the values that were not touched have to pass through the writer.
  settings.SetInt("Touched", 1);
  settings.Save();
  const std::string file = engine::ReadFileBytes(settings.FilePath()).value();
  // The spelling from the file is expected back: 0.30 with its zero, and the escapes as escapes
  // although GetString returned the decoded letters.
  for (const char* kept : {"\"Volume\": 0.30", "\"Big\": 3e38", "\"Name\": \"\\u00e9t\\u00e9\""}) {
    EXPECT_NE(file.find(kept), std::string::npos) << kept << "\n" << file;
  }
}

TEST_F(SettingsStore, WritesTheFileOnlyWhenAValueChanged) {
  auto& settings = engine::Settings::Instance();
  // Written without spaces after the colons, unlike the store's own form. A rewrite therefore
  // changes the bytes even when the values are equal, which is how the test notices a needless
  // one.
  const std::string original = "{\"Level\":7,\"Name\":\"a\",\"Volume\":0.5,\"Odd\":[true]}";
  struct Case {
    const char* what;
    std::function<void(engine::Settings&)> act;
    // Whether Save must write a different file after the action.
    bool changes;
  };
  const Case cases[] = {
      {"nothing", [](engine::Settings&) {}, false},
      {"the same int", [](engine::Settings& s) { s.SetInt("Level", 7); }, false},
      {"the same string", [](engine::Settings& s) { s.SetString("Name", "a"); }, false},
      {"the same float", [](engine::Settings& s) { s.SetFloat("Volume", 0.5f); }, false},
      {"a missing key deleted", [](engine::Settings& s) { s.DeleteKey("Missing"); }, false},
      {"another int", [](engine::Settings& s) { s.SetInt("Level", 8); }, true},
      {"the same number as a string", [](engine::Settings& s) { s.SetString("Level", "7"); }, true},
      {"a kept value replaced", [](engine::Settings& s) { s.SetInt("Odd", 1); }, true},
      {"a key deleted", [](engine::Settings& s) { s.DeleteKey("Name"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the file before each case, so a change saved by one does not reach the next.
    engine::WriteFileAtomic(settings.FilePath(), original);
    settings.Reload();
    c.act(settings);
    settings.Save();
    EXPECT_EQ(engine::ReadFileBytes(settings.FilePath()).value() != original, c.changes);
  }
  settings.Reload();
  settings.SetFloat("Zero", 0.0f);
  settings.Save();
  const std::string once = engine::ReadFileBytes(settings.FilePath()).value();
  // The two zeros compare equal as floats, so a plain comparison of values would miss this change
  // and skip the write.
  settings.SetFloat("Zero", -0.0f);
  settings.Save();
  EXPECT_NE(engine::ReadFileBytes(settings.FilePath()).value(), once) << "-0 is written differently";
}

TEST_F(SettingsStore, StringsThatAreNotUtf8KeepTheirBytes) {
  auto& settings = engine::Settings::Instance();
  // The explicit length of 12 in the fourth value takes in the NUL in the middle and the literal's
  // closing one, so a NUL at the end must survive as well.
  const std::string values[] = {
      std::string("/tmp/mk\xFF") + "save",  // a save folder's path
      "\xC3",                               // cut off in the middle of a character
      "\\xff \\\\ \xFF",                    // escapes' look-alikes beside a stray byte
      std::string("nul\0in\xFEside", 12),
      "\xC3\xA9t\xC3\xA9 \x1B[31m",  // UTF-8, control characters included
  };
  settings.Reload();
  for (std::size_t i = 0; i < std::size(values); ++i)
    settings.SetString("Path" + std::to_string(i), values[i]);
  settings.Save();
  // The values have to come back through the JSON text, which itself must be valid UTF-8.
  settings.Reload();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(settings.GetString("Path" + std::to_string(i)), values[i]) << i;
  }
  // Keys have no byte form as values do: one that is not UTF-8 is refused with an exception and
  // leaves no entry behind.
  EXPECT_THROW(settings.SetInt("Key\xFF", 1), engine::EngineError);
  EXPECT_FALSE(settings.HasKey("Key\xFF"));
}

TEST_F(SettingsStore, AFloatWithoutAJsonFormKeepsTheOldValue) {
  auto& settings = engine::Settings::Instance();
  settings.Reload();
  settings.SetFloat("Volume", 0.5f);
  // JSON has no way to write infinities or NaN. The store logs each attempt and keeps the 0.5 set
  // before, and does not throw.
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    engine::LogCapture log;
    settings.SetFloat("Volume", bad);
    EXPECT_TRUE(log.Contains("\"Volume\" cannot hold")) << bad;
  }
  settings.Save();
  settings.Reload();
  EXPECT_EQ(settings.GetFloat("Volume"), 0.5f);
}

TEST_F(TempFolder, TheDefaultLogFileIsInTheWritableFolder) {
  const auto path = engine::UseDefaultLogFile();
  engine::Log("hello {}", 42);
  engine::SetLogFile({});
  EXPECT_EQ(path, folder_ / "engine.log");
  // The comparison is exact, so the file holds the message and a line break, with no prefix and no
  // earlier lines.
  EXPECT_EQ(engine::ReadFileBytes(path).value(), "hello 42\n");
}

TEST(Resources, FindsTablesByPathWithoutExtension) {
  test_support::EngineSandbox sandbox;
  const auto folder = sandbox.UseEmptyAssets();
  engine::WriteFileAtomic(folder / "Data" / "Sample.csv", "Id,Name\r\n1,a\r\n");
  // The name is given without .csv, and the content comes back with its \r\n line ends unchanged.
  EXPECT_EQ(engine::LoadTextAsset("Data/Sample").value(), "Id,Name\r\n1,a\r\n");
  EXPECT_FALSE(engine::LoadTextAsset("Data/Missing").has_value());
  EXPECT_FALSE(engine::LoadTextAsset("../etc/passwd").has_value());
  // The same missing table that gives no value above is an exception in this variant.
  EXPECT_THROW(engine::LoadTextAssetOrThrow("Data/Missing"), engine::ResourceError);
}

TEST(Resources, OnlyARegularFileTakesTheNameAndItsBytesComeWhole) {
  test_support::EngineSandbox sandbox;
  const auto folder = sandbox.UseEmptyAssets();
  // A folder and a pipe by the first names are passed over, without waiting
  // for a writer to the pipe.
  std::filesystem::create_directories(folder / "Data" / "Table.csv");
  // Opening a pipe for reading normally blocks until a writer appears, so a lookup that did so
  // would hang the test and not just fail it.
  ASSERT_EQ(::mkfifo((folder / "Data" / "Table.json").c_str(), 0644), 0);
  std::string big(100000, 'x');
  // Puts a changing digit at every 97th byte, so a lost, repeated or shifted piece shows up, which
  // a run of equal letters would hide.
  for (size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>('0' + i % 10);
  engine::WriteFileAtomic(folder / "Data" / "Table.txt", big);
  // The folder and the pipe share this name with other extensions, and the search has to go on to
  // the .txt file.
  EXPECT_EQ(engine::LoadTextAsset("Data/Table"), big);

  // Starts as true, so the first call has to clear it itself.
  bool found = true;
  EXPECT_FALSE(engine::ReadRegularFileBytes(folder / "Data" / "Table.csv", found).has_value());
  EXPECT_FALSE(found);
  EXPECT_FALSE(engine::ReadRegularFileBytes(folder / "Data" / "Table.json", found).has_value());
  EXPECT_FALSE(found);
  EXPECT_FALSE(engine::ReadRegularFileBytes(folder / "Data" / "None", found).has_value());
  EXPECT_FALSE(found);
  EXPECT_EQ(engine::ReadRegularFileBytes(folder / "Data" / "Table.txt", found), big);
  EXPECT_TRUE(found);
  engine::WriteFileAtomic(folder / "Data" / "Empty.csv", "");
  // An empty file is a found asset with empty text, which differs from the missing value of an
  // unknown name.
  EXPECT_EQ(engine::LoadTextAsset("Data/Empty"), "");
}

TEST(ReadFileBytes, ReadsWhatIsNoRegularFileToItsEnd) {
  // A pipe's bytes have no size to go by.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text(10000, 'p');
  // Nobody is reading yet, so the text must fit into the pipe's buffer or this call would block
  // for good; 10,000 bytes do under Linux's usual 64 KiB.
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  // The write end is closed by now, and it has to be: a reader sees the end of a pipe only when no
  // writer is left. The /proc path lets the pipe be opened by name.
  EXPECT_EQ(engine::ReadFileBytes(fmt::format("/proc/self/fd/{}", ends[0])), text);
  ::close(ends[0]);
  // A folder has no bytes to read and gives no value.
  EXPECT_FALSE(engine::ReadFileBytes("/").has_value());
}

}  // namespace
