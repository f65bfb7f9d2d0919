/*
 * Drives the phone number dialog and the two credit dialogs through the shared screen fixture.
 * Continuations wait in the static CommitPhoneNumCallBack: a valid commit stores the number in the
 * profile and then runs them, a rejected one leaves them waiting, and closing the dialog drops
 * them. The credit dialogs take their texts from the profile when they open, so a test fills the
 * profile before calling Open. Sounds and log lines serve as evidence of which path ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/ui_input.h"
#include "game/exchange/hua_fei_dialogs.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "tests/game/exchange/exchange_screen_fixture.h"

namespace {

using exchange_test::ExchangeScreenTest;
using game::PhoneNumberInputControllor;
using game::SoundName;

using PhoneNumberDialog = ExchangeScreenTest;

// Sets the whole value at once; filtering of typed characters is tested separately through Type.
void Enter(PhoneNumberInputControllor& dialog, const std::string& number) {
  dialog.PhoneNumInput.Get()->SetValue(number);
}

TEST_F(PhoneNumberDialog, OnlyElevenPlainDigitsAreAPhoneNumber) {
  auto& dialog = Open<PhoneNumberInputControllor>("PhoneNumberInput");
  for (const char* good : {"13800138000", "00000000000", "99999999999"}) {
    EXPECT_TRUE(dialog.CheckPhoneNumberEnabled(good)) << good;
  }
  // Six of these are exactly eleven characters long, such as "1380013800a" and "138 0013800", so a
  // check of the length alone would let them through. A sign or a blank must be refused even where
  // a number parser would accept it.
  const std::vector<std::string> bad = {
      "1380013800",
      "138001380001",
      "",
      "1380013800a",
      " 3800138000",
      "1380013800 ",
      "+3800138000",
      "-3800138000",
      "138 0013800",
      "１３８００１３８０",
      "13800138\x00"
      "00",
  };
  for (const std::string& number : bad) {
    // A new capture for each number keeps an earlier number's log line from satisfying this check.
    engine::LogCapture log;
    EXPECT_FALSE(dialog.CheckPhoneNumberEnabled(number)) << number;
    EXPECT_TRUE(log.Contains("ShowNumDisableText")) << number;
  }
}

TEST_F(PhoneNumberDialog, ARejectedNumberShowsTheHintForEightTenthsOfASecondAndKeepsTheDialogWaiting) {
  auto& dialog = Open<PhoneNumberInputControllor>("PhoneNumberInput");
  int ran = 0;
  PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back([&] { ++ran; });
  Enter(dialog, "1380013800");
  Press(dialog, "CommitButton");
  EXPECT_EQ(Sounds().front(), SoundName::ButtonClick);
  EXPECT_TRUE(Shown(dialog, "NumDisableText"));
  // The checks at 0.7 and 0.85 seconds bracket the 0.8 second hint and leave room for the 0.05
  // second frames.
  Seconds(0.7);
  EXPECT_TRUE(Shown(dialog, "NumDisableText"));
  Seconds(0.15);
  EXPECT_FALSE(Shown(dialog, "NumDisableText"));
  EXPECT_EQ(ran, 0);
  // The continuation is still queued after the rejection, so a corrected number can run it later.
  EXPECT_EQ(PhoneNumberInputControllor::CommitPhoneNumCallBack.size(), 1u);
  EXPECT_EQ(Profile().GetPhoneNumber(), "");
}

TEST_F(PhoneNumberDialog, AValidCommitStoresTheNumberAndRunsEveryWaitingContinuationOnce) {
  auto& dialog = Open<PhoneNumberInputControllor>("PhoneNumberInput");
  std::vector<std::string> seen;
  // This continuation reads the profile while it runs, which proves that the number is stored
  // before the waiting callbacks are called.
  PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back(
      [&] { seen.push_back("first " + Profile().GetPhoneNumber()); });
  PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back([&] { seen.push_back("second"); });
  Enter(dialog, "13800138000");
  dialog.ConfirmPhoneNumber();
  EXPECT_EQ(seen, (std::vector<std::string>{"first 13800138000", "second"}));
  EXPECT_TRUE(PhoneNumberInputControllor::CommitPhoneNumCallBack.empty());
  // ConfirmPhoneNumber was called directly and not through the button, so no click sound is
  // expected.
  EXPECT_TRUE(Sounds().empty());

  // The first commit emptied the list, so a second one with the same valid number has nothing left
  // to run and the count stays at two.
  dialog.ConfirmPhoneNumber();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PhoneNumberDialog, ClosingTheDialogDropsTheWaitingContinuation) {
  // Both ways of closing are tried. The counter belongs to one pass of the loop, so its lambda
  // must be gone from the static list before the next pass.
  for (const bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    auto& dialog = Open<PhoneNumberInputControllor>("PhoneNumberInput");
    int ran = 0;
    PhoneNumberInputControllor::CommitPhoneNumCallBack.push_back([&] { ++ran; });
    if (backKey) {
      dialog.Back();
    } else {
      Press(dialog, "CloseButton");
    }
    EXPECT_EQ(Sounds().back(), SoundName::CloseBtClick);
    // A valid commit after closing is the probe: a continuation that had survived would run here
    // and raise the counter.
    Enter(dialog, "13800138000");
    dialog.ConfirmPhoneNumber();
    EXPECT_EQ(ran, 0);
  }
}

TEST_F(PhoneNumberDialog, TheFieldTakesDigitsOnlyUpToElevenOfThem) {
  auto& dialog = Open<PhoneNumberInputControllor>("PhoneNumberInput");
  engine::UIInput& input = *dialog.PhoneNumInput.Get();
  // Dropping the dash and blanks leaves 1380013800099, thirteen digits, which are cut to eleven.
  // The limit counts accepted digits: cutting the raw text at eleven characters first would leave
  // just 138001380.
  input.Type("138-0013 8000 99");
  EXPECT_EQ(input.Value(), "13800138000");
}

using CreditDialogs = ExchangeScreenTest;

TEST_F(CreditDialogs, AmountsShowAsTheirShortestTextInUsd) {
  // A whole amount has no decimal point, and 0.1f must not show the extra digits that appear when
  // it is widened to double.
  EXPECT_EQ(game::HuaFeiAmountText(5.0f), "5usd");
  EXPECT_EQ(game::HuaFeiAmountText(2.5f), "2.5usd");
  EXPECT_EQ(game::HuaFeiAmountText(0.1f), "0.1usd");
}

TEST_F(CreditDialogs, WithoutCreditTheNoCreditBlockShowsAndTheTextsStayUntouched) {
  Profile().SetHuaFeiAmount(0.0f);
  // A number is set although there is no credit, which shows that the amount alone selects the
  // block and that the hidden labels are not filled.
  Profile().SetPhoneNumber("13800138000");
  auto& dialog = Open<game::HuaFeiManager>("HuaFeiDisplay");
  EXPECT_TRUE(Shown(dialog, "NoHuaFeiHint"));
  EXPECT_FALSE(Shown(dialog, "HuaFeiHint"));
  EXPECT_EQ(TextOf(dialog, "HuaFeiHint/PhoneNumberText"), "");
  EXPECT_EQ(TextOf(dialog, "HuaFeiHint/HuaFeiAmountText"), "");
}

TEST_F(CreditDialogs, HeldCreditShowsWithTheNumberItIsPaidTo) {
  Profile().SetHuaFeiAmount(2.5f);
  Profile().SetPhoneNumber("13800138000");
  auto& dialog = Open<game::HuaFeiManager>("HuaFeiDisplay");
  EXPECT_TRUE(Shown(dialog, "HuaFeiHint"));
  EXPECT_FALSE(Shown(dialog, "NoHuaFeiHint"));
  EXPECT_EQ(TextOf(dialog, "HuaFeiHint/PhoneNumberText"), "13800138000");
  EXPECT_EQ(TextOf(dialog, "HuaFeiHint/HuaFeiAmountText"), "2.5usd");
  dialog.Back();
  EXPECT_EQ(Sounds().back(), SoundName::CloseBtClick);
}

TEST_F(CreditDialogs, TheHistoryShowsTheCreditEarnedInTotal) {
  // The two amounts differ, so 12.5 on the label can come only from the historic total, while the
  // log line carries the current amount of 1.
  Profile().SetHuaFeiAmount(1.0f);
  Profile().SetHistoricHuaFeiAmount(12.5f);
  // The capture must exist before Open, because the log line is written while the dialog opens.
  engine::LogCapture log;
  auto& dialog = Open<game::HistoricRecordManager>("HistoricHuaFeiDisplay");
  EXPECT_EQ(TextOf(dialog, "HuaFeiAmountText"), "12.5usd");
  EXPECT_TRUE(log.Contains("GetHuaFeiAmount : 1"));
  Press(dialog, "CloseButton");
  EXPECT_EQ(Sounds().back(), SoundName::CloseBtClick);
}

}  // namespace
