#pragma once
// A store's content to and from settings file bytes: adapts the settings of a store (reached
// through its guard, or a copy of its own) to the settings file codec.
#include <cstdint>
#include <span>
#include <vector>

#include "profiles/settings_file_codec.h"
#include "store/key_store.h"

namespace vendrel::store {

// The file of the settings; they are left as they are. Refused (out unchanged) when they hold
// more macros than a file holds or memory runs out.
profiles::SettingsCodecResult SerializeStore(const profiles::SettingsContent& settings,
                                             std::vector<std::uint8_t>& out);

// Fills the settings (header, table, macros, texts) from a file's bytes. Refused leaves them
// untouched: the header is not that of a settings file, the bytes end before the areas it names,
// or memory runs out.
profiles::SettingsCodecResult DeserializeStore(std::span<const std::uint8_t> bytes,
                                               profiles::SettingsContent& settings);

}  // namespace vendrel::store
