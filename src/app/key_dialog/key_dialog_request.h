#pragma once
// What the key-setting dialog opens on: the key picture of the main window asks for it with this.
#include <cstddef>

namespace vendrel::app {

struct KeyDialogRequest {
  std::size_t block;  // the keyboard's current profile
  std::size_t slot;   // key slot 0..255 or G record 256..273
  int control_id;
  bool macro_edit;

  friend bool operator==(const KeyDialogRequest&, const KeyDialogRequest&) = default;
};

}  // namespace vendrel::app
