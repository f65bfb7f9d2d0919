// The host that stands in for the Android activity on a desktop, in tools and in
// tests: it logs every call as one line ("host call: <method>(<arg>, ...)"),
// keeps the list of calls, answers the phone-information call with a fixed JSON
// object and every other method with "" unless an answer was set for it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_bridge.h"

namespace engine {

class DesktopHost : public HostBridge {
 public:
  // The activity's device-information method and the desktop's fixed answer.
  static constexpr std::string_view kPhoneInfoMethod = "GetPhoneInfoJsonData";
  static constexpr std::string_view kPhoneInfo =
      R"({"model":"Desktop","os":"Linux","versionCode":"1","channelid":"desktop"})";

  struct CallRecord {
    std::string method;
    std::vector<std::string> args;
  };

  DesktopHost();

  std::string Call(std::string_view method, const std::vector<std::string>& args) override;

  // What `method` answers from now on.
  void SetAnswer(std::string method, std::string answer);
  const std::vector<CallRecord>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> answers_;
  std::vector<CallRecord> calls_;
};

}  // namespace engine
