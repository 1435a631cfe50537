/*
 * Turns a store's settings into settings file bytes and back by handing their header, table,
 * macros and strings to the settings file codec.
 */
#include "store/settings_store.h"

#include <memory>
#include <new>

namespace vendrel::store {

using profiles::SettingsCodecResult;

SettingsCodecResult SerializeStore(const profiles::SettingsContent& settings,
                                   std::vector<std::uint8_t>& out) {
  return profiles::EncodeSettingsFile(
      {settings.header, settings.table, settings.macros, settings.strings}, out);
}

SettingsCodecResult DeserializeStore(std::span<const std::uint8_t> bytes,
                                     profiles::SettingsContent& settings) {
  // Decoding goes into a fresh heap object, so a refusal leaves the caller's settings unchanged,
  // and an allocation failure becomes Refused instead of an exception.
  std::unique_ptr<profiles::SettingsContent> content;
  try {
    content = std::make_unique<profiles::SettingsContent>();
  } catch (const std::bad_alloc&) {
    return SettingsCodecResult::Refused;
  }
  const SettingsCodecResult result = profiles::DecodeSettingsFile(bytes, *content);
  if (result != SettingsCodecResult::Ok) return result;
  settings.header = content->header;
  settings.table = content->table;
  // Header and table are copied; macros and strings are moved out of the temporary, which is freed
  // on return.
  settings.macros = std::move(content->macros);
  settings.strings = std::move(content->strings);
  return SettingsCodecResult::Ok;
}

}  // namespace vendrel::store
