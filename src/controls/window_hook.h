#pragma once
// Sees a window's messages before its own procedure, for the life of this object. Several hooks
// may share one window: the newest sees a message first and passes it on to the one before it,
// the oldest to the window's own procedure. The window is not owned: the hook comes off when this
// object ends or, first, when the window is destroyed.
//
// The chain is kept in this process, looked up by window handle, rather than in a window property
// (as comctl32's subclassing keeps it): under Wine every property lookup is a round trip to the
// wine server, and a keyboard picture of over a hundred hooked buttons made thousands of them for
// each repaint, competing with the keyboard's transfers for the server and the two cores.
#include <windows.h>

#include <functional>
#include <optional>

namespace vendrel::controls {

class WindowHook {
 public:
  // A result ends the message there; nothing passes it on to the window's own procedure.
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM, LPARAM)>;

  WindowHook() = default;
  WindowHook(const WindowHook&) = delete;
  WindowHook& operator=(const WindowHook&) = delete;
  ~WindowHook() { Remove(); }

  bool Install(HWND hwnd, Handler handler);
  void Remove();
  HWND Hwnd() const { return hwnd_; }
  // The window's own treatment of a message (through the hooks installed before this one), for a
  // handler that adds to it.
  LRESULT PassOn(UINT message, WPARAM wparam, LPARAM lparam) const;

 private:
  friend class HookChains;

  HWND hwnd_ = nullptr;
  Handler handler_;
};

}  // namespace vendrel::controls
