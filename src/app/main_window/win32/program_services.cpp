/*
 * Implements the window's service interfaces over stores, ini profiles and texts that the caller
 * owns, while owning the settings files, texts, history and message boxes. The device link, its
 * library, event policy and lighting parts are created together by StartDeviceLink, which needs
 * SetHost first. Until then most queries return neutral values: -1 for the profile, 0 for presence
 * and GBank, false for connection. SendActiveProfile stores its outcome in last_write_, which
 * ReportActiveProfileWrite consumes exactly once.
 */
#include "app/main_window/win32/program_services.h"

#include <optional>
#include <utility>

#include "app/program/store_messages.h"
#include "device/win32/quorva_hid_library.h"
#include "device/win32/quorva_loader.h"
#include "keys/default_key_map.h"
#include "platform/sleeper.h"
#include "platform/win32/win32_file_system.h"
#include "store/assignment_model.h"
#include "store/key_map_write.h"
#include "store/settings_apply.h"
#include "texts/language_file.h"
#include "texts/text_table.h"

namespace vendrel::app {

// Members are built in declaration order, so documents_ exists before settings_ uses it and
// settings_ before history_. The message boxes have no owner until SetHost.
ProgramServices::ProgramServices(const AppPaths& paths, platform::IniProfile& ini,
                             platform::IniProfile& registry, store::WorkingStore& working,
                             store::DeviceStore& device_store, const texts::TextTable& loaded)
    : paths_(paths),
      ini_(ini),
      registry_(registry),
      working_(working),
      device_store_(device_store),
      loaded_(loaded),
      boxes_(nullptr, loaded.Text(texts::TextKey::MAIN_BOX_CAPTION)),
      settings_(working, platform::win32::Win32FileSystem(), documents_, loaded),
      texts_(loaded, ini, paths.language_file),
      history_(settings_, working, platform::win32::Win32FileSystem(), paths.colour_file_prefix) {}

void ProgramServices::SetHost(HostWindow* host, HWND owner) {
  host_ = host;
  boxes_.SetOwner(owner);
}

// Acts only on a negative profile while a link exists, by dropping the cached active profile.
// Non-negative values change nothing here.
void ProgramServices::SetActiveProfileCache(int profile) {
  if (link_ != nullptr && profile < 0) link_->Commands().ForgetActiveProfile();
}

// Returns true at once when already started, and false without a host, because the event policy
// reports to it.
bool ProgramServices::StartDeviceLink() {
  if (link_ != nullptr) return true;
  if (host_ == nullptr) return false;
  device::QuorvaEntryPoints entry{};
  if (library_failure_ends_process_) {
    // Ends the process with code 0 when the library, an entry point or Init fails.
    entry = device::LoadQuorvaOrExit();
  } else {
    const std::optional<device::QuorvaEntryPoints> loaded = device::LoadQuorva();
    // Init returning 0 or less counts as failure. Nothing has been created at that point, so a
    // later call can try again.
    if (!loaded || loaded->Init(0) <= 0) return false;
    entry = *loaded;
  }
  // The order matters: the library, then the event policy on the host, then the link over both.
  // The lighting parts need the link's commands, and units register last.
  library_ = new device::QuorvaHidLibrary(entry);
  events_ = new DeviceEventPolicy(*host_);
  link_ = new device::DeviceLink(*library_, *events_, platform::SystemSleeper(),
                                 keys::kDefaultKeyMap);
  link_->Commands().ForgetActiveProfile();
  // The skin file and language are captured by value, so mode names keep the language that was
  // current when the link started.
  const std::u16string skin_file = paths_.main_skin_file;
  const int language = texts::LanguageValue(ini_, paths_.language_file);
  lighting_ = new LightingParts(
      link_->Commands(), ini_, platform::win32::Win32FileSystem(),
      lighting::LightSwitchFilePath(documents_.Path()), paths_.colour_file_prefix,
      [this, skin_file, language](int mode) {
        return lighting::SkinModeName(ini_, skin_file, language, mode);
      });
  link_->Units().RegisterUnits();
  return true;
}

int ProgramServices::PresenceCheck() { return link_ ? link_->Connection().PresenceCheck() : 0; }

void ProgramServices::StartConnectionWorker(int count) {
  if (link_ != nullptr) link_->ConnectionWorker().Post(count);
}

bool ProgramServices::IsConnected() { return link_ != nullptr && link_->Connection().IsConnected(); }

// The store stays held for the whole reset. Setting the basis to Unknown makes
// KeyboardSettingsKnown false until the keyboard is read again.
void ProgramServices::ResetSettings() {
  const auto held = working_.Hold();
  held.Clear();
  settings_.CreateDefaultSettings(u"", true);
  held.Basis() = store::KeyboardBasis::Unknown;  // until the keyboard has been read
}

std::optional<KeyboardLink> ProgramServices::KeyboardForWrite() {
  // Unplugged: an import would only leave the store holding what no keyboard got.
  if (!IsConnected()) return std::nullopt;
  return KeyboardLink{link_->Commands(), link_->Connection().DefaultKeyMap(),
                      link_->Connection().KnownMacroSpace()};
}

// Resetting first means that a call without a link leaves nullopt, which the report turns into
// Failed. The factory map is read once and serves both the history and the write.
void ProgramServices::SendActiveProfile() {
  last_write_.reset();
  if (link_ == nullptr) return;
  const device::KeyMapBytes factory = link_->Connection().DefaultKeyMap();
  const store::KeyMapWriteTarget target{link_->Commands(), factory,
                                        link_->Connection().KnownMacroSpace()};
  // Kept before the write begins; the write goes ahead whatever the history does.
  history_.BeforeApply(link_->Commands(), factory, ActiveProfile());
  last_write_ = store::ApplyToKeyboard(settings_, working_, device_store_, false, target);
}

// The history's notice is given before the outcome is checked. Because exchange empties
// last_write_, a second report without a new send returns Failed.
KeyboardWrite ProgramServices::ReportActiveProfileWrite() {
  history_.TellNotice(boxes_, loaded_);
  if (!last_write_) return KeyboardWrite::Failed;
  const store::SettingsApplyOutcome outcome = *std::exchange(last_write_, std::nullopt);
  switch (outcome.status) {
    case store::SettingsApply::Written:
      TellKeyMapWrite(outcome.write, boxes_, loaded_);
      return KeyboardWrite::Written;
    case store::SettingsApply::NotCached:
      TellKeyMapWrite(outcome.write, boxes_, loaded_);
      return KeyboardWrite::NotCached;
    case store::SettingsApply::NotSent:
      TellKeyMapWrite(outcome.write, boxes_, loaded_);
      return KeyboardWrite::NotSent;
    case store::SettingsApply::Failed: return KeyboardWrite::Failed;
    case store::SettingsApply::Unknown: return KeyboardWrite::Unknown;
  }
  // Reached only for a status outside the enumerated ones.
  return KeyboardWrite::Failed;
}

// A profile of -1 means no link, and nothing is cleared then. GBank is likewise 0 without a link.
void ProgramServices::ClearActiveProfileAssignments() {
  const int profile = ActiveProfile();
  if (profile < 0) return;  // no keyboard: no profile whose keys could be cleared
  store::RestoreDefaultAssignments(working_, static_cast<std::size_t>(profile),
                                  static_cast<std::size_t>(GBank()));
}

void ProgramServices::KeepHistoryBeforeDefaults() {
  if (link_ == nullptr) return;
  history_.BeforeDefaults(link_->Commands(), link_->Connection().DefaultKeyMap(), ActiveProfile());
}

bool ProgramServices::SwitchScene(int profile) {
  return scenes_ != nullptr && scenes_->SwitchScene(profile);
}

// Without a link the built-in default key map stands in for the keyboard's own.
device::KeyMapBytes ProgramServices::FactoryKeyMap() const {
  return link_ ? link_->Connection().DefaultKeyMap() : device::KeyMapBytes(keys::kDefaultKeyMap);
}

void ProgramServices::SetKeyboardActiveProfile(int profile) {
  if (link_ != nullptr) link_->Commands().SetActiveProfile(profile);
}

KeyboardRead ProgramServices::ConnectRefresh() {
  if (link_ == nullptr) return KeyboardRead::Unreadable;
  link_->Commands().GetActiveProfile();
  const device::KeyMapBytes factory = link_->Connection().DefaultKeyMap();
  // Each cache result maps one to one; no link and any other value both count as Unreadable.
  switch (settings_.RefreshCacheFromKeyboard(link_->Commands(), factory)) {
    case store::CacheRefresh::FromKeyboard: return KeyboardRead::Read;
    case store::CacheRefresh::PendingKept: return KeyboardRead::PendingKept;
    case store::CacheRefresh::Unreadable: return KeyboardRead::Unreadable;
  }
  return KeyboardRead::Unreadable;
}

// The basis becomes Unknown on ResetSettings and stays so until a keyboard read sets it.
bool ProgramServices::KeyboardSettingsKnown() {
  return working_.Hold().Basis() != store::KeyboardBasis::Unknown;
}

// Returns -1 without a link. Otherwise it returns the link's cached profile, which
// SetActiveProfileCache can clear.
int ProgramServices::ActiveProfile() {
  return link_ ? link_->Commands().CachedActiveProfile() : -1;
}

void ProgramServices::RefreshProfileMenu() {
  if (scenes_ != nullptr) scenes_->RebuildProfileMenu();
}

// Clears the contents under a hold; the store object itself stays usable.
void ProgramServices::ReleaseWorkingStore() { working_.Hold().Clear(); }

void ProgramServices::ReleaseDeviceStore() { device_store_.Hold().Clear(); }

const texts::TextTable& ProgramServices::LoadedTexts() const { return loaded_; }

int ProgramServices::GBank() const { return link_ ? link_->Units().GBank() : 0; }

}  // namespace vendrel::app
