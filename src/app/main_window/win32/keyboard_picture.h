#pragma once
// KeyboardPicture: the skinned face of the main window. It holds every image button of the window
// (the key, G and Fn buttons and the window's own buttons, which are all cut from the same state
// sheets), the sheets themselves, where each key is cut from them, which keys this model lacks,
// the fonts of the labels and the one tooltip control. It is the view that the keyboard view's
// logic, the lighting panel and the key-setting dialog draw on; the main window places it and
// hands it to them.
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/key_dialog/composite_dialog_logic.h"
#include "app/lighting_panel/win32/lighting_panel_view.h"
#include "app/main_window/keyboard_view_logic.h"
#include "controls/handles.h"
#include "controls/image_button.h"
#include "controls/sheet_surface.h"
#include "skin/state_sheet.h"
#include "skin/ui/base_dialog.h"

namespace vendrel::app {

// What a click on the picture needs of the window it sits in.
struct KeyboardPictureWindow {
  // Opens the key-setting dialog at the key's button (null when the key has none) and returns
  // when it has closed.
  std::function<void(const KeyDialogRequest& request, HWND key_button)> open_key_dialog;
  // The window's settings changed: its Apply is enabled.
  std::function<void()> settings_changed;
};

class KeyboardPicture final : public KeyboardPictureView,
                              public LightingKeyPicture,
                              public CompositeDialogHost {
 public:
  // The window and the services outlive the picture.
  KeyboardPicture(skin::CBaseDialog& window, KeyboardViewServices& services,
                  KeyboardPictureWindow window_needs);
  KeyboardPicture(const KeyboardPicture&) = delete;
  KeyboardPicture& operator=(const KeyboardPicture&) = delete;

  KeyboardViewLogic& Logic() { return logic_; }

  // The sheets for the window's client size, each holding only the parts its controls can show.
  // A sheet that is the window's background picture (already decoded) is drawn from it instead.
  void LoadSheets(HBITMAP background, std::u16string_view background_file,
                  const std::u16string& skin_folder);
  void ReleaseSheets();
  // The window goes to the tray: no button goes on following the pointer and no look is held.
  void Rest();

  // Every key, G and Fn button and the window's own buttons, at their places with their images.
  void PlaceButtons();
  // Flip from the registry (the arrows following the pointer over the flip buttons), the G labels
  // and the bank indicator of the bank the keyboard starts in; then every button drawn.
  void ShowStartState();

  // Null when the window has no such button.
  controls::ImageButton* Button(int id);
  // One font per face and size for the life of the window, however often a label is set.
  HFONT Font(const wchar_t* face, int points);
  // The control's tooltip, replacing any it had.
  void AddTooltip(HWND control, const std::wstring& text);

  // KeyboardPictureView
  void KeepKeyLit(int control_id, bool lit) override;
  void OpenKeyDialog(const KeyDialogRequest& request) override;
  void ShowColourFlag(int control_id, bool flag) override;
  void ShowColourKeys(bool on) override;
  void SetColourKeysSwitchText(std::u16string_view text) override;
  void SettingsChanged() override;  // also the key-setting dialog's
  void EnableKey(int control_id, bool enabled) override;
  void ShowArrow(FlipArrow arrow, std::u16string_view variant_key) override;
  void ShowKeyMark(int control_id, bool set) override;
  void SetKeyTooltip(int control_id, std::u16string_view text) override;
  void SetGKeyLabel(int control_id, std::u16string_view label) override;
  void ShowBankIndicator(const skin::SlotSheets& sheets) override;

  // LightingKeyPicture (the report-rate buttons are drawn on this picture too)
  void TintKey(int control_id, std::optional<COLORREF> colour) override;
  void UntintKeysAndRedraw() override;
  void PressReportButton(int rate) override;

  // CompositeDialogHost
  void ShowAssignment(int control_id, bool set) override;
  void RefreshKeyButtons() override;

 private:
  controls::ImageButton& AddButton(int id);
  const controls::SheetSurface* Sheet(skin::MainSheet sheet) const;
  // The colour-keys look of a key or G button at its place on the picture.
  controls::SlotImage ColourLook(int control_id, bool flag);

  skin::CBaseDialog& window_;
  KeyboardViewServices& services_;
  KeyboardPictureWindow window_needs_;
  KeyboardViewLogic logic_;
  std::map<int, POINT> key_origins_;  // where each key and G button is cut from the sheets
  std::set<int> absent_keys_;          // keys this model lacks: never enabled
  std::array<controls::SheetSurface, skin::kMainSheetCount> sheets_;
  std::map<int, std::unique_ptr<controls::ImageButton>> buttons_;
  std::map<std::pair<std::wstring, int>, controls::UniqueFont> fonts_;
  HWND tooltip_ = nullptr;  // a child of the window: goes with it
};

}  // namespace vendrel::app
