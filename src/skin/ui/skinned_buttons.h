#pragma once
// What the skinned dialogs with a list (profiles, game profiles, history) share: three state
// sheets cut to the dialog's client area (normal, hover, pressed; the pressed one also serves the
// disabled and selected looks), and image buttons placed at their skin file's BUTTONINFO keys with
// the program's captions on them.
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "controls/image_button.h"
#include "controls/sheet_surface.h"
#include "skin/ini_file.h"

namespace vendrel::skin {

struct SkinnedButton {
  int id;
  std::u16string_view skin_key;
};

class SkinnedButtons {
 public:
  // The sheets' files in the skin folder: normal, hover, pressed.
  using SheetFiles = std::array<const wchar_t*, 3>;

  // Loads the sheets for DIALOG's client area. An unreadable file leaves its images empty; a sheet
  // that cannot be held at all ends the program, as for the other windows' sheets.
  void LoadSheets(HWND dialog, const std::u16string& skin_folder, const SheetFiles& files);
  // Attaches each of DIALOG's BUTTONS, places it from INI with its images and labels it with
  // CAPTION(id) in FONT (not owned). A button the template lacks is left out.
  void Place(HWND dialog, const CIniFile& ini, std::span<const SkinnedButton> buttons,
             const std::function<std::u16string(int id)>& caption, HFONT font, COLORREF colour);
  // Enables or disables button ID of DIALOG, which then shows its look for that state.
  void Enable(HWND dialog, int id, bool enabled) const;

 private:
  std::array<controls::SheetSurface, 3> sheets_;
  std::map<int, std::unique_ptr<controls::ImageButton>> buttons_;
};

}  // namespace vendrel::skin
