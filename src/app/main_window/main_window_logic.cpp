#include "app/main_window/main_window_logic.h"

#include <string>

#include "texts/text_format.h"

namespace vendrel::app {
namespace {

// The file name alone: the folder is the program's, and the box has little room.
std::u16string_view FileNameOf(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// The text with %s filled; a translation that takes other arguments than the built-in text is
// shown as it stands rather than filled wrongly.
std::u16string WithFileName(const texts::TextSource& texts, texts::TextKey key,
                            std::u16string_view name) {
  const std::u16string text = texts.Text(key);
  std::u16string out;
  if (texts::SameConversions(text, texts::BuiltInText(key)) &&
      texts::FormatChecked(text, {name}, out)) {
    return out;
  }
  return text;
}

}  // namespace

MainWindowLogic::MainWindowLogic(MainWindowView& view, MainWindowServices& services,
                                 MainWindowFlags& flags)
    : view_(view), services_(services), flags_(flags) {}

bool MainWindowLogic::OnInitDialog() {
  if (!view_.InitialiseSkin()) {
    view_.ExitProcess();
    return false;
  }
  view_.AddAboutToSystemMenu();
  view_.SetWindowIcons(kIconDisconnected);

  flags_.ready = false;
  view_.PublishMainWindow();
  services_.SetActiveProfileCache(-1);

  if (!services_.StartDeviceLink()) {
    view_.ExitProcess();
    return false;
  }

  const int count = services_.PresenceCheck();
  // The icon goes into the tray before the worker may start the connect refresh: that refresh
  // reaches this thread as a sent message, ahead of anything posted, and can take long.
  AddTrayIcon();
  services_.StartConnectionWorker(count);
  if (count == 0) flags_.start = true;

  if (!view_.LoadLayeredWindowFunction()) {
    RemoveTrayIcon();  // no icon may outlive the process
    view_.ExitProcess();
    return false;
  }

  services_.ResetSettings();
  SetSettingsChanged(false);

  view_.LoadStateSheets();
  view_.ReadLink();
  view_.PlaceControls();
  view_.LayOutLightingPanel();

  view_.PrepareFrame();
  view_.SetCaption(services_.Texts().Text(texts::TextKey::MAIN_CAPTION));

  view_.CreateNamedEvents();
  // The keyboard view starts in the function-keys mode; the switch offers the colour keys.
  view_.SetColourKeysSwitchText(services_.Texts().Text(texts::TextKey::MAIN_SWITCH_FUNCTION_TEXT));

  view_.PostInitMessage();
  view_.ApplyLabels();
  return true;
}

void MainWindowLogic::AddTrayIcon() {
  view_.AddTrayIcon(kIconDisconnected, services_.Texts().Text(texts::TextKey::KEYBOARD_TRAY_DESC));
  tray_added_ = true;
  current_icon_ = kIconDisconnected;
}

void MainWindowLogic::RemoveTrayIcon() {
  if (!tray_added_) return;
  view_.RemoveTrayIcon();
  tray_added_ = false;
}

void MainWindowLogic::OnDeferredInit() {
  services_.RefreshProfileMenu();
  flags_.ready = true;
  view_.Hide();
}

void MainWindowLogic::Show() {
  if (!services_.IsConnected()) {
    view_.ShowMessage(services_.Texts().Text(texts::TextKey::MAIN_NO_DEVICE_PROMPT));
    return;
  }
  view_.ShowAsApplicationWindow();
}

void MainWindowLogic::Hide() { view_.Hide(); }

void MainWindowLogic::OnOk() {
  Apply();
  view_.Hide();
}

void MainWindowLogic::Apply() {
  view_.StartBusy();
  // The window thread holds no store lock meanwhile: the write takes them on its own thread.
  if (flags_.settings_changed) WriteSettings();
  view_.StopBusy();
}

KeyboardWrite MainWindowLogic::WriteActiveProfile() {
  view_.RunTransfer([this] { services_.SendActiveProfile(); });
  return services_.ReportActiveProfileWrite();
}

void MainWindowLogic::WriteSettings() {
  switch (WriteActiveProfile()) {
    case KeyboardWrite::Written:
      SetSettingsChanged(false);
      return;
    case KeyboardWrite::NotCached:
    case KeyboardWrite::NotSent:
      return;  // Apply stays; the write told the user what there was to tell
    case KeyboardWrite::Failed:
      unfinished_write_told_ = true;
      view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_WRITE_FAILED));
      return;
    case KeyboardWrite::Unknown:
      break;
  }
  // Edits on top of settings that were never read would overwrite the keyboard's real ones.
  switch (ReadKeyboardAgain()) {
    case KeyboardRead::Read:
      SetSettingsChanged(false);
      view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_READ_AGAIN));
      return;
    case KeyboardRead::PendingKept:
      if (WriteActiveProfile() == KeyboardWrite::Written) {
        SetSettingsChanged(false);
      } else {
        unfinished_write_told_ = true;
        view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_WRITE_FAILED));
      }
      return;
    case KeyboardRead::Unreadable:
      view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_READ_FAILED));
      return;
  }
}

KeyboardRead MainWindowLogic::ReadKeyboardAgain() {
  const KeyboardRead read = services_.ConnectRefresh();
  view_.RefreshKeyButtons();
  view_.MarkActiveProfile(services_.ActiveProfile());
  return read;
}

void MainWindowLogic::RestoreDefaults() {
  if (!view_.AskYesNo(services_.Texts().Text(texts::TextKey::MAIN_PROMPT_DEFAULT))) return;
  {
    const auto working = services_.HoldWorkingStore();
    // The defaults replace one profile's keys; the rest is written as the keyboard holds it, so
    // that has to be known first.
    if (!services_.KeyboardSettingsKnown() && ReadKeyboardAgain() == KeyboardRead::Unreadable) {
      view_.ShowMessage(services_.Texts().Text(texts::TextKey::KEYBOARD_READ_FAILED));
      return;
    }
    services_.ClearActiveProfileAssignments();
    view_.RefreshKeyButtons();
    SetSettingsChanged(true);
    services_.KeepHistoryBeforeDefaults();
  }
  view_.RestoreDefaultLighting();
  Apply();
}

void MainWindowLogic::CloseProgram() {
  view_.Hide();
  for (const ChildDialog child : {ChildDialog::About, ChildDialog::Profile, ChildDialog::Composite}) {
    if (!view_.ChildAgreesToClose(child)) return;
  }
  view_.CloseInstanceMutex();
  view_.CloseNamedEvents();
  RemoveTrayIcon();
  SetSettingsChanged(false);
  {
    const auto working = services_.HoldWorkingStore();
    services_.ReleaseWorkingStore();
    const auto device = services_.HoldDeviceStore();
    services_.ReleaseDeviceStore();
  }
  view_.ReleaseSkinBitmaps();
  view_.EndModalLoop();
  closed_ = true;
}

void MainWindowLogic::OnConnected() {
  const KeyboardRead read = services_.ConnectRefresh();
  view_.RefreshKeyButtons();
  const int profile = services_.ActiveProfile();
  // A profile the keyboard did not tell leaves the buttons as they were.
  if (profile >= 0 && profile < kProfileButtonCount) view_.MarkActiveProfile(profile);
  view_.LoadLightingOnConnect(profile);
  services_.RefreshProfileMenu();  // its check and the profile button's caption name the profile read
  // Read: the store is the keyboard's now, nothing to apply. PendingKept: a write to finish.
  SetSettingsChanged(read == KeyboardRead::PendingKept);
  // Not told here: the connection worker that sent this waits, and a box would hold it, and every
  // later plug and unplug behind it, until the user closed the box. A read that failed because the
  // keyboard went half-way is not worth telling at all.
  read_failure_untold_ = read == KeyboardRead::Unreadable;
  unfinished_write_untold_ = read == KeyboardRead::PendingKept && !unfinished_write_told_;
}

void MainWindowLogic::OnDisconnected() {
  read_failure_untold_ = false;
  unfinished_write_untold_ = false;  // the next connect finds it again
  view_.CloseChildDialogs();
}

void MainWindowLogic::OnConnectionQuiet() {
  // An open box already says it; the box's own loop may bring this again.
  if (telling_read_failure_ || !services_.IsConnected()) return;
  texts::TextKey told;
  if (read_failure_untold_) {
    told = texts::TextKey::KEYBOARD_READ_FAILED;
  } else if (unfinished_write_untold_) {
    told = texts::TextKey::KEYBOARD_WRITE_UNFINISHED;
    unfinished_write_told_ = true;
  } else {
    return;
  }
  read_failure_untold_ = false;
  unfinished_write_untold_ = false;
  telling_read_failure_ = true;
  view_.ShowMessage(services_.Texts().Text(told));
  telling_read_failure_ = false;
}

void MainWindowLogic::SetSettingsChanged(bool changed) {
  flags_.settings_changed = changed;
  view_.EnableApply(changed);
}

void MainWindowLogic::OnProgramFileNotWritten(std::u16string_view path) {
  if (told_program_folder_) return;
  told_program_folder_ = true;  // before the box: its message loop may bring another failure
  view_.ShowMessage(WithFileName(services_.Texts(), texts::TextKey::EXTRA_PROGRAM_FOLDER_NOT_WRITABLE,
                                 FileNameOf(path)));
}

void MainWindowLogic::SetTrayIcon(int icon_id) {
  if (current_icon_.exchange(icon_id) == icon_id) return;
  if (tray_added_) view_.ChangeTrayIcon(icon_id);
}

void MainWindowLogic::OnTaskbarCreated() {
  if (!tray_added_ || closed_) return;
  view_.AddTrayIcon(current_icon_.load(), services_.Texts().Text(texts::TextKey::KEYBOARD_TRAY_DESC));
}

bool MainWindowLogic::OnFramePaint() {
  if (frame_paint_hides_left_ == 0) return false;
  --frame_paint_hides_left_;
  view_.Hide();
  return true;
}

int MainWindowLogic::NextBusyFrame() {
  const int frame = busy_frame_;
  busy_frame_ = (busy_frame_ + 1) % kBusyFrameCount;
  return frame;
}

}  // namespace vendrel::app
