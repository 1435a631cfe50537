/*
 * Returns the documents folder the shell reports, kept under the mutex after the first success; an
 * empty answer is returned and asked again on the next call.
 */
#include "platform/win32/win32_documents_folder.h"

#include <windows.h>
#include <shlobj.h>
#include "platform/win32/wide_text.h"

namespace vendrel::platform::win32 {

std::u16string Win32DocumentsFolder::Path() const {
  std::lock_guard lock(mutex_);
  if (known_.empty()) {
    wchar_t buffer[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_PERSONAL, FALSE)) return {};
    known_ = U16From(buffer);
  }
  return known_;
}

}  // namespace vendrel::platform::win32
