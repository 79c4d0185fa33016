#include "engine/storage/prefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"
#include "engine/time/clock.h"

namespace engine {

namespace {

// File layout: {"ints": {key: n}, "floats": {key: x}, "strings": {key: "s"}}. Floats that JSON cannot hold
// are written as the strings "NaN", "Infinity" and "-Infinity".
constexpr const char* kFileName = "prefs.json";

using Value = std::variant<int, float, std::string>;

struct PrefsState {
  bool loaded = false;
  bool changed = false;
  std::map<std::string, Value, std::less<>> values;
  std::string loadError;
  std::string saveError;
  // Set when the file on disk could not be read or kept aside: saving then would destroy it.
  std::string saveBlockedBy;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void Report(const std::string& line) { Log::Error("prefs: " + line); }

nlohmann::json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest decimal that reads back as the same float, so 0.7f is written 0.7.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

bool FloatFromJson(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    const double d = j.get<double>();
    // Values from half a float step above the largest float on would not round to a finite float.
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (std::fabs(d) >= limit) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

// Reads the file's content into `values`; returns the reason when the content is not a valid store.
std::string Decode(const std::string& text, std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a parse error, or a number too large (out_of_range)
    return e.what();
  }
  if (!root.is_object()) return "the top level is not an object";
  for (const auto& [section, entries] : root.items()) {
    if (section != "ints" && section != "floats" && section != "strings") return "unknown section \"" + section + "\"";
    if (!entries.is_object()) return "section \"" + section + "\" is not an object";
    for (const auto& [key, j] : entries.items()) {
      const std::string where = section + "." + key;
      if (section == "ints") {
        if (!j.is_number_integer()) return where + " is not an integer";
        constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        const bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                                    : j.get<int64_t>() >= kMin && j.get<int64_t>() <= kMax;
        if (!inRange) return where + " is out of the 32-bit range";
        values[key] = static_cast<int>(j.get<int64_t>());
      } else if (section == "floats") {
        float f = 0;
        if (!FloatFromJson(j, f)) return where + " is not a number";
        values[key] = f;
      } else {
        if (!j.is_string()) return where + " is not a string";
        values[key] = j.get<std::string>();
      }
    }
  }
  return {};
}

std::string Encode(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json root = {{"ints", nlohmann::json::object()},
                         {"floats", nlohmann::json::object()},
                         {"strings", nlohmann::json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) root["ints"][key] = *i;
    else if (const float* f = std::get_if<float>(&value)) root["floats"][key] = FloatToJson(*f);
    else root["strings"][key] = std::get<std::string>(value);
  }
  // Invalid UTF-8 in a string is written with replacement characters rather than failing the whole save.
  return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void LoadInto(PrefsState& s) {
  s.loaded = true;
  s.changed = false;
  s.values.clear();
  s.loadError.clear();
  s.saveBlockedBy.clear();
  const std::string path = Prefs::FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return;  // first start

  std::string readError;
  const auto text = AtomicFile::ReadAll(path, &readError);
  if (!text) {
    s.loadError = readError + "; using defaults";
    s.saveBlockedBy = readError;
    Report(s.loadError);
    return;
  }
  std::string damage = text->empty() ? "the file is empty" : Decode(*text, s.values);
  if (damage.empty()) return;

  s.values.clear();
  std::string moveError;
  const std::string aside = AtomicFile::KeepAside(path, moveError);
  if (!moveError.empty()) {
    s.saveBlockedBy = "the damaged file could not be kept aside (" + moveError + ")";
    s.loadError = path + " is damaged (" + damage + ") and could not be moved aside: " + moveError +
                  "; using defaults, saving disabled";
  } else {
    s.loadError = path + " is damaged (" + damage + "); kept as " + aside + "; using defaults";
  }
  Report(s.loadError);
}

PrefsState& Loaded() {
  PrefsState& s = State();
  if (!s.loaded) LoadInto(s);
  return s;
}

template <class T>
const T* Find(std::string_view key) {
  PrefsState& s = Loaded();
  const auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Store(std::string_view key, Value value) {
  PrefsState& s = Loaded();
  s.changed = true;
  const auto it = s.values.find(key);
  if (it != s.values.end()) it->second = std::move(value);
  else s.values.emplace(std::string(key), std::move(value));
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool Prefs::Has(std::string_view key) {
  PrefsState& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void Prefs::Delete(std::string_view key) {
  PrefsState& s = Loaded();
  if (const auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.changed = true;
  }
}

void Prefs::DeleteAll() {
  PrefsState& s = Loaded();
  s.changed = s.changed || !s.values.empty();
  s.values.clear();
}

bool Prefs::Save() {
  PrefsState& s = Loaded();
  s.saveError.clear();
  if (!s.saveBlockedBy.empty()) {
    s.saveError = "not saved: " + s.saveBlockedBy;
  } else if (std::string error; !DataDirectory::Ensure(&error)) {
    s.saveError = error;
  } else if (const FileResult result = AtomicFile::Write(FilePath(), Encode(s.values)); !result) {
    s.saveError = result.error;
  }
  if (s.saveError.empty()) {
    s.changed = false;
    return true;
  }
  Report(s.saveError);
  return false;
}

void Prefs::Load() { LoadInto(State()); }

bool Prefs::HasUnsavedChanges() { return State().changed; }

const std::string& Prefs::LastLoadError() { return Loaded().loadError; }

const std::string& Prefs::LastSaveError() { return State().saveError; }

std::string Prefs::FilePath() { return DataDirectory::File(kFileName); }

void Prefs::ResetForTests(const std::string& dir) {
  DataDirectory::Set(dir);
  State() = PrefsState{};
}

}  // namespace engine
