/*
 * Implements the start-up platform with Win32 calls. It finds a process by executable name, sends
 * the running instance's tagged main window an open or kill message, handles the single-instance
 * mutex, and starts a companion program hidden. The mutex handle stays in mutex_ until CloseMutex
 * or destruction, so this process holds it while the object lives.
 */
#include "app/program/win32/instance_platform_win32.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/program/win32/running_instances.h"
#include "app/program/window_messages.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {

using platform::win32::WideFrom;

std::uint32_t Win32InstancePlatform::FindProcessByExeName(std::u16string_view exe_name) {
  const std::vector<DWORD> found = ProcessesNamed(exe_name, SelfProcess::Included);
  // The first match as the system lists it, this process included; 0 when none matches.
  return found.empty() ? 0 : found.front();
}

void Win32InstancePlatform::SignalInstance(std::uint32_t process_id, InstanceSignal signal) {
  const DWORD process[] = {process_id};
  // Message and tag go together, kMsgKill with kTagKill or kMsgOpen with kTagOpen, since the
  // receiving side classifies a tagged message by both. Nothing is sent when the process shows no
  // tagged window.
  const HWND window = TaggedMainWindowOf(process);
  if (window == nullptr) return;
  DWORD_PTR result = 0;
  // A hung instance must not hang the starting one forever.
  ::SendMessageTimeoutW(window, signal == InstanceSignal::Kill ? kMsgKill : kMsgOpen,
                        signal == InstanceSignal::Kill ? kTagKill : kTagOpen, 0, SMTO_NORMAL,
                        10000, &result);
}

bool Win32InstancePlatform::OpenExistingMutex(std::u16string_view name) {
  HANDLE h = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, WideFrom(name).c_str());
  if (h == nullptr) return false;
  mutex_.reset(h);
  return true;
}

void Win32InstancePlatform::CreateOwnedMutex(std::u16string_view name) {
  mutex_.reset(::CreateMutexW(nullptr, TRUE, WideFrom(name).c_str()));
}

void Win32InstancePlatform::StartHidden(std::u16string_view program) {
  const std::wstring path = WideFrom(program);
  // A missing companion program changes nothing; check first so the shell shows no error.
  if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  ::ShellExecuteW(nullptr, L"open", path.c_str(), L"", L"", SW_HIDE);
}

}  // namespace vendrel::app
