// Compiled into the Windows build only, for its static_asserts: each number the portable core
// copied into platform/win32_values.h must equal the one <windows.h> defines.
#include <windows.h>

#include "platform/win32_values.h"

namespace vendrel::platform {
namespace {

static_assert(kWmPaint == WM_PAINT);
static_assert(kWmSyncPaint == WM_SYNCPAINT);
static_assert(kWmNcMouseMove == WM_NCMOUSEMOVE);
// Both ends of the non-client mouse range are held, so a range test built from the copies matches
// the system's range.
static_assert(kWmNcXButtonDblClk == WM_NCXBUTTONDBLCLK);
static_assert(kWmInput == WM_INPUT);
// kWmKeyFirst and kWmKeyDown hold the same number; each is checked on its own, so neither name can
// drift.
static_assert(kWmKeyFirst == WM_KEYFIRST);
static_assert(kWmKeyDown == WM_KEYDOWN);
static_assert(kWmKeyUp == WM_KEYUP);
static_assert(kWmSysKeyDown == WM_SYSKEYDOWN);
static_assert(kWmSysKeyUp == WM_SYSKEYUP);
static_assert(kWmKeyLast == WM_KEYLAST);
static_assert(kWmTimer == WM_TIMER);
// Both ends of the mouse range are held, as with the key range.
static_assert(kWmMouseFirst == WM_MOUSEFIRST);
static_assert(kWmLButtonDblClk == WM_LBUTTONDBLCLK);
static_assert(kWmRButtonUp == WM_RBUTTONUP);
static_assert(kWmMouseLast == WM_MOUSELAST);
static_assert(kWmNcMouseHover == WM_NCMOUSEHOVER);
static_assert(kWmMouseHover == WM_MOUSEHOVER);
static_assert(kWmNcMouseLeave == WM_NCMOUSELEAVE);
static_assert(kWmMouseLeave == WM_MOUSELEAVE);
static_assert(kWmUser == WM_USER);
static_assert(kWmApp == WM_APP);

static_assert(kVkReturn == VK_RETURN);
static_assert(kVkEscape == VK_ESCAPE);
static_assert(kVkLeft == VK_LEFT);
static_assert(kVkDown == VK_DOWN);
static_assert(kVkLeftWindows == VK_LWIN);
static_assert(kVkRightWindows == VK_RWIN);
static_assert(kVkApps == VK_APPS);
static_assert(kVkF13 == VK_F13);
static_assert(kVkF24 == VK_F24);

static_assert(kIdOk == IDOK);
static_assert(kIdCancel == IDCANCEL);

// KF_REPEAT and KF_UP are flags of the key data's high word, so shifted by 16 they become the bits
// of the whole 32-bit value that the copies hold.
static_assert(kKeyDataWasDown == static_cast<std::uint32_t>(KF_REPEAT) << 16);
static_assert(kKeyDataReleased == static_cast<std::uint32_t>(KF_UP) << 16);

}  // namespace
}  // namespace vendrel::platform
