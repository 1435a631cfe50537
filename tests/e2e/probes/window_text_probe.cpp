// Reads the program's windows the way the scenarios cannot through X11: the text of the message
// boxes on the screen, whether a control of the main window is enabled, and answers a message box
// by its button. Runs in the same Wine prefix as the program; reading another process's window
// text and style needs no help from that process.
//
//   window_text_probe boxes                 one line per visible message box: "box TITLE|TEXT"
//   window_text_probe enabled TITLE ID      "enabled", "disabled" or "missing" for control ID of
//                                           the visible top-level window titled TITLE
//   window_text_probe answer ID             clicks button ID (1 OK, 6 Yes, 7 No) of every visible
//                                           message box that has one; prints "answered N"
//   window_text_probe rows TITLE ID         one line per row of list view ID of the window titled
//                                           TITLE: its cells joined by "|"; "missing" without it
//   window_text_probe cell TITLE ID ROW COL "X Y W H" of that cell on the screen, or "missing"
//   window_text_probe selected TITLE ID     the selected row of list view ID of the window titled
//                                           TITLE (-1: none), or "missing" without it
//   window_text_probe text-width TITLE ID ROW COL
//                                           the width in pixels of that cell's text in the list's
//                                           font, or "missing"
//   window_text_probe combo TITLE ID        one line per entry of combo box ID of the window
//                                           titled TITLE, then "selected N" (-1: none);
//                                           "missing" without it
//   window_text_probe combo-item TITLE ID N "X Y W H" of entry N on the screen in the combo's
//                                           dropped list; "closed" while the list is not shown,
//                                           "above" or "below" while the entry is scrolled out
//                                           of the list's view, "missing" without such an entry
//   window_text_probe visible TITLE ID...   "visible", "hidden" or "missing", one line per ID
//   window_text_probe checks TITLE ID       the check-box image of every row of list view ID, on
//                                           one line: 0 no box, 1 unchecked, 2 checked
//   window_text_probe focus TITLE           the class of the window that has the keyboard focus
//                                           in the thread of the window titled TITLE, or "none"
// Exit code 0 unless the command line is wrong.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "probe_windows.h"
#include "remote_buffer.h"

namespace {

using vendrel::probes::ClassOf;
using vendrel::probes::RemoteBuffer;
using vendrel::probes::StoredText;
using vendrel::probes::Utf8;
using vendrel::probes::VisibleTopLevel;
using vendrel::probes::Wide;

// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

HWND MessageBoxText(HWND window) {
  if (ClassOf(window) != L"#32770") return nullptr;
  HWND text = GetDlgItem(window, kMessageBoxTextId);
  if (text == nullptr || _wcsicmp(ClassOf(text).c_str(), L"Static") != 0) return nullptr;
  return text;
}

int ListBoxes() {
  for (HWND window : VisibleTopLevel()) {
    HWND text = MessageBoxText(window);
    if (text == nullptr) continue;
    std::wstring body = StoredText(text);
    for (wchar_t& c : body) {
      if (c == L'\r' || c == L'\n') c = L' ';
    }
    std::printf("box %s|%s\n", Utf8(StoredText(window)).c_str(), Utf8(body).c_str());
  }
  return 0;
}

int ControlEnabled(const char* title, int id) {
  const std::wstring wanted = Wide(title);
  for (HWND window : VisibleTopLevel()) {
    if (StoredText(window) != wanted) continue;
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) continue;
    std::printf("%s\n", IsWindowEnabled(control) ? "enabled" : "disabled");
    return 0;
  }
  std::printf("missing\n");
  return 0;
}

int Answer(int id) {
  int answered = 0;
  for (HWND window : VisibleTopLevel()) {
    if (MessageBoxText(window) == nullptr) continue;
    HWND button = GetDlgItem(window, id);
    if (button == nullptr) continue;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    ++answered;
  }
  std::printf("answered %d\n", answered);
  return 0;
}

HWND VisibleControl(const char* title, int id) {
  const std::wstring wanted = Wide(title);
  for (HWND window : VisibleTopLevel()) {
    if (StoredText(window) != wanted) continue;
    if (HWND control = GetDlgItem(window, id)) return control;
  }
  return nullptr;
}


int SelectedRow(const char* title, int id) {
  HWND list = VisibleControl(title, id);
  if (list == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  const auto row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
  std::printf("%d\n", static_cast<int>(row));
  return 0;
}

int TextWidth(const char* title, int id, int row, int column) {
  HWND list = VisibleControl(title, id);
  constexpr std::size_t kChars = 512;
  RemoteBuffer remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  if (list == nullptr || !remote.Ok()) {
    std::printf("missing\n");
    return 0;
  }
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW)));
  item.cchTextMax = static_cast<int>(kChars);
  remote.Write(0, &item, sizeof(item));
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.At(0)));
  const auto width = SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                  reinterpret_cast<LPARAM>(remote.At(sizeof(LVITEMW))));
  std::printf("%d\n", static_cast<int>(width));
  return 0;
}

int ListRows(const char* title, int id) {
  HWND list = VisibleControl(title, id);
  if (list == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  constexpr std::size_t kChars = 512;
  RemoteBuffer remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok()) {
    std::printf("missing\n");
    return 0;
  }
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW)));
      item.cchTextMax = static_cast<int>(kChars);
      remote.Write(0, &item, sizeof(item));
      const auto copied = static_cast<std::size_t>(
          SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.At(0))));
      std::wstring text(std::min(copied, kChars - 1), L'\0');
      remote.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
      if (column > 0) line += '|';
      line += Utf8(text);
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int CellRect(const char* title, int id, int row, int column) {
  HWND list = VisibleControl(title, id);
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  RemoteBuffer remote(list, sizeof(RECT));
  const bool found = list != nullptr && remote.Ok() && remote.Write(0, &cell, sizeof(cell)) &&
                     SendMessageW(list, LVM_GETSUBITEMRECT, row,
                                  reinterpret_cast<LPARAM>(remote.At(0))) != FALSE &&
                     remote.Read(0, &cell, sizeof(cell));
  if (!found) {
    std::printf("missing\n");
    return 0;
  }
  // Column 0's rectangle is the whole row's: it ends where column 1 begins.
  if (column == 0) {
    RECT next{};
    next.top = 1;
    next.left = LVIR_BOUNDS;
    if (remote.Write(0, &next, sizeof(next)) &&
        SendMessageW(list, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(remote.At(0))) &&
        remote.Read(0, &next, sizeof(next))) {
      cell.right = next.left;
    }
  }
  POINT origin{cell.left, cell.top};
  ClientToScreen(list, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, cell.right - cell.left, cell.bottom - cell.top);
  return 0;
}

// The system carries the text and rectangle messages of combo and list boxes across processes,
// so their pointers may point into this process.
int ComboEntries(const char* title, int id) {
  HWND combo = VisibleControl(title, id);
  if (combo == nullptr || _wcsicmp(ClassOf(combo).c_str(), L"ComboBox") != 0) {
    std::printf("missing\n");
    return 0;
  }
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    if (length == CB_ERR) continue;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    std::printf("%s\n", Utf8(text).c_str());
  }
  std::printf("selected %d\n", static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
  return 0;
}

// The combo box's dropped list. Where GetComboBoxInfo does not reach into another process (Wine),
// the combo box fills the structure in memory of its own process.
HWND DroppedList(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (GetComboBoxInfo(combo, &info)) return info.hwndList;
  RemoteBuffer remote(combo, sizeof(info));
  if (!remote.Ok() || !remote.Write(0, &info, sizeof(info)) ||
      !SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(remote.At(0))) ||
      !remote.Read(0, &info, sizeof(info))) {
    return nullptr;
  }
  return info.hwndList;
}

int ComboItemRect(const char* title, int id, int index) {
  HWND combo = VisibleControl(title, id);
  HWND list = combo != nullptr ? DroppedList(combo) : nullptr;
  if (list == nullptr || index < 0 ||
      index >= static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0))) {
    std::printf("missing\n");
    return 0;
  }
  if (!SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) || !IsWindowVisible(list)) {
    std::printf("closed\n");
    return 0;
  }
  RECT item{};
  RECT view{};
  if (SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
      !GetClientRect(list, &view)) {
    std::printf("missing\n");
    return 0;
  }
  // A click must land on the entry itself, so an entry partly out of view counts as out of it.
  if (item.top < view.top) {
    std::printf("above\n");
    return 0;
  }
  if (item.bottom > view.bottom) {
    std::printf("below\n");
    return 0;
  }
  POINT origin{item.left, item.top};
  ClientToScreen(list, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, item.right - item.left,
              item.bottom - item.top);
  return 0;
}

int ControlsVisible(const char* title, const std::vector<int>& ids) {
  for (const int id : ids) {
    HWND control = VisibleControl(title, id);
    std::printf("%s\n", control == nullptr        ? "missing"
                         : IsWindowVisible(control) ? "visible"
                                                    : "hidden");
  }
  return 0;
}

int CheckImages(const char* title, int id) {
  HWND list = VisibleControl(title, id);
  if (list == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::string line;
  for (int row = 0; row < rows; ++row) {
    const auto state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    if (row > 0) line += ' ';
    line += std::to_string((state & LVIS_STATEIMAGEMASK) >> 12);
  }
  std::printf("%s\n", line.c_str());
  return 0;
}

int FocusClass(const char* title) {
  const std::wstring wanted = Wide(title);
  for (HWND window : VisibleTopLevel()) {
    if (StoredText(window) != wanted) continue;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
        info.hwndFocus != nullptr) {
      std::printf("%s\n", Utf8(ClassOf(info.hwndFocus)).c_str());
      return 0;
    }
  }
  std::printf("none\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (command == "boxes" && argc == 2) {
    result = ListBoxes();
  } else if (command == "enabled" && argc == 4) {
    result = ControlEnabled(argv[2], std::atoi(argv[3]));
  } else if (command == "answer" && argc == 3) {
    result = Answer(std::atoi(argv[2]));
  } else if (command == "rows" && argc == 4) {
    result = ListRows(argv[2], std::atoi(argv[3]));
  } else if (command == "selected" && argc == 4) {
    result = SelectedRow(argv[2], std::atoi(argv[3]));
  } else if (command == "text-width" && argc == 6) {
    result = TextWidth(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  } else if (command == "cell" && argc == 6) {
    result = CellRect(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  } else if (command == "combo" && argc == 4) {
    result = ComboEntries(argv[2], std::atoi(argv[3]));
  } else if (command == "combo-item" && argc == 5) {
    result = ComboItemRect(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "visible" && argc >= 4) {
    std::vector<int> ids;
    for (int i = 3; i < argc; ++i) ids.push_back(std::atoi(argv[i]));
    result = ControlsVisible(argv[2], ids);
  } else if (command == "checks" && argc == 4) {
    result = CheckImages(argv[2], std::atoi(argv[3]));
  } else if (command == "focus" && argc == 3) {
    result = FocusClass(argv[2]);
  } else {
    std::fprintf(stderr,
                 "usage: window_text_probe boxes | enabled TITLE ID | answer ID | rows TITLE ID |"
                 " selected TITLE ID | text-width TITLE ID ROW COL | cell TITLE ID ROW COL |"
                 " combo TITLE ID | combo-item TITLE ID N |"
                 " visible TITLE ID... | checks TITLE ID | focus TITLE\n");
  }
  std::fflush(stdout);
  return result;
}
