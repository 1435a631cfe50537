/*
 * Hosts the history dialog for the main window. A restore imports the entry's file through the
 * main window's Import, so the restore keeps its own history entry, then writes back the entry's
 * lighting through the command set, telling the user when that fails, and has the lighting panel
 * read again.
 */
#include "app/main_window/win32/history_window.h"

#include <optional>
#include <utility>

#include "texts/text_key.h"

namespace vendrel::app {

HistoryWindow::HistoryWindow(HWND owner, platform::IniProfile& ini, const AppPaths& paths,
                             ProgramServices& services,
                             std::function<SettingsTransferLogic*()> transfer,
                             std::function<void()> reload_lighting)
    : services_(services),
      transfer_(std::move(transfer)),
      reload_lighting_(std::move(reload_lighting)),
      dialog_(owner, ini, paths, *this, services.History().Keeper(), services.Texts()) {}

void HistoryWindow::RestoreEntry(const std::u16string& stem) {
  WriteHistory& history = services_.History();
  // Read first: the entry the import keeps may prune the oldest, which this one may be.
  const std::optional<store::HistoryLighting> lighting = history.Keeper().ReadLighting(stem);
  SettingsTransferLogic* transfer = transfer_ ? transfer_() : nullptr;
  // Without the main window's Import nothing is restored and the user is told nothing.
  if (transfer == nullptr) return;
  const ImportResult written =
      transfer->ImportFile(history.Keeper().PathOf(stem), store::HistoryAction::Restore);
  // Lighting goes back only when the entry kept some and the keyboard took the keys (Written or
  // NotCached); otherwise the import's own report stands.
  if (!lighting || (written != ImportResult::Written && written != ImportResult::NotCached)) {
    return;
  }
  device::CommandSet* commands = services_.Commands();
  if (commands == nullptr || !history.RestoreLighting(*commands, *lighting)) {
    services_.Boxes().ShowOk(
        services_.Texts().Text(texts::TextKey::HISTORY_LIGHTING_NOT_RESTORED));
  }
  // Runs whether or not the lighting write succeeded, so the panel shows what the keyboard now
  // holds.
  if (reload_lighting_) reload_lighting_();
}

}  // namespace vendrel::app
