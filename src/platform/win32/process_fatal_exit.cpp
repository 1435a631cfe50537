#include "platform/win32/process_fatal_exit.h"

#include <windows.h>

namespace vendrel::platform::win32 {

FatalExit& ProcessFatalExit() {
  // Never destroyed: a fatal exit may come while static objects are being torn down.
  static FatalExit* const exit = new FatalExit([] { ::ExitProcess(0); });
  return *exit;
}

void ExitFatally() {
  ProcessFatalExit().Exit();
  ::ExitProcess(0);  // not reached: the end above does not return
}

}  // namespace vendrel::platform::win32
