// The program's entry: paths, language texts, stores, command line and single instance, then the
// main window for the life of the process.
#include <windows.h>

#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window/win32/main_dialog.h"
#include "app/main_window/win32/program_services.h"
#include "app/main_window/win32/script_process.h"
#include "app/profiles/script_runner.h"
#include "app/program/app_paths.h"
#include "app/program/script_command.h"
#include "app/program/startup.h"
#include "app/program/win32/console_line.h"
#include "app/program/win32/instance_platform_win32.h"
#include "app/program/win32/script_handover.h"
#include "controls/handles.h"
#include "platform/read_once_ini_profile.h"
#include "platform/win32/ini_profile_win32.h"
#include "platform/win32/process_fatal_exit.h"
#include "platform/win32/registry_profile.h"
#include "platform/win32/win32_file_system.h"
#include "store/key_store.h"
#include "texts/language_file.h"
#include "texts/text_table.h"

namespace {

std::u16string ExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) return vendrel::platform::win32::U16From(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> args;
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(vendrel::platform::win32::U16From(argv[i]));
  ::LocalFree(argv);
  return args;
}

// A file named on the command line, as the running instance (whose working folder is another)
// and the settings files must see it.
std::u16string FullPath(const std::u16string& path) {
  const std::wstring wide = vendrel::platform::win32::WideFrom(path);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> full(needed);
  if (::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr) == 0) return path;
  return vendrel::platform::win32::U16From(full.data());
}

// /Profile, /Export or /Import: handed to the running instance, or done here when none runs. The
// process then ends with the command's exit code; it never becomes the instance in the tray.
[[noreturn]] void RunScriptCommand(const vendrel::app::ScriptParse& parse,
                                   const vendrel::app::AppPaths& paths,
                                   vendrel::app::ProgramServices& services) {
  using namespace vendrel::app;
  ScriptResult result = ScriptResult::BadCommand;
  std::optional<ScriptCommand> command = parse.command;
  if (command && !parse.malformed) {
    if (command->verb != ScriptVerb::Profile) command->file = FullPath(command->file);
    const std::optional<ScriptResult> handed = HandScriptToInstance(*command, paths.exe_file_name);
    result = handed ? *handed : RunScriptAlone(*command, services);
  }
  PrintConsoleLine(ScriptResultLine(command ? &*command : nullptr, result, services.Texts()));
  // No window, tray icon or file of this process outlives it; the device library's threads may
  // still be running and end with it.
  ::ExitProcess(static_cast<UINT>(result));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace vendrel;

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus_token = 0;
  Gdiplus::GdiplusStartup(&gdiplus_token, &gdiplus_input, nullptr);

  // Everything below lives until the process ends; the device library's threads may use it.
  static const app::AppPaths paths = app::ComputeAppPaths(ExecutablePath());
  // The skin and language files are read once; every other file keeps the platform's own calls,
  // so that what the program writes is read back as written.
  static platform::Win32IniProfile system_ini;
  static platform::ReadOnceIniProfile ini(platform::win32::Win32FileSystem(), system_ini,
                                          app::ReadOnlyIniFiles(paths));
  static texts::TextTable loaded_texts;
  texts::LoadTexts(ini, std::u16string(paths.language_file), loaded_texts);
  static store::WorkingStore working;
  static store::DeviceStore device_store;

  static app::MainWindowFlags flags;
  static app::Win32InstancePlatform instance;
  static platform::RegistryProfile registry(u"Orvane_Talmet");
  static app::ProgramServices services(paths, ini, registry, working, device_store, loaded_texts);
  const std::vector<std::u16string> args = Arguments();
  const app::ScriptParse script = app::ParseScriptCommand(args);
  if (script.command || script.malformed) RunScriptCommand(script, paths, services);
  if (app::DecideStartup(args, paths, instance, flags.start) == app::StartupOutcome::Exit) {
    platform::win32::ExitFatally();  // nothing to take away yet; the one way out all the same
  }

  auto* window = new app::COrvaneDlg(paths, ini, services, flags, instance);
  window->DoModal();

  ::InvalidateRect(nullptr, nullptr, TRUE);
  // The window's handle goes now; the object stays, because the device library's threads may
  // still report to it until the process ends here. A modal loop that ended some other way than
  // Close still leaves no icon behind.
  ::DestroyWindow(window->Hwnd());
  platform::win32::ExitFatally();
}
