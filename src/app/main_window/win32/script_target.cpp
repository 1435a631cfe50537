/*
 * Does a command-line command's file work. The constructor wires a SettingsTransferLogic to the
 * program's stores, boxes that show nothing, file dialogs that are never opened, and the caller's
 * transfer host. FileReadable only tries a read open. ImportFile and ExportFile call Forget on the
 * boxes before handing the path to that logic.
 */
#include "app/main_window/win32/script_target.h"

#include <windows.h>

#include <utility>

#include "controls/handles.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {

// transfer_ gets no_dialogs_ and boxes_ by reference. They are declared before it, so they are
// built by now; putting them after transfer_ would hand it unbuilt objects.
WiredScriptTarget::WiredScriptTarget(ProgramServices& services, SettingsTransferHost& host,
                                     ScriptTargetWiring wiring)
    : transfer_(SettingsTransferParts{services.Settings(), services.Working(),
                                      services.DeviceSettings(), no_dialogs_, boxes_,
                                      services.LoadedTexts(), &services.History().Keeper()},
                host),
      wiring_(std::move(wiring)) {}

bool WiredScriptTarget::FileReadable(const std::u16string& path) {
  // FILE_SHARE_READ alone makes the open fail while another handle holds the file for writing, so
  // such a file tests as unreadable.
  controls::UniqueKernelHandle file(::CreateFileW(platform::win32::WideFrom(path).c_str(), GENERIC_READ,
                                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file);  // a failed open is INVALID_HANDLE_VALUE, which counts as none
}

ImportResult WiredScriptTarget::ImportFile(const std::u16string& path) {
  boxes_.Forget();
  return transfer_.ImportFile(path);
}

ExportResult WiredScriptTarget::ExportFile(const std::u16string& path) {
  boxes_.Forget();
  return transfer_.ExportFile(path);
}

}  // namespace vendrel::app
