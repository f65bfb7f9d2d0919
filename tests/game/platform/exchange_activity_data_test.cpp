/*
 * Drives the exchange activity store through its life on disk: defaults written on first use,
 * changes saved as one encrypted line, the object dropped and read back. The tests reach the store
 * through Instance(), which loads the file when no object exists, so a test that wants a file read
 * must write it first and call Restart() before the next Instance(). Damaged files, failed writes
 * and values of the wrong type each have their own test. The last tests cover the server-driven
 * switches and the merging of JSON texts.
 */
#include "game/platform/exchange_activity_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"
#include "tests/support/profile_sandbox.h"

namespace {

using game::ExchangeActivityData;
using game::ProfileDictionary;
using game::ProfileValue;

// Each test gets its own save folder from the sandbox member, and the helpers look at the file
// itself and not at the object in memory.
class ExchangeStore : public ::testing::Test {
 protected:
  std::filesystem::path StorePath() const { return sandbox.SaveFolder() / "ExchangeActivityData"; }

  // Reads the shipped defaults from the same resource the store uses, so the expectations follow
  // the data when it is edited.
  static ProfileDictionary Defaults() {
    return game::ParseDefaultProfile(engine::LoadTextAssetOrThrow(ExchangeActivityData::kDefaultResource));
  }
  // The store as its file holds it now.
  ProfileDictionary Saved() const {
    // A missing file fails the test here but does not stop it: the empty text goes on and, like a
    // line that does not decode, ends as an empty dictionary.
    const auto bytes = engine::ReadFileBytes(StorePath());
    EXPECT_TRUE(bytes.has_value());
    std::string line = bytes.value_or("");
    // The file ends in a newline that is not part of the encrypted text, so it is taken off before
    // decoding.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return game::DecodeProfileLine(line).value_or(ProfileDictionary{});
  }
  // Writes the same form a save has, one encrypted line with a newline, so the store accepts the
  // file and the test can choose its content.
  void WriteStore(const std::string& json) const {
    engine::WriteFileAtomic(StorePath(), game::EncryptProfileText(json) + "\n");
  }
  // Drops the store's object, as a new process would start without it.
  static void Restart() { engine::World::Instance().Reset(); }

  test_support::ProfileSandbox sandbox;
};

TEST_F(ExchangeStore, FirstUseWritesTheDefaultsAndListsTheFourOffersInOrder) {
  // Shows that the file checked next was made by the first Instance() call and was not there
  // before.
  ASSERT_FALSE(std::filesystem::exists(StorePath()));
  ExchangeActivityData& data = *ExchangeActivityData::Instance();
  EXPECT_EQ(Saved(), Defaults());
  EXPECT_EQ(data.GetGameObject()->Name(), "(Singleton)ExchangeActivityData");
  EXPECT_EQ(data.GetTimeString(), Defaults().at("DataTime").AsString());

  const auto items = data.GetItemList();
  const ProfileDictionary defaults = Defaults();
  ASSERT_EQ(items.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The list counts from 0 but the member names and award ids count from 1: index 2 is "Item3"
    // with award id 3.
    const ProfileDictionary& shipped = defaults.at("Item" + std::to_string(i + 1)).AsDictionary();
    EXPECT_EQ(items[i].awardId, i + 1);
    EXPECT_EQ(items[i].name, shipped.at("Name").AsString());
    EXPECT_EQ(items[i].price, shipped.at("Price").AsInt());
    EXPECT_EQ(items[i].rest, shipped.at("Rest").AsInt());
    EXPECT_EQ(items[i].award, shipped.at("Award").AsString());
    EXPECT_EQ(items[i].isTrueGift, shipped.at("IsTrueGift").AsBool());
    EXPECT_FALSE(items[i].isGet);
  }
}

// SetItemData takes a whole offer but keeps just isGet from it. The test also changes rest and
// name, and after the restart both are back at their shipped values.
TEST_F(ExchangeStore, OnlyTheReceivedMarkIsWrittenBackAndItSurvivesARestart) {
  auto item = ExchangeActivityData::Instance()->GetItemList()[2];
  const int shippedRest = item.rest;
  item.isGet = true;
  item.rest = 0;
  item.name = "changed";
  ExchangeActivityData::Instance()->SetItemData(item);
  ExchangeActivityData::Instance()->SaveData();

  Restart();
  const auto reread = ExchangeActivityData::Instance()->GetItemList()[2];
  EXPECT_TRUE(reread.isGet);
  EXPECT_EQ(reread.rest, shippedRest);
  EXPECT_EQ(reread.name, Defaults().at("Item3").AsDictionary().at("Name").AsString());
}

TEST_F(ExchangeStore, AnUnusableFileIsKeptAsideAndTheDefaultsAreUsed) {
  // Each entry gives the file's bytes and the reason expected in the log. The torn one keeps the
  // first 17 characters of a valid encrypted text.
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } files[] = {
      {"empty", "", "it holds no exchange activity store"},
      {"not base64", "not a store at all\n", "it does not decrypt"},
      {"torn in the middle",
       game::EncryptProfileText(R"({"DataTime":"a long period text to tear"})").substr(0, 17),
       "it does not decrypt"},
      {"not JSON", game::EncryptProfileText("DataTime=1") + "\n",
       "its content is not an exchange activity store"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    // Every case expects its file to be kept under the suffix "-1", so the copy left by the case
    // before must be gone first.
    std::filesystem::remove_all(sandbox.SaveFolder());
    std::filesystem::create_directories(sandbox.SaveFolder());
    engine::WriteFileAtomic(StorePath(), file.bytes);
    // Dropping the object after the file is written makes the next Instance() load these bytes.
    Restart();

    engine::LogCapture log;
    ExchangeActivityData& data = *ExchangeActivityData::Instance();
    const auto kept = sandbox.SaveFolder() / "ExchangeActivityData.damaged-1";
    // The bytes set aside must equal the original ones exactly, so nothing of a damaged store is
    // lost when the defaults take its place.
    EXPECT_EQ(engine::ReadFileBytes(kept).value_or("<missing>"), file.bytes);
    EXPECT_TRUE(log.Contains(kept.string()));
    // The message names this store, never the profile.
    EXPECT_TRUE(log.Contains("The saved exchange activity store")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(file.why)) << ::testing::PrintToString(log.Lines());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("profile"), std::string::npos) << line;
    EXPECT_EQ(data.LiveData(), Defaults());
    EXPECT_EQ(Saved(), Defaults());
  }
}

TEST_F(ExchangeStore, AWriteTornByACrashLeavesTheLastSaveWhole) {
  auto item = ExchangeActivityData::Instance()->GetItemList()[0];
  item.isGet = true;
  ExchangeActivityData::Instance()->SetItemData(item);
  ExchangeActivityData::Instance()->SaveData();
  const ProfileDictionary before = Saved();

  // This change lives in memory only; both saves that follow fail, so it must not show up in the
  // file.
  ExchangeActivityData::Instance()->SetProperty("DataTime", "never written");
  engine::testing::SetWriteFailureAfter(8);
  // The two ways of saving differ in how they fail: SaveData throws IoError, while TrySaveData
  // logs the failure and returns false.
  EXPECT_THROW(ExchangeActivityData::Instance()->SaveData(), engine::IoError);
  engine::LogCapture log;
  EXPECT_FALSE(ExchangeActivityData::Instance()->TrySaveData());
  EXPECT_TRUE(log.Contains("The exchange activity could not be saved"));
  // The failure setting is global, so it has to be switched off again or it would reach later
  // writes and tests.
  engine::testing::SetWriteFailureAfter(-1);

  EXPECT_EQ(Saved(), before);
  // Reading through a new object proves the file is whole. Had the torn write replaced it, the
  // store would have been set aside as damaged and the received mark lost.
  Restart();
  EXPECT_TRUE(ExchangeActivityData::Instance()->GetItemList()[0].isGet);
  EXPECT_FALSE(std::filesystem::exists(sandbox.SaveFolder() / "ExchangeActivityData.damaged-1"));
}

TEST_F(ExchangeStore, GoingToTheBackgroundSavesTheStore) {
  ExchangeActivityData::Instance()->SetProperty("DataTime", "paused");
  engine::World::Instance().SetApplicationPaused(true);
  EXPECT_EQ(Saved().at("DataTime").AsString(), "paused");
  // Takes the pause back, so the shared world is not left paused.
  engine::World::Instance().SetApplicationPaused(false);
}

// Quoted values are parsed by the type of their member: "True" becomes true and "12" becomes 12.
// Defaults fill in at two levels, for a member missing from a saved offer (the name of Item2) and
// for an offer missing altogether (Item1).
TEST_F(ExchangeStore, OfferValuesAreReadThroughTheirTextAndMissingOnesComeFromTheDefaults) {
  WriteStore(R"({"DataTime":"x","Item2":{"IsTrueGift":"True","AwardId":"2","Price":"12","IsGet":"false"}})");
  const auto items = ExchangeActivityData::Instance()->GetItemList();
  EXPECT_TRUE(items[1].isTrueGift);
  EXPECT_EQ(items[1].price, 12);
  EXPECT_FALSE(items[1].isGet);
  EXPECT_EQ(items[1].name, Defaults().at("Item2").AsDictionary().at("Name").AsString());
  EXPECT_EQ(items[0].price, Defaults().at("Item1").AsDictionary().at("Price").AsInt());
}

TEST_F(ExchangeStore, AValueThatDoesNotParseNamesItsOfferAndMember) {
  WriteStore(R"({"Item2":{"Price":"twelve"}})");
  try {
    ExchangeActivityData::Instance()->GetItemList();
    // FAIL records the failure and returns from the test, so it is reached only when the call
    // above does not throw.
    FAIL() << "no ParseError";
  } catch (const engine::ParseError& error) {
    EXPECT_NE(std::string(error.what()).find("\"Item2\" / \"Price\" holds \"twelve\""), std::string::npos)
        << error.what();
  }
}

TEST_F(ExchangeStore, TheServerIsNeverAskedSoTheActivityStaysOff) {
  ExchangeActivityData& data = *ExchangeActivityData::Instance();
  engine::LogCapture log;
  data.InitFromServer();
  EXPECT_TRUE(log.Contains("Disable InitFromServer"));
  EXPECT_FALSE(data.GetActivityEnable());
  EXPECT_EQ(data.GetProbability(), 0.0f);
  EXPECT_EQ(data.GetServerProbability(0), 0);

  // With no table both probabilities are zero. The table {100, 30} gives 0.3, and an index past
  // its end or below zero gives 0 and does not throw.
  data.iArrServerProbability = std::vector<int>{100, 30};
  EXPECT_FLOAT_EQ(data.GetProbability(), 0.3f);
  EXPECT_EQ(data.GetServerProbability(0), 100);
  EXPECT_EQ(data.GetServerProbability(2), 0);
  EXPECT_EQ(data.GetServerProbability(-1), 0);
  // The enabled flag is not enough by itself: the activity counts as on only once the user state
  // is -1 as well.
  data.bActivityEnabled = true;
  EXPECT_FALSE(data.GetActivityEnable());
  data.iUserState = -1;
  EXPECT_TRUE(data.GetActivityEnable());
}

// The first check compares the exact text, so spacing matters there. The second parses the result,
// which also shows that numbers and strings keep their types.
TEST(ExchangeJson, CombineJsonDataMergesTwoObjects) {
  EXPECT_EQ(ExchangeActivityData::CombineJsonData(R"({"a":1})", R"({"b":"x"})"), R"({"a":1,"b":"x"})");
  const auto merged = game::ParseProfileJson(
      ExchangeActivityData::CombineJsonData(R"({"IMEI":"1", "channelid":"6"})", R"({"AwardID":3})"));
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->at("AwardID").AsInt(), 3);
  EXPECT_EQ(merged->at("IMEI").AsString(), "1");
}

}  // namespace
