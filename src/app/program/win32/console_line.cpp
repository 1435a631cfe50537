#include "app/program/win32/console_line.h"

#include <windows.h>

#include <string>

#include "controls/handles.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

void WriteLine(HANDLE out, std::u16string_view line) {
  const std::wstring wide = platform::win32::WideFrom(line) + L"\r\n";
  DWORD mode = 0;
  DWORD written = 0;
  if (::GetConsoleMode(out, &mode)) {
    ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // A file or a pipe: UTF-8, which scripts read on every system.
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return;
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes,
                        nullptr, nullptr);
  ::WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

void PrintConsoleLine(std::u16string_view line) {
  // Redirected output is handed to a windowed program as its standard output.
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (Usable(out)) {
    WriteLine(out, line);
    return;
  }
  // Started from a console: a windowed program has none of its own, so it borrows its parent's.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  controls::UniqueKernelHandle console(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
  if (console) WriteLine(console.get(), line);
  ::FreeConsole();
}

}  // namespace vendrel::app
