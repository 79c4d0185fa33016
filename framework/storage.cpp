#include "framework/storage.h"

#include <cstdint>

#include "engine/storage/prefs.h"

namespace Quarno {

int Storage::GetInt(std::string_view key, int value) { return engine::Prefs::GetInt(key, value); }

std::string Storage::GetString(std::string_view key, std::string_view value) {
  return engine::Prefs::GetString(key, value);
}

bool Storage::GetBool(std::string_view key) { return GetInt(key, 0) == 1; }

void Storage::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }

void Storage::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void Storage::IncreaseInt(std::string_view key, int value) {
  SetInt(key, static_cast<int>(static_cast<uint32_t>(GetInt(key, 0)) + static_cast<uint32_t>(value)));
}

void Storage::DecreaseInt(std::string_view key, int value) {
  SetInt(key, static_cast<int>(static_cast<uint32_t>(GetInt(key, 0)) - static_cast<uint32_t>(value)));
}

bool Storage::Save() { return engine::Prefs::Save(); }

void Storage::Clear() { engine::Prefs::DeleteAll(); }

}  // namespace Quarno
