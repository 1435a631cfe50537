#include "app/profiles/settings_transfer_logic.h"

#include <cstdint>
#include <new>
#include <vector>

#include "app/program/history_notice.h"
#include "app/program/store_messages.h"
#include "store/settings_store.h"

namespace vendrel::app {
namespace {

constexpr char16_t kSettingsFilter[] = u"(*.fwc)|*.fwc|(*.*)|*.*||";
constexpr char16_t kSettingsExtension[] = u"fwc";
constexpr char16_t kSettingsPattern[] = u"*.fwc";

// The store as it was before an import, to give back when the keyboard took nothing of it.
struct StoreSnapshot {
  std::vector<std::uint8_t> bytes;
  store::KeyboardBasis basis = store::KeyboardBasis::Unknown;
  bool taken = false;
};

StoreSnapshot TakeSnapshot(const store::WorkingStore::Held& working) {
  StoreSnapshot snapshot;
  snapshot.basis = working.Basis();
  try {
    snapshot.taken = store::SerializeStore(working.Settings(), snapshot.bytes) ==
                     profiles::SettingsCodecResult::Ok;
  } catch (const std::bad_alloc&) {
    snapshot.taken = false;
  }
  return snapshot;
}

}  // namespace

platform::FileDialogRequest ImportFileRequest() {
  platform::FileDialogRequest request;
  request.save = false;
  request.filter = kSettingsFilter;
  request.default_extension = kSettingsExtension;
  request.proposed = kSettingsPattern;
  request.hide_read_only = true;
  return request;
}

platform::FileDialogRequest ExportFileRequest() {
  platform::FileDialogRequest request;
  request.save = true;
  request.filter = kSettingsFilter;
  request.default_extension = kSettingsExtension;
  request.proposed = kSettingsPattern;
  request.overwrite_prompt = true;
  return request;
}

SettingsTransferLogic::SettingsTransferLogic(const SettingsTransferParts& parts,
                                             SettingsTransferHost& host)
    : parts_(parts), host_(host) {}

ImportResult SettingsTransferLogic::Import() {
  const std::optional<std::u16string> path = parts_.dialogs.Choose(ImportFileRequest());
  if (!path || path->empty()) return ImportResult::Cancelled;
  return ImportFile(*path);
}

ExportResult SettingsTransferLogic::Export() {
  const std::optional<std::u16string> path = parts_.dialogs.Choose(ExportFileRequest());
  if (!path || path->empty()) return ExportResult::Cancelled;
  return ExportFile(*path);
}

ImportResult SettingsTransferLogic::ImportFile(const std::u16string& path,
                                               store::HistoryAction action) {
  const store::SettingsFileCheck check = parts_.files.ValidateSettingsFile(path);
  if (check != store::SettingsFileCheck::Valid) {
    TellSettingsFileCheck(check, path, parts_.boxes, parts_.texts);
    parts_.boxes.ShowOk(parts_.texts.Text(texts::TextKey::MAIN_PROMPT_INPORT));
    return ImportResult::Rejected;
  }
  const std::optional<KeyboardLink> link = host_.KeyboardForWrite();
  if (!link) {
    parts_.boxes.ShowOk(parts_.texts.Text(texts::TextKey::MAIN_NO_DEVICE_PROMPT));
    return ImportResult::NotSent;
  }
  return LoadAndWrite(path, *link, action);
}

ImportResult SettingsTransferLogic::LoadAndWrite(const std::u16string& path,
                                                 const KeyboardLink& link,
                                                 store::HistoryAction action) {
  ImportWrite done;
  host_.StartBusy();
  // Three key maps and the whole macro memory take seconds: the window keeps painting meanwhile.
  host_.RunTransfer([&] { done = SendFileToKeyboard(path, link, action); });
  host_.StopBusy();
  return ReportImport(done);
}

SettingsTransferLogic::ImportWrite SettingsTransferLogic::SendFileToKeyboard(
    const std::u16string& path, const KeyboardLink& link, store::HistoryAction action) {
  ImportWrite done;
  store::WorkingStore& working = parts_.working;
  const auto held = working.Hold();
  const StoreSnapshot before = TakeSnapshot(held);
  // Loading replaces the whole content, or refuses and leaves it as it was.
  if (parts_.files.LoadSettingsFile(path) != profiles::SettingsCodecResult::Ok) return done;
  done.loaded = true;
  // Kept once the file is loaded: the entry that keeps it may prune the oldest, which a restore
  // from the history may be reading. The write goes ahead whatever the history does.
  if (parts_.history != nullptr) {
    done.history = store::KeepBeforeWrite(*parts_.history, parts_.files, before.basis,
                                          link.commands, link.factory_map,
                                          store::HistoryWrite{action, held.Settings(), std::nullopt, nullptr});
  }
  // All three profiles and the macro memory are written: nothing of the keyboard's key settings
  // stays outside the store, so the write does not need them read first.
  held.Basis() = store::KeyboardBasis::Read;
  const store::KeyMapWriteTarget target{link.commands, link.factory_map, link.macro_space};
  done.outcome = store::ApplyToKeyboard(parts_.files, working, parts_.device_store, true, target);
  if (done.outcome.status != store::SettingsApply::NotSent &&
      done.outcome.status != store::SettingsApply::Unknown) {
    return done;
  }
  // Nothing reached the keyboard: the store goes back to what it held, with its unsent edits.
  if (before.taken &&
      store::DeserializeStore(before.bytes, held.Settings()) == profiles::SettingsCodecResult::Ok) {
    held.Basis() = before.basis;
    // The write replaced the record of an earlier unfinished write: it is still to be finished.
    if (before.basis == store::KeyboardBasis::WriteUnfinished) parts_.files.BeginUnfinishedWrite();
    done.given_back = true;
  }
  return done;
}

ImportResult SettingsTransferLogic::ReportImport(const ImportWrite& done) {
  if (done.history && parts_.history != nullptr) {
    if (const auto notice = HistoryNotice(*done.history, parts_.history->Folder(), parts_.texts)) {
      parts_.boxes.ShowOk(*notice);
    }
  }
  if (!done.loaded) {
    parts_.boxes.ShowOk(parts_.texts.Text(texts::TextKey::MAIN_PROMPT_INPORT));
    return ImportResult::Rejected;
  }
  switch (done.outcome.status) {
    case store::SettingsApply::Written:
    case store::SettingsApply::NotCached:
      host_.RefreshKeyButtons();
      TellKeyMapWrite(done.outcome.write, parts_.boxes, parts_.texts);
      host_.SetSettingsChanged(false);
      return done.outcome.status == store::SettingsApply::Written ? ImportResult::Written
                                                                  : ImportResult::NotCached;
    case store::SettingsApply::Failed:
      // The store keeps the file's settings, marked unfinished, so that nothing is lost.
      host_.RefreshKeyButtons();
      parts_.boxes.ShowOk(parts_.texts.Text(texts::TextKey::KEYBOARD_WRITE_FAILED));
      host_.SetSettingsChanged(true);
      return ImportResult::Failed;
    case store::SettingsApply::NotSent:
    case store::SettingsApply::Unknown:
      break;
  }
  TellKeyMapWrite(done.outcome.write, parts_.boxes, parts_.texts);
  // No way back: the store keeps the file's settings, which the keyboard does not hold yet.
  if (!done.given_back) host_.SetSettingsChanged(true);
  host_.RefreshKeyButtons();
  return ImportResult::NotSent;
}

ExportResult SettingsTransferLogic::ExportFile(const std::u16string& path) {
  if (parts_.files.SaveSettingsFile(path)) return ExportResult::Saved;
  // A settings file is a backup of the keyboard's keys and macros: the backup's failure text.
  parts_.boxes.ShowOk(parts_.texts.Text(texts::TextKey::MAIN_UPDATE_BACKUP_NG));
  return ExportResult::Failed;
}

}  // namespace vendrel::app
