#pragma once
// The controls of the update and backup dialog: where each is placed from BUTTONINFO of
// Skins\UpdateDlg.ini, and the language keys of the captions its buttons carry.
#include <array>
#include <optional>
#include <string_view>

#include "app/program/resource_ids.h"
#include "texts/live_text_key.h"

namespace vendrel::app {

struct UpdateDialogControl {
  std::u16string_view skin_key;
  int id;
  std::optional<texts::LiveTextKey> caption;  // buttons; none for the label and the list
  bool button;
};

inline constexpr std::array<UpdateDialogControl, 6> kUpdateDialogControls{{
    {u"CONTROL_UPStatic", IDC_UPD_PATH, std::nullopt, false},
    {u"CONTROL_UPCombox", IDC_UPD_PROGRAMS, std::nullopt, false},  // kept hidden and empty
    {u"CONTROL_OPENButton", IDC_UPD_OPEN, texts::LiveTextKey::UPDATE_OPEN, true},
    {u"CONTROL_UPButton", IDC_UPD_START, texts::LiveTextKey::UPDATE_START, true},
    {u"CONTROL_CUPButton", IDC_UPD_CANCEL, texts::LiveTextKey::UPDATE_CANCEL, true},
    {u"CONTROL_BACKUPButton", IDC_UPD_BACKUP, texts::LiveTextKey::UPDATE_BACKUP, true},
}};

// The buttons' pictures: normal and under the pointer.
inline constexpr std::u16string_view kUpdateNormalSheet = u"update_normal.jpg";
inline constexpr std::u16string_view kUpdateOverSheet = u"update_over.jpg";

}  // namespace vendrel::app
