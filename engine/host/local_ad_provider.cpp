/*
 * Plays an ad network's part on a desktop: units load after a set delay, fill or fail as
 * configured, and show an AdScreen. Load reads the unit's behaviour from the settings and
 * overrides and puts the unit on the clock, whose frame step calls Advance to settle the wait and
 * fire events. A full-screen ad's onFinished leads back into the unit for the reward and the
 * closing result. Handlers may destroy the unit that calls them, so state changes come before
 * events.
 */
#include "engine/host/local_ad_provider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/settings.h"
#include "engine/core/text_bytes.h"
#include "engine/core/world.h"
#include "engine/host/ad_screen.h"

namespace engine {
namespace {

constexpr float kMaxSeconds = 3600.0f;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits at every `separator`, each piece trimmed.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // Empty pieces are kept, so "a,,b" gives "a", "" and "b", and an empty text gives one empty
  // piece; the callers skip them.
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t at = text.find(separator);
    pieces.push_back(Trim(text.substr(0, at)));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

float ParseSeconds(std::string_view word, std::string_view number) {
  float seconds = 0.0f;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
  // The number must use up the whole text, so "2s" fails at the "s". The finite test is needed
  // because from_chars also reads "inf" and "nan".
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) ||
      seconds < 0.0f || seconds > kMaxSeconds) {
    // The expected form is cut from the word up to its colon, so "load:x" is told to use
    // load:SECONDS.
    throw ParseError(fmt::format("{} is not a time: expected {}SECONDS with SECONDS from 0 to {:g}",
                                 QuoteForDisplay(word), word.substr(0, word.find(':') + 1), kMaxSeconds));
  }
  return seconds;
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::vector<LocalAdBehaviourText>& Overrides() {
  static std::vector<LocalAdBehaviourText> overrides;
  return overrides;
}

// Applies the entries for "all" and then those for `provider`.
void ApplyEntries(LocalAdBehaviour& behaviour, const std::vector<LocalAdBehaviourText>& entries,
                  std::string_view provider) {
  // The provider's own entries come last and so win over the general ones, wherever they stand in
  // the list.
  for (std::string_view name : {LocalAdBehaviours::kEveryProvider, provider}) {
    for (const LocalAdBehaviourText& entry : entries) {
      if (entry.provider == name) ApplyLocalAdBehaviour(behaviour, entry.words);
    }
  }
}

std::vector<LocalAdBehaviourText> SettingsEntries() {
  const std::string text = Settings::Instance().GetString(LocalAdBehaviours::kSettingsKey);
  if (text.empty()) return {};
  try {
    return ParseLocalAdBehaviourList(text);
  } catch (const ParseError& error) {
    // Said once per value, not at every load.
    static std::string told;
    if (told != text) {
      told = text;
      Log("settings {}: {}; the ad providers keep their defaults", LocalAdBehaviours::kSettingsKey,
          error.what());
    }
    // One bad entry drops the whole setting, good entries included, because the list parser throws
    // at the first error.
    return {};
  }
}

class LocalAdUnit;

// Set once the clock is gone at exit, when units still owned by the world's
// objects may yet be destroyed.
bool clockGone = false;

// Counts down the loads of every local unit, once per frame.
class LocalAdClock : public EngineSystem {
 public:
  static LocalAdClock& Instance() {
    static LocalAdClock clock;
    return clock;
  }
  LocalAdClock(const LocalAdClock&) = delete;
  LocalAdClock& operator=(const LocalAdClock&) = delete;
  ~LocalAdClock() override {
    World::Instance().RemoveSystem(this);
    clockGone = true;
  }

  // The set holds plain pointers without owning them, and a unit takes itself out when destroyed.
  // A second Load during a wait leaves a single entry.
  void Add(LocalAdUnit* unit) { waiting_.insert(unit); }
  static void Remove(LocalAdUnit* unit) {
    // The flag is tested first because Instance would return the clock even after its destruction.
    if (!clockGone) Instance().waiting_.erase(unit);
  }
  void OnFrame(float /*deltaTime*/) override;

 private:
  LocalAdClock() { World::Instance().AddSystem(this); }
  std::set<LocalAdUnit*> waiting_;
};

// One ad, driven by its state: Load starts Loading, and Advance ends that in Loaded or Empty.
// Showing a full-screen ad uses up the load, going to Empty at once or through ShowFailing; a
// banner stays Loaded while its strip is up.
class LocalAdUnit : public AdUnit {
 public:
  LocalAdUnit(std::string provider, AdPlacement placement)
      : provider_(std::move(provider)), placement_(std::move(placement)) {}

  ~LocalAdUnit() override {
    LocalAdClock::Remove(this);
    if (AdScreen* screen = screen_.Get()) {
      // A full-screen ad that is up stays its time, as a network's own would.
      if (placement_.format == AdFormat::Banner) {
        screen->Close();
      } else {
        // The callback holds a plain pointer to this unit, so it must be cut before the screen
        // outlives it.
        screen->onFinished = nullptr;
      }
    }
  }

  void Load(const AdRequest& request) override {
    if (placement_.format == AdFormat::Banner) CloseBanner();
    // Read afresh at each load and kept until the next one, so a changed override does not affect
    // an ad already loading or loaded.
    behaviour_ = LocalAdBehaviours::For(provider_);
    state_ = State::Loading;
    // Even a wait of 0 ends only in Advance, so the load events do not fire from inside Load.
    waitLeft_ = behaviour_.loadSeconds;
    // Changes only the wording of the log line for a successful load.
    nonPersonalised_ = request.HasExtra("npa", "1");
    LocalAdClock::Instance().Add(this);
  }

  bool IsLoaded() const override { return state_ == State::Loaded; }

  bool Show() override {
    if (state_ != State::Loaded) {
      Say("nothing loaded to show");
      return false;
    }
    // A banner's strip already opened when its load ended, so there is nothing left to do here.
    if (placement_.format == AdFormat::Banner) return true;
    if (behaviour_.showError) {
      // The failure comes a frame later, as a network's would.
      state_ = State::ShowFailing;
      waitLeft_ = 0.0f;
      LocalAdClock::Instance().Add(this);
      return true;
    }
    // Set before the event, since an onOpened handler may call Load again, and a later change
    // would overwrite its Loading state.
    state_ = State::Empty;
    OpenScreen();
    Say("shown");
    Fire(events.onOpened);
    return true;
  }

  // One frame of `seconds`; may end in events that destroy the unit.
  void Advance(float seconds) {
    // With a wait of 0.5 and frames of 0.2 seconds, 0.3 and then 0.1 remain, and the third frame
    // ends the wait.
    waitLeft_ -= seconds;
    if (waitLeft_ > 0.0f) return;
    // Comes before any event, so a handler that starts a new load can put the unit back on the
    // clock without losing its place.
    LocalAdClock::Remove(this);
    if (state_ == State::ShowFailing) {
      state_ = State::Empty;
      Say("failed to show");
      FireClosed(AdShowResult::Failed);
      return;
    }
    if (state_ != State::Loading) return;
    // If both no-fill and load-error are set, the message is "no fill".
    if (!behaviour_.fills || behaviour_.loadError) {
      state_ = State::Empty;
      const std::string message = behaviour_.fills ? "network error" : "no fill";
      Say("failed to load: " + message);
      if (auto handler = events.onFailedToLoad) handler(message);
      return;
    }
    state_ = State::Loaded;
    Say(nonPersonalised_ ? "loaded (non-personalised)" : "loaded");
    if (placement_.format == AdFormat::Banner) OpenScreen();
    Fire(events.onLoaded);
  }

 private:
  enum class State { Empty, Loading, Loaded, ShowFailing };

  void Say(std::string_view what) const {
    Log("ad {} {}: {}", provider_, AdFormatName(placement_.format), what);
  }

  void OpenScreen() {
    AdScreen* screen = AdScreen::Open(provider_, placement_, behaviour_.showSeconds);
    screen_ = screen;
    // A banner has no countdown and so gets no callback; it goes when the unit closes it.
    if (placement_.format != AdFormat::Banner) screen->onFinished = [this] { ScreenFinished(); };
  }

  void CloseBanner() {
    if (AdScreen* screen = screen_.Get()) screen->Close();
    screen_ = nullptr;
  }

  void ScreenFinished() {
    // The screen is already closing, so it is let go before the handlers run.
    screen_ = nullptr;
    const AdShowResult result = behaviour_.skips ? AdShowResult::Skipped : AdShowResult::Finished;
    Say(fmt::format("closed ({})", AdShowResultName(result)));
    if (result == AdShowResult::Finished && placement_.format == AdFormat::RewardedVideo) {
      // The reward handler may destroy this unit. The weak pointer lives on the stack and can be
      // asked afterwards without touching a member; if it has expired, onClosed is not fired.
      const std::weak_ptr<int> alive = alive_;
      if (auto handler = events.onRewarded) handler("reward", 1);
      if (alive.expired()) return;
    }
    FireClosed(result);
  }

  // Each handler is copied first: it may destroy this unit, and itself with it.
  static void Fire(const std::function<void()>& event) {
    if (auto handler = event) handler();
  }
  void FireClosed(AdShowResult result) {
    if (auto handler = events.onClosed) handler(result);
  }

  std::string provider_;
  AdPlacement placement_;
  LocalAdBehaviour behaviour_;
  State state_ = State::Empty;
  float waitLeft_ = 0.0f;
  bool nonPersonalised_ = false;
  Ref<AdScreen> screen_;
  // The number stored is not used; the pointer expires with the unit, which is how ScreenFinished
  // learns of its destruction.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

void LocalAdClock::OnFrame(float /*deltaTime*/) {
  if (waiting_.empty()) return;
  // Unscaled, like the screen's countdown, so the game's time scale does not stretch or stall a
  // load.
  const float seconds = World::Instance().UnscaledDeltaTime();
  // Events may add, remove or destroy units: advance those of this moment that are still here.
  const std::vector<LocalAdUnit*> units(waiting_.begin(), waiting_.end());
  for (LocalAdUnit* unit : units) {
    if (waiting_.count(unit) != 0) unit->Advance(seconds);
  }
}

}  // namespace

void ApplyLocalAdBehaviour(LocalAdBehaviour& behaviour, std::string_view words) {
  // The words are applied to a copy, so an error halfway through leaves the caller's behaviour as
  // it was.
  LocalAdBehaviour changed = behaviour;
  // Words take effect from left to right: "load:5,load:2" ends with 2 seconds, and "no-fill,fill"
  // fills. No word turns show-error or skip off again, so an override cannot undo them when the
  // settings set them.
  for (std::string_view word : Split(words, ',')) {
    if (word.empty()) continue;
    if (word == "fill") {
      changed.fills = true;
      changed.loadError = false;
    } else if (word == "no-fill") {
      changed.fills = false;
    } else if (word == "load-error") {
      changed.loadError = true;
    } else if (word == "show-error") {
      changed.showError = true;
    } else if (word == "skip") {
      changed.skips = true;
    } else if (word.starts_with("load:")) {
      changed.loadSeconds = ParseSeconds(word, word.substr(5));
    } else if (word.starts_with("show:")) {
      changed.showSeconds = ParseSeconds(word, word.substr(5));
    } else {
      throw ParseError(fmt::format(
          "{} is not an ad behaviour: expected fill, no-fill, load-error, show-error, skip, load:SECONDS "
          "or show:SECONDS",
          QuoteForDisplay(word)));
    }
  }
  behaviour = changed;
}

LocalAdBehaviourText ParseLocalAdBehaviourText(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    throw ParseError(
        fmt::format("{} is not an ad provider's behaviour: expected NAME=WORDS", QuoteForDisplay(text)));
  }
  const std::string_view name = Trim(text.substr(0, equals));
  if (!IsPlainName(name)) {
    throw ParseError(fmt::format("{} is not an ad provider's name: use letters, digits, '_' and '-'",
                                 QuoteForDisplay(name)));
  }
  const std::string_view words = Trim(text.substr(equals + 1));
  LocalAdBehaviour check;
  // A trial run on a throwaway value, so that bad words are refused at parsing and not at some
  // later load.
  ApplyLocalAdBehaviour(check, words);
  return {std::string(name), std::string(words)};
}

std::vector<LocalAdBehaviourText> ParseLocalAdBehaviourList(std::string_view text) {
  std::vector<LocalAdBehaviourText> entries;
  for (std::string_view entry : Split(text, ';')) {
    // Skipping empty entries allows a ';' at the end of the list.
    if (!entry.empty()) entries.push_back(ParseLocalAdBehaviourText(entry));
  }
  return entries;
}

LocalAdBehaviour LocalAdBehaviours::For(std::string_view provider) {
  LocalAdBehaviour behaviour;
  ApplyEntries(behaviour, SettingsEntries(), provider);
  // Overrides follow all the settings, so even an override for every provider beats a setting for
  // this one. Words an override doesn't mention keep their effect from the settings.
  ApplyEntries(behaviour, Overrides(), provider);
  return behaviour;
}

void LocalAdBehaviours::AddOverride(LocalAdBehaviourText text) {
  Overrides().push_back(std::move(text));
}

void LocalAdBehaviours::ClearOverrides() {
  Overrides().clear();
}

void LocalAdProvider::Initialize(std::string_view /*applicationId*/) {
  initialized_ = true;
  Log("ad provider {}: initialised", name_);
}

void LocalAdProvider::SetConsent(bool personalised) {
  consent_ = personalised;
  Log("ad provider {}: personalised ads {}", name_, personalised ? "allowed" : "declined");
}

std::unique_ptr<AdUnit> LocalAdProvider::CreateAd(const AdPlacement& placement) {
  return std::make_unique<LocalAdUnit>(name_, placement);
}

}  // namespace engine
