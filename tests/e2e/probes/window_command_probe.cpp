// Sends a control's click to a window of the program the way the control itself reports it: a
// WM_COMMAND with BN_CLICKED and the control's handle, posted to the top-level window. It reaches
// a window that a modal dialog has disabled, which no mouse click does.
//
//   window_command_probe click TITLE ID     posts the click of control ID of the visible
//                                           top-level window titled TITLE; prints "posted" or
//                                           "missing"
//   window_command_probe front TITLE        tells the program (its main window, tagged "MAIN")
//                                           that the visible top-level window whose title
//                                           contains TITLE came in front, with the message the
//                                           README documents; TITLE "-main-" names the program's
//                                           own main window. Prints "posted" or "missing"
//   window_command_probe tray-tips          prints the tooltip of every notification-area icon,
//                                           one a line, as the tray shows them
// Exit code 0 unless the command line is wrong.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <commctrl.h>

#include "probe_windows.h"
#include "remote_buffer.h"

namespace {

using vendrel::probes::ClassOf;
using vendrel::probes::RemoteBuffer;
using vendrel::probes::StoredText;
using vendrel::probes::VisibleTopLevel;
using vendrel::probes::Wide;

int Click(const char* title, int id) {
  const std::wstring wanted = Wide(title);
  for (HWND window : VisibleTopLevel()) {
    if (StoredText(window) != wanted) continue;
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) continue;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    std::printf("posted\n");
    return 0;
  }
  std::printf("missing\n");
  return 0;
}

// The program's documented foreground message: 0x4657 with the tag "FRNT" and the window.
constexpr UINT kMsgFrontWindow = 0x4657;
constexpr WPARAM kTagFront = 0x46524E54;
constexpr LONG_PTR kTagMain = 0x4D41494E;

BOOL CALLBACK FindMain(HWND window, LPARAM found) {
  if (GetWindowLongPtrW(window, GWLP_USERDATA) != kTagMain) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

int Front(const char* title) {
  HWND main = nullptr;
  EnumWindows(FindMain, reinterpret_cast<LPARAM>(&main));
  HWND front = std::string(title) == "-main-" ? main : nullptr;
  const std::wstring wanted = Wide(title);
  for (HWND window : VisibleTopLevel()) {
    if (front != nullptr) break;
    if (StoredText(window).find(wanted) != std::wstring::npos) front = window;
  }
  if (main == nullptr || front == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  PostMessageW(main, kMsgFrontWindow, kTagFront, reinterpret_cast<LPARAM>(front));
  std::printf("posted\n");
  return 0;
}

BOOL CALLBACK CollectTooltips(HWND window, LPARAM list) {
  if (ClassOf(window) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Every tool of every tooltip window on the desktop: the tray's icons keep theirs in one.
int TrayTips() {
  std::vector<HWND> tooltips;
  EnumWindows(CollectTooltips, reinterpret_cast<LPARAM>(&tooltips));
  constexpr std::size_t kChars = 512;
  for (HWND tooltip : tooltips) {
    const LRESULT count = SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    RemoteBuffer remote(tooltip, sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t));
    if (!remote.Ok()) continue;
    for (LRESULT i = 0; i < count; ++i) {
      TTTOOLINFOW info{};
      info.cbSize = sizeof(info);
      info.lpszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(TTTOOLINFOW)));
      const wchar_t none[1] = {};
      remote.Write(sizeof(TTTOOLINFOW), none, sizeof(none));
      remote.Write(0, &info, sizeof(info));
      if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(remote.At(0)))) {
        continue;
      }
      remote.Read(0, &info, sizeof(info));
      // Tools whose text lives in their owner (LPSTR_TEXTCALLBACK) or in resources say nothing.
      if (info.lpszText != reinterpret_cast<wchar_t*>(remote.At(sizeof(TTTOOLINFOW)))) {
        // TTM_ENUMTOOLS copies the text into the given buffer; ask for it where it was left.
        info.lpszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(TTTOOLINFOW)));
        remote.Write(0, &info, sizeof(info));
        SendMessageW(tooltip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(remote.At(0)));
      }
      wchar_t text[kChars] = {};
      remote.Read(sizeof(TTTOOLINFOW), text, sizeof(text) - sizeof(wchar_t));
      std::wstring line(text);
      for (wchar_t& c : line) {
        if (c == L'\n' || c == L'\r') c = L' ';
      }
      if (!line.empty()) std::printf("%s\n", vendrel::probes::Utf8(line).c_str());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (command == "click" && argc == 4) {
    result = Click(argv[2], std::atoi(argv[3]));
  } else if (command == "front" && argc == 3) {
    result = Front(argv[2]);
  } else if (command == "tray-tips" && argc == 2) {
    result = TrayTips();
  } else {
    std::fprintf(stderr, "usage: window_command_probe click TITLE ID | front TITLE | tray-tips\n");
  }
  std::fflush(stdout);
  return result;
}
