/*
 * Checks the way of the profile between disk and memory: loading, falling back to the default
 * profile, filling in keys a file lacks, and saving. A restart is played by
 * ResetInstanceForTesting, after which the next Profile() call loads again, so a test puts its
 * file in place before that call. A file that cannot be used is kept under a numbered name before
 * the defaults replace it, and the last tests cover that numbering on its own. The write-failure
 * point and MECHAKART_DES_KEYS apply to the whole process, so tests that change them set them
 * back.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/data/des_code.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using game::ProfileDictionary;
using game::ProfileValue;
using profile_test::ProfileTest;

using ProfileLoading = ProfileTest;

TEST_F(ProfileLoading, FirstStartWritesTheDefaultsBeforeAnyRead) {
  // The test means something only if no profile exists yet, so a leftover file stops it here.
  ASSERT_FALSE(std::filesystem::exists(ProfilePath()));
  auto& profile = Profile();
  // Written as a save writes them, so that a save before any change finds
  // the file as it would write it and leaves it alone.
  EXPECT_EQ(SavedProfile(), AsSaved(Defaults()));
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(ProfilePath().c_str(), &before), 0);
  profile.SaveData();
  ASSERT_EQ(::stat(ProfilePath().c_str(), &after), 0);
  // A rewritten file would hold the same bytes, so the contents cannot show whether the save left
  // it alone. A replacement moved into place has another inode number, which is what gives it
  // away.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the save replaced the file";
  EXPECT_EQ(profile.GetItemNum(game::ItemType::Coin),
            Defaults().at("Item").AsDictionary().at("Coin").AsInt());
  EXPECT_EQ(profile.DataFileName, "PlayerData");
}

struct UnusableFile {
  const char* name;
  std::string bytes;
};

TEST_F(ProfileLoading, UnusableFileIsKeptAsideAndReplacedByTheDefaults) {
  // The text inside is a valid profile, so the password alone makes this file unusable.
  const std::string otherKey = game::DesCode::EncryptDES(R"({"Item":{"Coin":5}})", "OtherKey").value();
  // The cases follow how far a load can get: no content, text that is not base64, the wrong key,
  // text that decrypts but is no JSON, and JSON whose top level is not an object.
  const UnusableFile files[] = {
      {"null", "null\n"},
      {"NULL without line end", "NULL"},
      {"empty", ""},
      {"not base64", "this is not a profile!\n"},
      {"another install's key", otherKey + "\n"},
      {"not JSON", game::EncryptProfileText("Coin=5") + "\n"},
      {"JSON but no object", game::EncryptProfileText("[1,2,3]") + "\n"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    // The folder is emptied for each case, since a copy kept by the case before would push this
    // one to number 2.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    WriteProfileBytes(file.bytes);
    game::PlayerData::ResetInstanceForTesting();

    engine::LogCapture log;
    Profile();
    const auto kept = folder_ / "PlayerData.damaged-1";
    // The kept copy must match byte for byte, a missing line end included. The "<missing>" text
    // matters for the empty file, where an absent copy read as "" would pass for a kept one.
    EXPECT_EQ(engine::ReadFileBytes(kept).value_or("<missing>"), file.bytes);
    EXPECT_TRUE(log.Contains(kept.string()));
    EXPECT_EQ(SavedProfile(), AsSaved(Defaults()));
    EXPECT_EQ(Profile().LiveData(), Defaults());
  }
}

TEST_F(ProfileLoading, NestingBeyondTheLimitIsADamagedFile) {
  // The file decrypts and its nesting alone is at fault. A reader that followed 50000 levels by
  // recursion could run out of stack, so the depth has to be refused while reading.
  const std::string bytes = game::EncryptProfileText(profile_test::NestedJson(50000)) + "\n";
  WriteProfileBytes(bytes);

  engine::LogCapture log;
  EXPECT_EQ(Profile().LiveData(), Defaults());
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.damaged-1").value_or("<missing>"), bytes);
  EXPECT_TRUE(log.Contains("nest deeper than 64 levels"));
}

TEST_F(ProfileLoading, ListsAndNullsOfTheFileSurviveASave) {
  ProfileDictionary saved = Defaults();
  // A list mixing text and a number stands for content the typed getters do not read, which still
  // has to get through a load and a save.
  saved["Carrier"] = ProfileValue(game::ProfileList{ProfileValue("CMCC"), ProfileValue(3)});
  saved["SelectedLevel"] = ProfileValue::Null();
  saved.at("UIGuide").AsDictionary()["LeftRoleGuide"] = ProfileValue::Null();
  saved["PlatformFlag"] = ProfileValue::Null();
  WriteProfile(saved);

  auto& profile = Profile();
  // A null reads as a missing key: the default takes its place.
  EXPECT_EQ(profile.GetSelectedLevel(), Defaults().at("SelectedLevel").AsInt());
  EXPECT_TRUE(profile.GetUIGuideState(game::UIGuideType::LeftRoleGuide));
  // The getter wants the "|" text form and refuses a real list, even an empty one. The next line
  // stores a readable value again before the save.
  profile.SetProperty("ModelState", ProfileValue(game::ProfileList{}));
  EXPECT_THROW(profile.GetModelState(), engine::CastError);
  profile.SetModelState(std::vector<int>{101});
  profile.SaveData();

  const ProfileDictionary after = SavedProfile();
  EXPECT_EQ(after.at("Carrier"), saved.at("Carrier"));
  EXPECT_EQ(after.at("PlatformFlag"), ProfileValue::Null());
  // SelectedLevel was read above, so the default took the place of its null and was saved.
  // PlatformFlag was not read and keeps its null: filling in happens on access, not while loading.
  EXPECT_EQ(after.at("SelectedLevel"), Defaults().at("SelectedLevel"));
}

TEST_F(ProfileLoading, TheStartFromDefaultsIsToldOnStderrEvenWhenTheLogIsMuted) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* desKeys;  // MECHAKART_DES_KEYS while loading, or nullptr
    // The reason as it stands between the parentheses of the message.
    const char* why;
  };
  // Encrypted before any case sets MECHAKART_DES_KEYS. The second case is therefore a good file
  // that becomes unusable just because the variable changes before the load.
  const std::string saved = game::EncryptProfileText(game::WriteProfileJson(Defaults())) + "\n";
  const Case cases[] = {
      {"scrambled", "scrambled\n", nullptr, "it does not decrypt with this install's key"},
      {"other DesKeys", saved, "0011223344556677",
       "it was written under other DesKeys than the ones in force, MECHAKART_DES_KEYS"},
      {"same DesKeys, other key", game::DesCode::EncryptDES("{\"a\":1}", "OtherKey").value(), nullptr,
       "it does not decrypt with this install's key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    WriteProfileBytes(c.bytes);
    if (c.desKeys) ::setenv("MECHAKART_DES_KEYS", c.desKeys, 1);
    game::PlayerData::ResetInstanceForTesting();

    // With the log muted, text on stderr can only be the direct message to the player, which is
    // why the whole captured text is compared below.
    engine::SetLogToStderr(false);
    ::testing::internal::CaptureStderr();
    Profile();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Switched back on before the checks, so that the log is in its usual state for whatever runs
    // next.
    engine::SetLogToStderr(true);
    ::unsetenv("MECHAKART_DES_KEYS");

    const std::string kept = (folder_ / "PlayerData.damaged-1").string();
    EXPECT_EQ(err, "The saved profile " + ProfilePath().string() + " cannot be used (" + c.why +
                       "); it is kept as " + kept + " and the game starts from the default profile\n");
    EXPECT_EQ(engine::ReadFileBytes(kept), c.bytes);
  }
}

TEST_F(ProfileLoading, EarlierKeptCopiesAreNeverOverwritten) {
  // The first load replaces the damaged file with the defaults, so the second round writes new
  // damage over them. Its bytes differ from the first copy, which is why it gets a number of its
  // own.
  for (const char* damaged : {"first damage\n", "second damage\n"}) {
    WriteProfileBytes(damaged);
    game::PlayerData::ResetInstanceForTesting();
    Profile();
  }
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.damaged-1").value_or(""), "first damage\n");
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.damaged-2").value_or(""), "second damage\n");
}

TEST_F(ProfileLoading, ShortStoredKeyNeitherLoopsNorLosesTheProfile) {
  struct Case {
    const char* name;
    const char* writtenWith;  // the password of the file on disk
    int coins;                // what the profile holds after the starts
    bool keptAside;
  };
  // The stored key is too short for DES, which takes 8 bytes, and is replaced by this device's
  // key, 5eed0123. A file written with that key still opens and keeps its 4321 coins. One written
  // with another key is set aside, and the profile starts with 1000.
  const Case cases[] = {
      {"written with this device's key", "5eed0123", 4321, false},
      {"written with another key", "OtherKey", 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The folder has just been emptied, so the settings are read again before this case stores its
    // own key.
    engine::Settings::Instance().Reload();
    ProfileDictionary saved = Defaults();
    saved.at("Item").AsDictionary()["Coin"] = ProfileValue(4321);
    WriteProfileBytes(game::DesCode::EncryptDES(game::WriteProfileJson(saved), c.writtenWith).value() + "\n");
    engine::Settings::Instance().SetString("KeyString", "abc");

    // Several starts, because the replacement key has to last. If a later start used a different
    // one, it could not open the file the first start left and would set aside a second copy.
    for (int start = 0; start < 3; ++start) {
      game::PlayerData::ResetInstanceForTesting();
      EXPECT_EQ(Profile().GetItemNum(game::ItemType::Coin), c.coins);
    }
    EXPECT_EQ(engine::Settings::Instance().GetString("KeyString"), "5eed0123");
    EXPECT_EQ(std::filesystem::exists(folder_ / "PlayerData.damaged-1"), c.keptAside);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.damaged-2"));
    EXPECT_EQ(SavedProfile().at("Item").AsDictionary().at("Coin"), ProfileValue(c.coins));
  }
}

TEST_F(ProfileLoading, SavedProfileGainsTheKeysOfANewerDefaultProfile) {
  // An older profile is made from the defaults by removing one plain key, one member of a nested
  // record and one whole nested record, the three shapes a newly added key can have.
  ProfileDictionary older = Defaults();
  older.erase("PhoneNumber");
  older.at("UIGuide").AsDictionary().erase("LeftRoleGuide");
  older.erase("CommonGift");
  older.at("Item").AsDictionary()["Coin"] = ProfileValue(4321);
  WriteProfile(older);

  auto& profile = Profile();
  EXPECT_EQ(profile.GetItemNum(game::ItemType::Coin), 4321);
  // Loading adds nothing by itself: the key is still absent here, and the getter on the next line
  // copies it over from the defaults.
  EXPECT_FALSE(profile.LiveData().contains("PhoneNumber"));
  EXPECT_EQ(profile.GetPhoneNumber(), "");
  EXPECT_TRUE(profile.GetUIGuideState(game::UIGuideType::LeftRoleGuide));
  // A nested record the old profile lacks entirely is taken over for a write, too.
  profile.SetCommonGiftIsBuy(true);
  EXPECT_EQ(profile.GetCommonGiftType(), game::PayType::None);

  profile.SaveData();
  const ProfileDictionary saved = SavedProfile();
  // What the reads filled in is part of the live profile and is saved with it, next to the coins
  // the player already had.
  EXPECT_EQ(saved.at("PhoneNumber"), ProfileValue(""));
  EXPECT_EQ(saved.at("UIGuide").AsDictionary().at("LeftRoleGuide"), ProfileValue(true));
  EXPECT_EQ(saved.at("CommonGift").AsDictionary().at("IsBuy"), ProfileValue(true));
  EXPECT_EQ(saved.at("Item").AsDictionary().at("Coin"), ProfileValue(4321));
}

TEST_F(ProfileLoading, MissingDefaultProfileIsAnErrorAndTheNextAccessTriesAgain) {
  engine::SetAssetsRoot(folder_ / "no-assets");
  EXPECT_THROW(Profile(), engine::ResourceError);
  engine::SetAssetsRoot(MECHAKART_SOURCE_ASSETS);
  // There is no reset in between: a load that threw must leave no half-made instance behind, so
  // that this call loads from the start.
  EXPECT_NO_THROW(Profile());
}

TEST_F(ProfileLoading, UnwritableFolderStillGivesAPlayableProfile) {
  // The very first byte of a write fails. The profile in memory is complete by then, so the error
  // is logged and the game can go on.
  engine::testing::SetWriteFailureAfter(0);
  engine::LogCapture log;
  auto& profile = Profile();
  EXPECT_TRUE(log.Contains("cannot write the default profile"));
  EXPECT_EQ(profile.LiveData(), Defaults());
  engine::testing::SetWriteFailureAfter(-1);
  // The profile has not changed since it was loaded, but no file was written for it, so this save
  // must write one.
  profile.SaveData();
  EXPECT_EQ(SavedProfile(), AsSaved(Defaults()));
}

using ProfileAccess = ProfileTest;

TEST_F(ProfileAccess, KeyInNeitherProfileIsAnError) {
  auto& profile = Profile();
  EXPECT_THROW(profile.GetProperty("NoSuchKey"), engine::ResourceError);
  EXPECT_THROW(profile.GetProperty("Item", "NoSuchItem"), engine::ResourceError);
  // The write to a member must fail before it creates the outer record; the check below shows that
  // no empty NoSuchKey was left behind.
  EXPECT_THROW(profile.SetProperty("NoSuchKey", "Member", ProfileValue(1)), engine::ResourceError);
  EXPECT_FALSE(profile.LiveData().contains("NoSuchKey"));
}

TEST_F(ProfileAccess, DirectReadsWantTheirKindAndChangeNothing) {
  auto& profile = Profile();
  profile.SetProperty("SelectedModel", ProfileValue("101"));
  profile.SetProperty("IsNewPlayer", ProfileValue(1));
  const ProfileDictionary before = profile.LiveData();
  // These getters do not convert: the text "101" is no integer and the number 1 is no bool,
  // although both could be read as one.
  EXPECT_THROW(profile.GetSelectedModel(), engine::CastError);
  EXPECT_THROW(profile.GetNewPlayerState(), engine::CastError);
  // SelectedModel holds a plain value, not a record. Writing a member into it is refused and does
  // not replace the value.
  EXPECT_THROW(profile.SetProperty("SelectedModel", "Inner", ProfileValue(1)), engine::CastError);
  EXPECT_EQ(profile.LiveData(), before);
}

TEST_F(ProfileAccess, ParsedReadsGoThroughTheValuesText) {
  auto& profile = Profile();
  // These getters turn the stored value into text and parse that. A leading space is accepted,
  // true is read by way of its text, and the integer 1 becomes 1.0f.
  profile.SetProperty("ForeverDoubleCoin", ProfileValue(" 1"));
  profile.SetProperty("SoundState", ProfileValue("false"));
  profile.SetProperty("MusicState", ProfileValue(true));
  profile.SetProperty("SoundVolume", ProfileValue(1));
  profile.SetProperty("MusicVolume", ProfileValue("0.25"));
  profile.SetProperty("StrengthRecoverLT", ProfileValue(12));
  EXPECT_EQ(profile.GetForeverDoubleCoin(), 1);
  EXPECT_FALSE(profile.GetSoundState());
  EXPECT_TRUE(profile.GetMusicState());
  EXPECT_EQ(profile.GetSoundVolume(), 1.0f);
  EXPECT_EQ(profile.GetMusicVolume(), 0.25f);
  EXPECT_EQ(profile.GetStrengthRecoverLT(), 12);

  // The same route has its limits: 1.5 is not the text of an integer, and 1 is not the text of a
  // bool.
  profile.SetProperty("ForeverDoubleCoin", ProfileValue(1.5f));
  profile.SetProperty("SoundState", ProfileValue(1));
  profile.SetProperty("StrengthRecoverLT", ProfileValue("soon"));
  EXPECT_THROW(profile.GetForeverDoubleCoin(), engine::ParseError);
  EXPECT_THROW(profile.GetSoundState(), engine::ParseError);
  EXPECT_THROW(profile.GetStrengthRecoverLT(), engine::ParseError);
  // One entry that does not parse fails the whole list; it is not skipped or read as 0.
  profile.SetProperty("LevelStarState", ProfileValue("3|x"));
  EXPECT_THROW(profile.GetLevelStarState(), engine::ParseError);
}

using ProfileSaving = ProfileTest;

TEST_F(ProfileSaving, SavedValuesComeBackAfterARestart) {
  auto& profile = Profile();
  profile.SetItemNum(game::ItemType::Coin, 77);
  profile.SetSoundVolume(0.1f);
  profile.SetMusicVolume(1.0f);
  // Quotes have to be escaped in the JSON, and the last three bytes are one UTF-8 character that
  // must come back unchanged.
  profile.SetPhoneNumber("+86 \"138\" \xE9\xBE\x99");
  profile.SetStrengthRecoverLT(638412345678901234);
  profile.SetAchievementCurrentNum(std::vector<float>{0.5f, 12.0f});
  profile.SaveData();
  const ProfileDictionary live = profile.LiveData();

  game::PlayerData::ResetInstanceForTesting();
  auto& reloaded = Profile();
  EXPECT_EQ(reloaded.GetItemNum(game::ItemType::Coin), 77);
  EXPECT_EQ(reloaded.GetSoundVolume(), 0.1f);
  EXPECT_EQ(reloaded.GetMusicVolume(), 1.0f);
  EXPECT_EQ(reloaded.GetPhoneNumber(), "+86 \"138\" \xE9\xBE\x99");
  EXPECT_EQ(reloaded.GetStrengthRecoverLT(), 638412345678901234);
  EXPECT_EQ(reloaded.GetAchievementCurrentNum(), (std::vector<float>{0.5f, 12.0f}));
  // The live profile is compared in its saved form, because the file does not keep the kind of a
  // number: a volume of 1.0f is written as 1 and comes back as an integer, as the next check
  // shows.
  EXPECT_EQ(reloaded.LiveData(), AsSaved(live));
  EXPECT_EQ(reloaded.GetProperty("MusicVolume"), ProfileValue(1));
}

TEST_F(ProfileSaving, TheFileIsOneEncryptedLineOfCompactJson) {
  auto& profile = Profile();
  profile.SaveData();
  const std::string bytes = ProfileBytes();
  ASSERT_FALSE(bytes.empty());
  // The first line end found is the last byte, so the file is a single line. It is cut off below
  // because it is not part of the encrypted text.
  EXPECT_EQ(bytes.find('\n'), bytes.size() - 1);
  const auto json = game::DesCode::DecryptDES(bytes.substr(0, bytes.size() - 1), game::DesCode::PassWord());
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, game::WriteProfileJson(profile.LiveData()));
}

TEST_F(ProfileSaving, ASaveOfTheSameProfileStillFollowsTheKeyTheVectorAndTheFile) {
  auto& profile = Profile();
  profile.SetItemNum(game::ItemType::Coin, 100);
  profile.SaveData();
  const std::string first = ProfileBytes();
  profile.SaveData();
  EXPECT_EQ(ProfileBytes(), first);
  // Reads the file anew on each call, so the answer is about the file as the latest save left it.
  const auto decrypts = [this](const std::string& password) {
    const std::string bytes = ProfileBytes();
    return game::DesCode::DecryptDES(bytes.substr(0, bytes.size() - 1), password).has_value();
  };

  // A file gone between two saves of an unchanged profile is written again.
  std::filesystem::remove(ProfilePath());
  profile.SaveData();
  EXPECT_EQ(ProfileBytes(), first);

  // Another password: the same profile is encrypted under the new one.
  engine::Settings::Instance().SetString("KeyString", "NewKey12");
  // The profile is the same as at the last save. A save skipped on that ground alone would leave
  // the file under the old password.
  profile.SaveData();
  EXPECT_TRUE(decrypts("NewKey12"));
  EXPECT_FALSE(decrypts("5eed0123"));

  // Other DesKeys: the same profile is encrypted with the new vector.
  const std::string underDefaultKeys = ProfileBytes();
  ::setenv("MECHAKART_DES_KEYS", "0011223344556677", 1);
  profile.SaveData();
  EXPECT_NE(ProfileBytes(), underDefaultKeys);
  EXPECT_TRUE(decrypts("NewKey12"));
  ::unsetenv("MECHAKART_DES_KEYS");
  profile.SaveData();
  // The same profile, password and vector give the same bytes again, which is what makes comparing
  // whole files meaningful in this test.
  EXPECT_EQ(ProfileBytes(), underDefaultKeys);
  EXPECT_EQ(SavedProfile().at("Item").AsDictionary().at("Coin"), ProfileValue(100));
}

TEST_F(ProfileSaving, KilledSaveLeavesTheOldFileAndTheProfileInMemory) {
  auto& profile = Profile();
  profile.SetItemNum(game::ItemType::Coin, 100);
  profile.SaveData();
  const std::string before = ProfileBytes();

  profile.SetItemNum(game::ItemType::Coin, 250);
  // The write is cut before the first byte, early on, and one byte before the end. The last works
  // because 250 has as many digits as 100, so the new file would be exactly as long as the old
  // one.
  for (long tornAfter : {0L, 10L, static_cast<long>(before.size()) - 1}) {
    engine::testing::SetWriteFailureAfter(tornAfter);
    EXPECT_THROW(profile.SaveData(), engine::IoError) << tornAfter;
    EXPECT_EQ(ProfileBytes(), before) << tornAfter;
  }
  engine::testing::SetWriteFailureAfter(-1);
  // The failed saves throw to the caller but leave the change in memory, so a later save can still
  // write it.
  EXPECT_EQ(profile.GetItemNum(game::ItemType::Coin), 250);

  // A restart after the failed saves finds the last good profile.
  game::PlayerData::ResetInstanceForTesting();
  EXPECT_EQ(Profile().GetItemNum(game::ItemType::Coin), 100);
  // No torn file was ever in the profile's place, so the restart had nothing to set aside.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.damaged-1"));
}

}  // namespace

using KeptCopies = ProfileTest;

TEST_F(KeptCopies, NumbersRiseAndTheNewestIsNeverRepeated) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;  // file name, bytes
    std::string kept;                                         // the copy KeepCopyBeside names
  };
  // The next number is one above the highest in use, and only that newest copy is compared. With
  // copies 1 and 3 a new one becomes 4: the gap at 2 stays, and equal bytes in copy 1 do not
  // count. Names with another ending or another label are ignored, so backup-2.tmp99 and damaged-7
  // do not raise the number.
  const Case cases[] = {
      {"first copy", {}, "PlayerData.backup-1"},
      {"after a different copy", {{"PlayerData.backup-1", "older"}}, "PlayerData.backup-2"},
      {"same bytes as the newest", {{"PlayerData.backup-1", "profile"}}, "PlayerData.backup-1"},
      {"same bytes as an older one only",
       {{"PlayerData.backup-1", "profile"}, {"PlayerData.backup-3", "older"}},
       "PlayerData.backup-4"},
      {"other names beside it",
       {{"PlayerData.backup-2", "older"},
        {"PlayerData.backup-2.tmp99", "torn"},
        {"PlayerData.backup-x", "other"},
        {"PlayerData.damaged-7", "profile"}},
       "PlayerData.backup-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    WriteProfileBytes("profile");
    for (const auto& [name, bytes] : c.before) engine::WriteFileAtomic(folder_ / name, bytes);
    // The extra one is the profile itself, which lies in the folder next to its copies.
    const size_t filesBefore = c.before.size() + 1;

    EXPECT_EQ(game::KeepCopyBeside("PlayerData", "backup"), folder_ / c.kept);
    EXPECT_EQ(engine::ReadFileBytes(folder_ / c.kept).value_or("<missing>"), "profile");
    // A copy is expected to be added unless the name to be returned was there before. The exact
    // file count below then also shows that no temporary file is left over.
    const bool added = std::none_of(c.before.begin(), c.before.end(),
                                    [&](const auto& file) { return file.first == c.kept; });
    const auto files = std::distance(std::filesystem::directory_iterator(folder_), {});
    EXPECT_EQ(static_cast<size_t>(files), filesBefore + (added ? 1 : 0));
    for (const auto& [name, bytes] : c.before) EXPECT_EQ(engine::ReadFileBytes(folder_ / name), bytes);
  }
}

TEST_F(KeptCopies, ACopyCutOffMidWriteNeverTakesTheCopysName) {
  WriteProfileBytes("the player's progress");
  for (long tornAfter : {0L, 5L}) {
    engine::testing::SetWriteFailureAfter(tornAfter);
    EXPECT_THROW(game::KeepCopyBeside("PlayerData", "backup"), engine::IoError);
    // A failed copy must not use up the number, so the complete one after the loop still becomes
    // backup-1.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.backup-1")) << tornAfter;
  }
  engine::testing::SetWriteFailureAfter(-1);
  EXPECT_EQ(game::KeepCopyBeside("PlayerData", "backup"), folder_ / "PlayerData.backup-1");
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.backup-1"), "the player's progress");
}

TEST_F(KeptCopies, TheSameDamagedFileIsKeptOnce) {
  for (int start = 0; start < 3; ++start) {
    // Written again in each round, because the load before replaced the damaged file with the
    // defaults. The bytes equal those of the newest kept copy, so number 1 serves all three
    // starts.
    WriteProfileBytes("damaged\n");
    game::PlayerData::ResetInstanceForTesting();
    EXPECT_EQ(Profile().LiveData(), Defaults());
  }
  EXPECT_EQ(engine::ReadFileBytes(folder_ / "PlayerData.damaged-1"), "damaged\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.damaged-2"));
}
