#pragma once
// The user's documents folder as the shell reports it, asked once: under Wine every question
// costs a dozen registry round trips (the shell rewrites its folder values each time), and every
// path the settings files build starts here, several times per write to the keyboard.
#include <mutex>
#include <string>

#include "platform/documents_folder.h"

namespace vendrel::platform::win32 {

class Win32DocumentsFolder final : public DocumentsFolder {
 public:
  // The shell's answer, kept once it is known; while the shell cannot tell, it is asked again.
  std::u16string Path() const override;

 private:
  mutable std::mutex mutex_;
  mutable std::u16string known_;
};

}  // namespace vendrel::platform::win32
