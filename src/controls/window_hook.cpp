#include "controls/window_hook.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vendrel::controls {

// Every hooked window's chain: the procedure it had before the first hook and its hooks, newest
// first. The lock is never held while a handler or a window procedure runs: handlers send
// messages, install and remove hooks.
class HookChains {
 public:
  static HookChains& Instance() {
    static HookChains chains;
    return chains;
  }

  bool Add(HWND hwnd, WindowHook* hook) {
    std::lock_guard lock(mutex_);
    auto found = chains_.find(hwnd);
    if (found == chains_.end()) {
      const auto before = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainProc)));
      if (before == nullptr) return false;
      found = chains_.emplace(hwnd, Chain{before, {}}).first;
    }
    found->second.hooks.insert(found->second.hooks.begin(), hook);
    return true;
  }

  void Drop(HWND hwnd, const WindowHook* hook) {
    std::lock_guard lock(mutex_);
    const auto found = chains_.find(hwnd);
    if (found == chains_.end()) return;
    std::vector<WindowHook*>& hooks = found->second.hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
    if (!hooks.empty()) return;
    // The window's own procedure comes back, unless somebody hooked it after us in a way of
    // their own: then the empty chain stays and passes everything on.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &ChainProc) {
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.before));
      chains_.erase(found);
    }
  }

  // The message for the hook after `after` in hwnd's chain (the first when after is null), or
  // for the window's own procedure when none follows.
  LRESULT Next(HWND hwnd, const WindowHook* after, UINT message, WPARAM wparam, LPARAM lparam) {
    WindowHook* next = nullptr;
    WNDPROC before = nullptr;
    {
      std::lock_guard lock(mutex_);
      const auto found = chains_.find(hwnd);
      if (found == chains_.end()) return ::DefWindowProcW(hwnd, message, wparam, lparam);
      const std::vector<WindowHook*>& hooks = found->second.hooks;
      auto at = hooks.begin();
      if (after != nullptr) {
        at = std::find(hooks.begin(), hooks.end(), after);
        // A hook taken off while its handler runs passes on to the window's own procedure.
        at = at == hooks.end() ? at : at + 1;
      }
      if (at != hooks.end()) next = *at;
      before = found->second.before;
    }
    if (next != nullptr && next->handler_) {
      if (const std::optional<LRESULT> result = next->handler_(message, wparam, lparam)) {
        return *result;
      }
      return Next(hwnd, next, message, wparam, lparam);
    }
    if (next != nullptr) return Next(hwnd, next, message, wparam, lparam);
    return ::CallWindowProcW(before, hwnd, message, wparam, lparam);
  }

 private:
  struct Chain {
    WNDPROC before;
    std::vector<WindowHook*> hooks;
  };

  static LRESULT CALLBACK ChainProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    HookChains& chains = Instance();
    if (message != WM_NCDESTROY) return chains.Next(hwnd, nullptr, message, wparam, lparam);
    // Every handler sees the end of the window, then the hooks come off and the window's own
    // procedure ends it.
    std::vector<WindowHook*> hooks;
    WNDPROC before = nullptr;
    {
      std::lock_guard lock(chains.mutex_);
      const auto found = chains.chains_.find(hwnd);
      if (found == chains.chains_.end()) return ::DefWindowProcW(hwnd, message, wparam, lparam);
      hooks = found->second.hooks;
      before = found->second.before;
    }
    for (WindowHook* hook : hooks) {
      if (hook->handler_) hook->handler_(message, wparam, lparam);
      hook->Remove();
    }
    {
      std::lock_guard lock(chains.mutex_);
      chains.chains_.erase(hwnd);
    }
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(before));
    return ::CallWindowProcW(before, hwnd, message, wparam, lparam);
  }

  std::mutex mutex_;
  std::unordered_map<HWND, Chain> chains_;
};

bool WindowHook::Install(HWND hwnd, Handler handler) {
  Remove();
  if (hwnd == nullptr) return false;
  handler_ = std::move(handler);
  if (!HookChains::Instance().Add(hwnd, this)) {
    handler_ = nullptr;
    return false;
  }
  hwnd_ = hwnd;
  return true;
}

void WindowHook::Remove() {
  if (hwnd_ != nullptr) {
    HookChains::Instance().Drop(hwnd_, this);
    hwnd_ = nullptr;
  }
  // The handler stays: a handler may take its own hook off while it runs.
}

LRESULT WindowHook::PassOn(UINT message, WPARAM wparam, LPARAM lparam) const {
  return HookChains::Instance().Next(hwnd_, this, message, wparam, lparam);
}

}  // namespace vendrel::controls
