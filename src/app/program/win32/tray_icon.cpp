/*
 * Wraps the notification-area icon in one NOTIFYICONDATAW kept between calls and guarded by a
 * mutex. Add fills the whole structure and records whether the shell accepted it. SetIcon and
 * SetTip change only the member they flag and do nothing until an Add succeeded. Remove deletes
 * the icon once.
 */
#include "app/program/win32/tray_icon.h"

#include <cwchar>

namespace vendrel::app {
namespace {

// Shared icons from the module's resources are owned by the system; nothing to destroy.
HICON SmallResourceIcon(int resource) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                         IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                         ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

}  // namespace

bool CTrayIcon::Add(HWND owner, UINT id, UINT callback_message, int icon_resource,
                    const std::wstring& tip) {
  std::lock_guard lock(mutex_);
  data_ = {};
  data_.cbSize = sizeof(data_);
  data_.hWnd = owner;
  data_.uID = id;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = callback_message;
  data_.hIcon = SmallResourceIcon(icon_resource);
  // Copies at most szTip's size minus one characters; the structure was zeroed just before, so the
  // last place stays a terminator.
  std::wcsncpy(data_.szTip, tip.c_str(), std::size(data_.szTip) - 1);
  added_ = ::Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
  return added_;
}

bool CTrayIcon::SetIcon(int icon_resource) {
  std::lock_guard lock(mutex_);
  if (!added_) return false;
  data_.uFlags = NIF_ICON;
  data_.hIcon = SmallResourceIcon(icon_resource);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data_) != FALSE;
}

bool CTrayIcon::SetTip(const std::wstring& tip) {
  std::lock_guard lock(mutex_);
  if (!added_) return false;
  data_.uFlags = NIF_TIP;
  // The buffer is zeroed before the copy, so a shorter tip leaves nothing of the previous one and
  // always ends in a terminator.
  std::wmemset(data_.szTip, L'\0', std::size(data_.szTip));
  std::wcsncpy(data_.szTip, tip.c_str(), std::size(data_.szTip) - 1);
  return ::Shell_NotifyIconW(NIM_MODIFY, &data_) != FALSE;
}

void CTrayIcon::Remove() {
  std::lock_guard lock(mutex_);
  if (!added_) return;
  ::Shell_NotifyIconW(NIM_DELETE, &data_);
  added_ = false;
}

}  // namespace vendrel::app
