/*
 * Checks the traffic between the game and its host in both directions, and the text form in which
 * messages are written. Incoming messages are only queued by Post; stepping a world frame hands
 * them to the handlers registered under their name, so the queue tests register, post, step and
 * then look at what was heard. Outgoing calls go to the desktop host, which logs and records them.
 * The parsing tests need no world: they feed NAME=VALUE text in and examine the result or the
 * error, whose wording must stay short and printable whatever the input held.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_bytes.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_message_list.h"
#include "engine/host/host_messages.h"
#include "tests/support/engine_sandbox.h"

namespace {

// What a message may print: UTF-8 text without a control character (C0, DEL, C1).
bool SafeToShow(std::string_view text) {
  // Has to come first: in valid UTF-8 a 0xC2 byte is always followed by another, so reading text[i
  // + 1] below stays in range.
  if (!engine::IsValidUtf8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Tab and newline count as control characters too, so a message must stay on one line.
    if (byte < 0x20 || byte == 0x7F) return false;
    // U+0080 to U+009F are encoded as C2 80 to C2 9F. C2 9B is refused, while C2 A0, the no-break
    // space, passes.
    if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
  }
  return true;
}

using engine::GameObject;
using engine::HostMessages;
using engine::HostMessageText;
using engine::World;

// The queue is a single instance shared by the process. Handlers write to heard, which is declared
// before the sandbox and therefore outlives it.
class HostMessagesTest : public ::testing::Test {
 protected:
  static HostMessages& messages() { return HostMessages::Instance(); }
  std::vector<std::string> heard;
  test_support::EngineSandbox sandbox;
};

// Posted in the opposite order to registration, so the result shows that posting order decides.
// The second frame shows that a message is delivered once.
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

// Two objects may listen to the same name. Destroying one is enough to drop its handler; no
// Unregister call is needed.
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

// The throwing handler and the unclaimed name are posted ahead of the good message, so hearing "1"
// proves that neither stops the delivery.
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

// A frame delivers only what was queued when its delivery began. Otherwise a handler that posts
// its own message again would keep the frame from ever ending.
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
  // The counter can be a plain int because the handler runs on the main thread, whichever thread
  // posted.
  messages().Register(*receiver, "Tick", [&](const std::string&) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    ++count;
  });
  std::thread host([] {
    for (int i = 0; i < 500; ++i) HostMessages::Instance().Post("Tick", std::to_string(i));
  });
  // Joined before the step so that all 500 posts are in the queue; a single frame then delivers
  // the lot.
  host.join();
  World::Instance().StepFrame();
  EXPECT_EQ(count, 500);
}

// There are two ways out for a receiver: Unregister with the id that Register returned, or a world
// reset, which also discards messages not yet delivered.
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
  // Needs a new object, since the reset destroyed the earlier one. An empty message name is
  // refused at registration.
  EXPECT_THROW(messages().Register(*GameObject::Create("R"), "", [](const std::string&) {}),
               engine::EngineError);
}

// SetHost(nullptr) selects the desktop host. It answers GetPhoneInfoJsonData with a fixed text and
// these other calls with an empty string, and logs each call with its arguments joined by ", ".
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
  // The cast to a reference throws if another kind of host is installed, which would fail the test
  // here.
  auto& desktop = dynamic_cast<engine::DesktopHost&>(host);
  ASSERT_EQ(desktop.Calls().size(), 3u);
  EXPECT_EQ(desktop.Calls()[1].args, std::vector<std::string>{"3"});
}

// The first '=' splits the text, so the value may be empty or contain more of them: "Note=a=b"
// gives "a=b". The name can't be empty, start with a digit, or contain spaces or punctuation such
// as '.', '/' and ';'.
TEST(HostMessageText, ParsesNameValueAndExplainsBadForms) {
  EXPECT_EQ(engine::ParseHostMessage("SetShowMoreGame=true"), (HostMessageText{"SetShowMoreGame", "true"}));
  EXPECT_EQ(engine::ParseHostMessage("SetTelephoneNumber="), (HostMessageText{"SetTelephoneNumber", ""}));
  EXPECT_EQ(engine::ParseHostMessage("Note=a=b"), (HostMessageText{"Note", "a=b"}));
  for (const char* bad : {"SetShowMoreGame", "=true", "Set Show=1", "1Set=1", "../etc=x", "Set;rm=1"}) {
    EXPECT_THROW(engine::ParseHostMessage(bad), engine::ParseError) << bad;
  }
}

TEST(HostMessageText, FileSkipsCommentsAndNamesTheBadLine) {
  // Mixes both line endings: the '\r' must not end up in the value, or "true\r" would be compared
  // with "true". Blank lines and indented comments yield no message.
  const std::string text =
      "# switches\r\nSetShowMoreGame=true\r\n\r\n  # indented comment\nSetOpenActivity=false\n";
  EXPECT_EQ(engine::ParseHostMessageLines(text, "msgs.txt"),
            (std::vector<HostMessageText>{{"SetShowMoreGame", "true"}, {"SetOpenActivity", "false"}}));
  try {
    // Lines are counted from 1, so the bad one is reported as 3.
    engine::ParseHostMessageLines("A=1\nB=2\nnot a message\n", "msgs.txt");
    FAIL() << "a bad line must be an error";
  } catch (const engine::ParseError& error) {
    EXPECT_NE(std::string(error.what()).find("msgs.txt:3:"), std::string::npos) << error.what();
  }
  EXPECT_THROW(engine::ReadHostMessageFile("/no/such/host-messages.txt"), engine::IoError);
}

// Input repeated in an error is escaped and cut, so that control characters can't reach a terminal
// and a huge line can't flood the log.
TEST(HostMessageText, ErrorsQuoteAndCutTheTextTheyRepeat) {
  const std::string longLine(10'000'000, 'x');
  struct Case {
    std::string text;
    const char* shows;
  };
  const Case cases[] = {
      {"\x1B[31mred", "\"\\x1b[31mred\" is not a host message"},
      {"=\x1B]0;title\x07", "\"=\\x1b]0;title\\x07\" has no message name"},
      {"Set\xFFName=1", "\"Set\\xffName\" is not a message name"},
      {"Set\xC2\x9BName=1", "\"Set\\u009bName\" is not a message name"},
      {longLine, "\"xxxxxxxxxx"},
      {longLine + "!=1", "\"xxxxxxxxxx"},
      {"Ok" + longLine + std::string("=\0", 2), "the value of host message Okxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    try {
      engine::ParseHostMessage(c.text);
      ADD_FAILURE() << "no error";
    } catch (const engine::ParseError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.shows), std::string::npos) << what;
      EXPECT_TRUE(SafeToShow(what)) << engine::EscapeForDisplay(what);
      EXPECT_LT(what.size(), 200u) << what.substr(0, 300);
      // The full size follows the cut. The quoted piece differs per case, from 10000000 bytes for
      // the bare line to a few more with additions, so only the shared leading digits are matched.
      if (c.text.size() > 1000) {
        EXPECT_NE(what.find("... (1000000"), std::string::npos) << what;
      }
    }
  }
  // The file's name and its bad line alike.
  try {
    engine::ParseHostMessageLines("A=1\n\x1B[2J" + longLine + "\n", "msgs\x1B.txt");
    ADD_FAILURE() << "no error";
  } catch (const engine::ParseError& error) {
    const std::string what = error.what();
    // rfind with position 0 can match only at the start, which makes this a "begins with" test.
    EXPECT_EQ(what.rfind("msgs\\x1b.txt:2: \"\\x1b[2Jxxx", 0), 0u) << what.substr(0, 300);
    EXPECT_TRUE(SafeToShow(what));
    EXPECT_LT(what.size(), 200u);
  }
}

// The handler's own error repeats the whole argument, so cutting has to cover the exception text
// as well as the quoted argument. Hence the roomier limit of 500 bytes per line.
TEST_F(HostMessagesTest, DeliveryFailuresQuoteAndCutTheArgument) {
  GameObject* receiver = GameObject::Create("PlatformSetting");
  messages().Register(*receiver, "SetShowAboutInfo",
                      [](const std::string& v) { throw engine::ParseError("not a boolean: " + v); });
  const std::string argument = "\x1B[31m" + std::string(10'000'000, 'x');
  engine::LogCapture log;
  messages().Post("SetShowAboutInfo", argument);
  messages().Post("No\x1BSuch", argument);
  World::Instance().StepFrame();
  ASSERT_EQ(log.Lines().size(), 2u);
  for (const std::string& line : log.Lines()) {
    EXPECT_TRUE(SafeToShow(line)) << engine::EscapeForDisplay(line, 300);
    EXPECT_LT(line.size(), 500u) << line.substr(0, 600);
  }
  EXPECT_NE(log.Lines()[0].find("SetShowAboutInfo(\"\\x1b[31mxxx"), std::string::npos) << log.Lines()[0];
  // Five bytes for the escape sequence, ESC [ 3 1 m, plus the ten million x's.
  EXPECT_NE(log.Lines()[0].find("(10000005 bytes)"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("No\\x1bSuch: no receiver"), std::string::npos) << log.Lines()[1];
}

}  // namespace
