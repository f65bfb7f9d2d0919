#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_message_list.h"
#include "engine/host/host_messages.h"
#include "tests/support/engine_sandbox.h"

namespace {

using engine::GameObject;
using engine::HostMessages;
using engine::HostMessageText;
using engine::World;

class HostMessagesTest : public ::testing::Test {
 protected:
  static HostMessages& messages() { return HostMessages::Instance(); }
  std::vector<std::string> heard;
  test_support::EngineSandbox sandbox;
};

TEST_F(HostMessagesTest, MessageReachesItsReceiverOnTheNextFrameInOrder) {
  GameObject* settings = GameObject::Create("PlatformSetting");
  messages().Register(*settings, "SetShowMoreGame",
                      [this](const std::string& v) { heard.push_back("more " + v); });
  messages().Register(*settings, "SetTelephoneNumber",
                      [this](const std::string& v) { heard.push_back("tel " + v); });
  messages().Post("SetTelephoneNumber", "400-800");
  messages().Post("SetShowMoreGame", "true");
  EXPECT_TRUE(heard.empty());  // nothing runs on the posting side
  World::Instance().StepFrame();
  EXPECT_EQ(heard, (std::vector<std::string>{"tel 400-800", "more true"}));
  World::Instance().StepFrame();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HostMessagesTest, DestroyedReceiverIsSkippedAndOthersStillHear) {
  GameObject* gone = GameObject::Create("Old");
  GameObject* kept = GameObject::Create("New");
  messages().Register(*gone, "SetOpenSmashEgg", [this](const std::string&) { heard.push_back("old"); });
  messages().Register(*kept, "SetOpenSmashEgg", [this](const std::string&) { heard.push_back("new"); });
  GameObject::Destroy(gone);
  World::Instance().StepFrame();  // destruction happens at the end of this frame
  messages().Post("SetOpenSmashEgg", "false");
  World::Instance().StepFrame();
  EXPECT_EQ(heard, std::vector<std::string>{"new"});
}

TEST_F(HostMessagesTest, FailingHandlerIsLoggedAndDeliveryGoesOn) {
  GameObject* receiver = GameObject::Create("PlatformSetting");
  messages().Register(*receiver, "SetShowAboutInfo",
                      [](const std::string& v) { throw engine::ParseError("not a boolean: " + v); });
  messages().Register(*receiver, "SetChannelType", [this](const std::string& v) { heard.push_back(v); });
  engine::LogCapture log;
  messages().Post("SetShowAboutInfo", "maybe");
  messages().Post("NoSuchMethod", "x");
  messages().Post("SetChannelType", "1");
  World::Instance().StepFrame();
  EXPECT_EQ(heard, std::vector<std::string>{"1"});
  EXPECT_TRUE(log.Contains("not a boolean: maybe"));
  EXPECT_TRUE(log.Contains("NoSuchMethod: no receiver"));
}

TEST_F(HostMessagesTest, MessagePostedByAHandlerWaitsForTheNextFrame) {
  GameObject* receiver = GameObject::Create("R");
  messages().Register(*receiver, "A", [this](const std::string&) {
    heard.push_back("A");
    messages().Post("B", "");
  });
  messages().Register(*receiver, "B", [this](const std::string&) { heard.push_back("B"); });
  messages().Post("A", "");
  World::Instance().StepFrame();
  EXPECT_EQ(heard, std::vector<std::string>{"A"});
  World::Instance().StepFrame();
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
}

TEST_F(HostMessagesTest, PostsFromAnotherThreadAreAllDeliveredOnTheMainThread) {
  GameObject* receiver = GameObject::Create("R");
  const std::thread::id mainThread = std::this_thread::get_id();
  int count = 0;
  messages().Register(*receiver, "Tick", [&](const std::string&) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    ++count;
  });
  std::thread host([] {
    for (int i = 0; i < 500; ++i) HostMessages::Instance().Post("Tick", std::to_string(i));
  });
  host.join();
  World::Instance().StepFrame();
  EXPECT_EQ(count, 500);
}

TEST_F(HostMessagesTest, UnregisterAndWorldResetDropReceivers) {
  GameObject* receiver = GameObject::Create("R");
  auto id = messages().Register(*receiver, "A", [this](const std::string&) { heard.push_back("A"); });
  messages().Unregister(id);
  EXPECT_FALSE(messages().HasReceiver("A"));
  messages().Register(*receiver, "A", [this](const std::string&) { heard.push_back("A"); });
  messages().Post("A", "");
  World::Instance().Reset();
  EXPECT_EQ(messages().PendingCount(), 0u);
  EXPECT_FALSE(messages().HasReceiver("A"));
  EXPECT_THROW(messages().Register(*GameObject::Create("R"), "", [](const std::string&) {}),
               engine::EngineError);
}

TEST(DesktopHost, LogsEveryCallAndAnswersPhoneInfo) {
  engine::SetHost(nullptr);
  engine::LogCapture log;
  engine::HostBridge& host = engine::Host();
  const std::string info = host.Call("GetPhoneInfoJsonData", {});
  EXPECT_EQ(info, engine::DesktopHost::kPhoneInfo);
  EXPECT_EQ(info.front(), '{');
  EXPECT_EQ(info.back(), '}');
  EXPECT_EQ(host.Call("StartLevel", {"3"}), "");
  EXPECT_EQ(host.Call("OnMoreGame", {"a", "b"}), "");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"host call: GetPhoneInfoJsonData()", "host call: StartLevel(3)",
                                      "host call: OnMoreGame(a, b)"}));
  auto& desktop = dynamic_cast<engine::DesktopHost&>(host);
  ASSERT_EQ(desktop.Calls().size(), 3u);
  EXPECT_EQ(desktop.Calls()[1].args, std::vector<std::string>{"3"});
}

TEST(HostMessageText, ParsesNameValueAndExplainsBadForms) {
  EXPECT_EQ(engine::ParseHostMessage("SetShowMoreGame=true"), (HostMessageText{"SetShowMoreGame", "true"}));
  EXPECT_EQ(engine::ParseHostMessage("SetTelephoneNumber="), (HostMessageText{"SetTelephoneNumber", ""}));
  EXPECT_EQ(engine::ParseHostMessage("Note=a=b"), (HostMessageText{"Note", "a=b"}));
  for (const char* bad : {"SetShowMoreGame", "=true", "Set Show=1", "1Set=1", "../etc=x", "Set;rm=1"}) {
    EXPECT_THROW(engine::ParseHostMessage(bad), engine::ParseError) << bad;
  }
}

TEST(HostMessageText, FileSkipsCommentsAndNamesTheBadLine) {
  const std::string text =
      "# switches\r\nSetShowMoreGame=true\r\n\r\n  # indented comment\nSetOpenActivity=false\n";
  EXPECT_EQ(engine::ParseHostMessageLines(text, "msgs.txt"),
            (std::vector<HostMessageText>{{"SetShowMoreGame", "true"}, {"SetOpenActivity", "false"}}));
  try {
    engine::ParseHostMessageLines("A=1\nB=2\nnot a message\n", "msgs.txt");
    FAIL() << "a bad line must be an error";
  } catch (const engine::ParseError& error) {
    EXPECT_NE(std::string(error.what()).find("msgs.txt:3:"), std::string::npos) << error.what();
  }
  EXPECT_THROW(engine::ReadHostMessageFile("/no/such/host-messages.txt"), engine::IoError);
}

}  // namespace
