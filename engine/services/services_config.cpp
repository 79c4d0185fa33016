#include "engine/services/services_config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/remote_config.h"
#include "engine/services/store_review.h"
#include "engine/services/url_opener.h"

namespace engine {
namespace {

struct State {
  std::map<std::string, std::string> settings;
  bool analyticsFiles = true;
};
State& S() {
  static State* state = new State();
  return *state;
}

// Reads typed values out of one JSON object, collecting "file: /path: problem" lines.
class Reader {
 public:
  Reader(const nlohmann::json& object, std::string path, const std::string& file, std::vector<std::string>& problems)
      : object_(object), path_(std::move(path)), file_(file), problems_(problems) {}

  const nlohmann::json* Get(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Problem(const std::string& key, const std::string& what) const {
    problems_.push_back(file_ + ": " + path_ + "/" + key + ": " + what);
  }
  void Number(const char* key, double& out, double min, double max) const {
    const nlohmann::json* v = Get(key);
    if (!v) return;
    if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
      std::ostringstream range;
      range << "expected a number from " << min << " to " << max;
      return Problem(key, range.str());
    }
    out = v->get<double>();
  }
  void Choice(const char* key, bool& out, const char* yes, const char* no) const {
    const nlohmann::json* v = Get(key);
    if (!v) return;
    if (v->is_string() && v->get<std::string>() == yes) {
      out = true;
    } else if (v->is_string() && v->get<std::string>() == no) {
      out = false;
    } else {
      Problem(key, std::string("expected \"") + yes + "\" or \"" + no + "\"");
    }
  }
  Reader Section(const char* key) const {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* v = Get(key);
    if (v && !v->is_object()) Problem(key, "expected an object");
    return Reader(v && v->is_object() ? *v : empty, path_ + "/" + key, file_, problems_);
  }
  const nlohmann::json& object() const { return object_; }
  const std::string& path() const { return path_; }

 private:
  const nlohmann::json& object_;
  std::string path_;
  const std::string& file_;
  std::vector<std::string>& problems_;
};

void ApplyAds(const Reader& r, bool desktop) {
  AdMediationSettings s;
  s.show = desktop ? AdShowOutcome::PLAYER : AdShowOutcome::WATCH;
  bool succeeds = true;
  r.Choice("init", succeeds, "success", "never");
  s.init = succeeds ? AdInitMode::SUCCESS : AdInitMode::NEVER;
  r.Number("initDelay", s.initDelay, 0, 3600);
  r.Number("loadLatency", s.loadLatency, 0, 3600);
  r.Number("fillRate", s.fillRate, 0, 1);
  r.Number("showSeconds", s.showSeconds, 0, 3600);
  if (const auto* v = r.Get("show")) {
    auto o = v->is_string() ? ParseAdShowOutcome(v->get<std::string>()) : std::nullopt;
    if (o) {
      s.show = *o;
    } else {
      r.Problem("show", "expected \"player\", \"watch\", \"watchLateReward\", \"close\" or \"fail\"");
    }
  }
  if (const auto* v = r.Get("showOutcomes")) {
    bool ok = v->is_array();
    if (ok)
      for (const auto& e : *v) {
        auto o = e.is_string() ? ParseAdShowOutcome(e.get<std::string>()) : std::nullopt;
        if (!o) ok = false; else s.shows.push_back(*o);
      }
    if (!ok) {
      s.shows.clear();
      r.Problem("showOutcomes", "expected a list of show outcomes");
    }
  }
  const Reader loads = r.Section("loadOutcomes");
  for (auto [key, list] : {std::pair{"interstitial", &s.interstitialLoads}, std::pair{"rewarded", &s.rewardedLoads}}) {
    const auto* v = loads.Get(key);
    if (!v) continue;
    bool ok = v->is_array();
    if (ok)
      for (const auto& e : *v) {
        auto o = e.is_string() ? ParseAdLoadOutcome(e.get<std::string>()) : std::nullopt;
        if (!o) ok = false; else list->push_back(*o);
      }
    if (!ok) {
      list->clear();
      loads.Problem(key, "expected a list of \"fill\" and \"noFill\"");
    }
  }
  if (const auto* v = r.Get("seed")) {
    if (v->is_number_unsigned()) s.seed = v->get<uint64_t>(); else r.Problem("seed", "expected a whole number");
  }
  AdMediation::Get().Configure(s);
}

void ApplyRemoteConfig(const Reader& r) {
  RemoteConfigSettings s;
  bool available = true;
  r.Choice("dependencies", available, "available", "unavailable");
  s.dependencies = available ? DependencyStatus::AVAILABLE : DependencyStatus::UNAVAILABLE;
  r.Number("dependencyLatency", s.dependencyLatency, 0, 60);
  r.Number("fetchLatency", s.fetchLatency, 0, 3600);
  r.Choice("fetch", s.fetchSucceeds, "success", "failure");
  if (const auto* v = r.Get("failureReason")) {
    if (v->is_string()) s.failureReason = v->get<std::string>(); else r.Problem("failureReason", "expected text");
  }
  const Reader values = r.Section("values");
  for (const auto& [key, value] : values.object().items()) s.values[key] = value;
  RemoteConfig::Get().Configure(s);
}

void ApplyReview(const Reader& r) {
  StoreReviewSettings s;
  r.Choice("request", s.requestSucceeds, "success", "error");
  r.Choice("launch", s.launchSucceeds, "success", "error");
  r.Number("latency", s.latency, 0, 3600);
  StoreReview::Get().Configure(s);
}

}  // namespace

std::vector<std::string> ServicesConfig::Apply(const nlohmann::json& file, const std::string& fileName, bool desktop) {
  std::vector<std::string> problems;
  static const nlohmann::json empty = nlohmann::json::object();
  if (!file.is_object()) problems.push_back(fileName + ": expected an object at the top level");
  const Reader top(file.is_object() ? file : empty, "", fileName, problems);

  const Reader settings = top.Section("settings");
  for (const auto& [key, value] : settings.object().items()) {
    if (value.is_string()) S().settings[key] = value.get<std::string>(); else settings.Problem(key, "expected text");
  }
  const Reader urls = top.Section("urls");
  for (const auto& [key, value] : urls.object().items()) {
    if (!value.is_string() || !UrlOpener::IsWebAddress(value.get<std::string>()))
      urls.Problem(key, "expected an http or https address");
    else
      UrlOpener::SetAddress(key, value.get<std::string>());
  }
  ApplyAds(top.Section("ads"), desktop);
  ApplyRemoteConfig(top.Section("remoteConfig"));
  ApplyReview(top.Section("review"));
  const Reader analytics = top.Section("analytics");
  if (const auto* v = analytics.Get("files")) {
    if (v->is_boolean()) S().analyticsFiles = v->get<bool>(); else analytics.Problem("files", "expected true or false");
  }
  return problems;
}

std::vector<std::string> ServicesConfig::Load(const std::string& path, bool desktop) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Apply(nlohmann::json::object(), path, desktop);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json file;
  try {
    file = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {  // a parse error, or a number too large (out_of_range)
    std::vector<std::string> problems = Apply(nlohmann::json::object(), path, desktop);
    problems.insert(problems.begin(), path + ": not valid JSON (" + e.what() + "); using the defaults");
    return problems;
  }
  return Apply(file, path, desktop);
}

std::string ServicesConfig::Setting(const std::string& name, const std::string& fallback) {
  auto it = S().settings.find(name);
  return it == S().settings.end() ? fallback : it->second;
}

void ServicesConfig::SetSetting(const std::string& name, const std::string& value) { S().settings[name] = value; }

bool ServicesConfig::analyticsFiles() { return S().analyticsFiles; }

void ServicesConfig::Reset() {
  S().settings.clear();
  S().analyticsFiles = true;
}

}  // namespace engine
