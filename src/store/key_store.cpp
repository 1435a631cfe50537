/*
 * Clears a store's settings for every Clear() and builds each KeyStore with its settings content
 * on the heap.
 */
#include "store/key_store.h"

namespace vendrel::store {

void ClearSettings(profiles::SettingsContent& settings) {
  settings.strings.ClearAll();
  settings.macros.clear();
  // Clearing alone keeps the capacity, so the macro memory is given back as well.
  settings.macros.shrink_to_fit();
  settings.table = keys::ProfileKeyTable{};
  settings.header = {};
}

KeyStore::KeyStore() : settings_(std::make_unique<profiles::SettingsContent>()) {}

}  // namespace vendrel::store
