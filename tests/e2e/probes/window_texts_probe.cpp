// Reads what the program's windows say, for the scenarios that check which language they speak:
// every text a window and its controls carry, the headers of its list views, and the items of the
// popup menus on the screen; and gives a window a menu command, as a menu item does.
//
//   window_texts_probe texts TITLE        the visible top-level window titled TITLE: "title TEXT",
//                                         then "control ID|TEXT" for each control with a text and
//                                         "column ID|N|TEXT" for each column of each list view;
//                                         "missing" without such a window
//   window_texts_probe menus              "item TEXT" for each item of each visible popup menu,
//                                         "unreadable" for a menu whose items cannot be read
//   window_texts_probe command TITLE ID   posts menu command ID to the visible top-level window
//                                         titled TITLE; prints "posted" or "missing"
//   window_texts_probe click TITLE ID     posts the click of that window's control ID, as the
//                                         control reports it; "posted" or "missing"
// A TITLE is ASCII with "\uXXXX" for any other character: Wine hands a program its command line
// in the code page of the machine's locale, which may hold no Chinese. Texts are printed as UTF-8,
// line breaks as blanks. Exit code 0 unless the command line is wrong.
#include <windows.h>

#include <commctrl.h>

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
using vendrel::probes::VisibleTopLevel;
using vendrel::probes::Wide;

constexpr UINT kMenuGetHandle = 0x01E1;  // MN_GETHMENU

// One line of output: line breaks in a text become blanks.
std::string OneLineUtf8(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'\r' || c == L'\n') c = L' ';
  }
  return vendrel::probes::Utf8(text);
}

// The title with its "\uXXXX" escapes decoded.
std::wstring Title(const char* escaped) {
  const std::wstring text = Wide(escaped);
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 5 < text.size() && text[i + 1] == L'u') {
      const std::wstring digits = text.substr(i + 2, 4);
      wchar_t* end = nullptr;
      const unsigned long code = std::wcstoul(digits.c_str(), &end, 16);
      if (digits.size() == 4 && end == digits.c_str() + 4) {
        out.push_back(static_cast<wchar_t>(code));
        i += 5;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

HWND TopLevel(const char* title) {
  const std::wstring wanted = Title(title);
  for (HWND window : VisibleTopLevel()) {
    if (StoredText(window) == wanted) return window;
  }
  return nullptr;
}


void PrintColumns(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  constexpr std::size_t kChars = 256;
  RemoteBuffer remote(header, sizeof(HDITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok()) return;
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(HDITEMW)));
    item.cchTextMax = static_cast<int>(kChars);
    const wchar_t empty = L'\0';
    remote.Write(sizeof(HDITEMW), &empty, sizeof(empty));
    remote.Write(0, &item, sizeof(item));
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote.At(0)));
    wchar_t text[kChars] = {};
    remote.Read(sizeof(HDITEMW), text, sizeof(text) - sizeof(wchar_t));
    std::printf("column %d|%d|%s\n", GetDlgCtrlID(list), i, OneLineUtf8(text).c_str());
  }
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  const std::wstring text = StoredText(child);
  if (!text.empty()) std::printf("control %d|%s\n", GetDlgCtrlID(child), OneLineUtf8(text).c_str());
  if (_wcsicmp(ClassOf(child).c_str(), WC_LISTVIEWW) == 0) PrintColumns(child);
  return TRUE;
}

int Texts(const char* title) {
  HWND window = TopLevel(title);
  if (window == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  std::printf("title %s\n", OneLineUtf8(StoredText(window)).c_str());
  EnumChildWindows(window, PrintChild, 0);
  return 0;
}

int Menus() {
  for (HWND window : VisibleTopLevel()) {
    if (ClassOf(window) != L"#32768") continue;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, kMenuGetHandle, 0, 0));
    const int count = menu != nullptr ? GetMenuItemCount(menu) : -1;
    if (count < 0) {
      std::printf("unreadable\n");
      continue;
    }
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      if (GetMenuStringW(menu, static_cast<UINT>(i), text, 255, MF_BYPOSITION) > 0) {
        std::printf("item %s\n", OneLineUtf8(text).c_str());
      }
    }
  }
  return 0;
}

int Command(const char* title, int id) {
  HWND window = TopLevel(title);
  if (window == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  std::printf("posted\n");
  return 0;
}

int Click(const char* title, int id) {
  HWND window = TopLevel(title);
  HWND control = window != nullptr ? GetDlgItem(window, id) : nullptr;
  if (control == nullptr) {
    std::printf("missing\n");
    return 0;
  }
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  std::printf("posted\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (command == "texts" && argc == 3) {
    result = Texts(argv[2]);
  } else if (command == "menus" && argc == 2) {
    result = Menus();
  } else if (command == "command" && argc == 4) {
    result = Command(argv[2], std::atoi(argv[3]));
  } else if (command == "click" && argc == 4) {
    result = Click(argv[2], std::atoi(argv[3]));
  } else {
    std::fprintf(stderr, "usage: window_texts_probe texts TITLE | menus | command TITLE ID | click TITLE ID\n");
  }
  std::fflush(stdout);
  return result;
}
