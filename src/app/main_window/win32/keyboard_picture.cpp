#include "app/main_window/win32/keyboard_picture.h"

#include <commctrl.h>

#include <utility>

#include "app/main_window/main_window_commands.h"
#include "app/main_window/main_window_controls.h"
#include "app/main_window/main_window_sheets.h"
#include "controls/pointer_tracking.h"
#include "controls/skin_font.h"
#include "platform/win32/wide_text.h"
#include "platform/ini_text.h"
#include "skin/placement.h"
#include "skin/ui/placement_ops.h"

namespace vendrel::app {
namespace {

using controls::ImageButton;
using platform::win32::WideFrom;
using skin::MainSheet;

constexpr UINT kTooltipShowMs = 2000;

// File names of the skin folder compare as the file system does, without regard to letter case.
bool SameFileName(std::u16string_view a, std::u16string_view b) {
  return platform::IniNamesEqual(a, b);
}

}  // namespace

KeyboardPicture::KeyboardPicture(skin::CBaseDialog& window, KeyboardViewServices& services,
                                 KeyboardPictureWindow window_needs)
    : window_(window),
      services_(services),
      window_needs_(std::move(window_needs)),
      logic_(*this, services) {}

// ---- sheets ---------------------------------------------------------------------------------

void KeyboardPicture::LoadSheets(HBITMAP background, std::u16string_view background_file,
                                 const std::u16string& skin_folder) {
  RECT client{};
  ::GetClientRect(window_.Hwnd(), &client);
  const skin::SurfaceSize size = skin::SheetSurfaceSize(client.right, client.bottom);
  const MainSheetCuts cuts = CutsOfMainSheets(window_.Ini());
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    const std::u16string_view name = skin::kMainSheetFiles[i];
    // The background is this very picture, already decoded: draw from it rather than decode
    // the file again.
    if (background != nullptr && SameFileName(name, background_file)) {
      sheets_[i].Borrow(background, size);
      continue;
    }
    const std::u16string file = skin_folder + std::u16string(name);
    sheets_[i].LoadCutsWhenDrawn(WideFrom(file), size, cuts[i]);
  }
}

void KeyboardPicture::ReleaseSheets() {
  for (auto& s : sheets_) s.Reset();
}

void KeyboardPicture::Rest() {
  // Nothing may go on following a pointer that rested on the window or on a dialog closed
  // meanwhile, and no look is held for a window nobody sees.
  for (auto& [id, button] : buttons_) button->EndHover();
  controls::StopPointerTracking();
  ReleaseSheets();
}

const controls::SheetSurface* KeyboardPicture::Sheet(MainSheet sheet) const {
  return &sheets_[static_cast<std::size_t>(sheet)];
}

// ---- placement ------------------------------------------------------------------------------

ImageButton& KeyboardPicture::AddButton(int id) {
  auto& slot = buttons_[id];
  if (!slot) {
    slot = std::make_unique<ImageButton>();
    slot->Attach(window_.Hwnd(), id);
  }
  return *slot;
}

ImageButton* KeyboardPicture::Button(int id) {
  const auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second.get();
}

void KeyboardPicture::PlaceButtons() {
  // Key, G and Fn buttons: normal, hover, pressed, normal again while disabled, and the "set" look.
  const skin::SlotSurfaces key_slots{Sheet(MainSheet::Normal), Sheet(MainSheet::Over),
                                     Sheet(MainSheet::Down), Sheet(MainSheet::Normal),
                                     Sheet(MainSheet::Disable)};
  for (const KeyButtonPlacement& p : KeyButtonPlacements()) {
    const skin::Placement placed = skin::PlaceWithImages(AddButton(p.id), window_.Ini(),
                                                         skin::kSectionButtonInfo, p.skin_key,
                                                         key_slots);
    key_origins_[p.id] = POINT{placed.x, placed.y};
    // D1..D6 have no place of their own in the skin; Flip alone decides whether they are usable.
    if (placed.Absent() && p.skin_key != kAbsentKeySkinKey) absent_keys_.insert(p.id);
  }
  for (const MainWindowControl& c : kMainWindowControls) {
    const skin::SlotSheets letters = skin::SlotSheetsFromLetters(c.slots);
    skin::SlotSurfaces surfaces{};
    for (std::size_t i = 0; i < surfaces.size(); ++i) surfaces[i] = Sheet(letters[i]);
    skin::PlaceWithImages(AddButton(c.id), window_.Ini(), skin::kSectionButtonInfo, c.skin_key,
                          surfaces);
  }
  // Arrows beside the flip buttons: placed with the Flip setting, by ShowStartState.
}

void KeyboardPicture::ShowStartState() {
  for (const int flip : {kIdFlip1, kIdFlip2}) {
    if (ImageButton* b = Button(flip)) {
      b->SetHoverHandler([this, flip](bool over) { logic_.OnFlipButtonHover(flip, over); });
    }
  }
  logic_.LoadFlip();
  // The bank labels of the G buttons and the bank indicator, for the bank the keyboard starts in.
  logic_.OnBankChanged();
  // Lock indicators and the bank indicator only show state: they stay enabled, because a disabled
  // button shows its disabled image before its selected one, and their clicks do nothing.
  // Buttons disabled because the skin has no place for them must keep showing their normal look.
  for (const auto& [id, button] : buttons_) button->Redraw();
}

HFONT KeyboardPicture::Font(const wchar_t* face, int points) {
  controls::UniqueFont& font = fonts_[{face, points}];
  if (!font) font = controls::CreateSkinFont(face, points);
  return font.get();
}

void KeyboardPicture::AddTooltip(HWND control, const std::wstring& text) {
  if (tooltip_ == nullptr) {
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 window_.Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kTooltipShowMs);
  }
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = window_.Hwnd();
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  ::SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace vendrel::app
