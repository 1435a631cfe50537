#pragma once
// What the update dialog needs of the program: its texts, the settings files it backs up, and the
// keyboard's commands for the boot-mode packet. The main window's services provide it.
#include "device/command_set.h"
#include "store/settings_files.h"
#include "texts/text_source.h"

namespace vendrel::app {

class UpdateServices {
 public:
  virtual ~UpdateServices() = default;
  virtual const texts::TextSource& Texts() = 0;
  virtual store::SettingsFiles& Settings() = 0;
  // Null until the device link has started.
  virtual device::CommandSet* Commands() = 0;
};

}  // namespace vendrel::app
