#pragma once
// CForegroundHook: learns from the system's event notification when another window comes in front
// (out of context, on the thread that installed it, so nothing polls and nothing is injected into
// other programs) and posts the window to the main window as kMsgFrontWindow. From that message on
// everything is the game profile follower's.
#include <windows.h>

namespace vendrel::app {

class CForegroundHook {
 public:
  CForegroundHook() = default;
  CForegroundHook(const CForegroundHook&) = delete;
  CForegroundHook& operator=(const CForegroundHook&) = delete;
  ~CForegroundHook() { Stop(); }

  // Installs the hook on the calling thread, which must run a message loop; target receives the
  // messages. False when the system refused it.
  bool Start(HWND target);
  void Stop();
  bool Running() const { return hook_ != nullptr; }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                               LONG child, DWORD thread, DWORD time);

  HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace vendrel::app
