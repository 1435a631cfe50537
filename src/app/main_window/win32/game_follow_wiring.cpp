/*
 * Carries out for the game profile follower what needs Win32 and the main window: the settle
 * timer, the look at the window in front and its process, the window's current state and the
 * profile switch. The follower is built with this object as its view, so its calls come back here;
 * the foreground hook runs only while the settings enable following, and is started or stopped
 * whenever settings arrive.
 */
#include "app/main_window/win32/game_follow_wiring.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "app/program/window_messages.h"
#include "controls/handles.h"
#include "platform/win32/wide_text.h"

namespace vendrel::app {
namespace {

HWND WindowOf(FrontWindow window) { return reinterpret_cast<HWND>(window); }

bool HasClass(HWND window, const wchar_t* name) {
  // A class name longer than the buffer comes back cut short and so matches neither dialog nor
  // shell class names.
  wchar_t class_name[64] = {};
  return ::GetClassNameW(window, class_name, static_cast<int>(std::size(class_name))) > 0 &&
         std::wcscmp(class_name, name) == 0;
}

// data points at a pair of the main window and a found flag; returning FALSE stops the enumeration
// at the first match.
BOOL CALLBACK FindOwnDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<std::pair<HWND, bool>*>(data);
  if (window == search->first || !::IsWindowVisible(window)) return TRUE;
  // Dialogs and message boxes have the dialog class; tooltips and menus do not count.
  if (!HasClass(window, L"#32770")) return TRUE;
  search->second = true;
  return FALSE;
}

}  // namespace

// Only top-level windows of the calling thread are looked at, so this must run on the main
// window's thread.
bool OwnDialogOpen(HWND main) {
  std::pair<HWND, bool> search{main, false};
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindOwnDialog, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// follower_ gets *this as its view while this object is still being built; it must not call back
// from its constructor.
GameFollowWiring::GameFollowWiring(ProgramServices& services, GameFollowWindow window)
    : services_(services), window_(std::move(window)), follower_(*this, services.Texts()) {}

// Kills the timer so it cannot fire at a wiring that no longer exists.
GameFollowWiring::~GameFollowWiring() { StopSettleTimer(); }

void GameFollowWiring::Start() {
  follower_.SetSettings(ReadGameProfileSettings(services_.RegistryProfile()));
  FollowHookToSettings();
}

void GameFollowWiring::SetSettings(const GameProfileSettings& settings) {
  follower_.SetSettings(settings);
  FollowHookToSettings();
}

void GameFollowWiring::FollowHookToSettings() {
  if (follower_.Settings().enabled) {
    hook_.Start(window_.window);
  } else {
    hook_.Stop();
  }
}

void GameFollowWiring::OnEditsApplied() {
  if (follower_.WaitingForApply()) StartSettleTimer(kFrontSettleMs);
}

// SetTimer with an id already running on this window restarts it with the new interval rather than
// adding a second timer.
void GameFollowWiring::StartSettleTimer(unsigned ms) {
  ::SetTimer(window_.window, kTimerFrontSettle, ms, nullptr);
}

void GameFollowWiring::StopSettleTimer() { ::KillTimer(window_.window, kTimerFrontSettle); }

std::u16string GameFollowWiring::ProgramOfWindow(FrontWindow window) {
  DWORD process_id = 0;
  if (::GetWindowThreadProcessId(WindowOf(window), &process_id) == 0 || process_id == 0) return {};
  controls::UniqueKernelHandle process(
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return {};
  // Starts at MAX_PATH and doubles: 260, 520, … 16640, 33280; a failure at 33280 gives up because
  // that is past 32768.
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD size = static_cast<DWORD>(path.size());
    // size goes in as the buffer's length; on success the path is null-terminated, which U16From
    // reads up to.
    if (::QueryFullProcessImageNameW(process.get(), 0, path.data(), &size)) {
      return platform::win32::U16From(path.data());
    }
    // Paths beyond the classic limit; give up on anything longer than the system's longest.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

bool GameFollowWiring::IsOwnOrShellWindow(FrontWindow front) {
  HWND window = WindowOf(front);
  // A window that is gone tells nothing about what is in front now.
  if (!::IsWindow(window)) return true;
  // A child or owned window counts as the top-level window it belongs to.
  HWND root = ::GetAncestor(window, GA_ROOT);
  if (root == nullptr) root = window;
  DWORD process_id = 0;
  ::GetWindowThreadProcessId(root, &process_id);
  if (process_id == ::GetCurrentProcessId()) return true;
  if (root == ::GetDesktopWindow() || root == ::GetShellWindow()) return true;
  return HasClass(root, L"Shell_TrayWnd") || HasClass(root, L"Shell_SecondaryTrayWnd") ||
         HasClass(root, L"Progman") || HasClass(root, L"WorkerW");
}

FollowState GameFollowWiring::CurrentState() {
  FollowState state;
  // Counts as connected only when the stores also stand on a whole read, so no switch is made on
  // unknown settings.
  state.connected = services_.IsConnected() && services_.KeyboardSettingsKnown();
  state.dialog_open = OwnDialogOpen(window_.window);
  state.edits_pending = window_.edits_pending();
  // The services count profiles from 0 and give -1 when unknown; the follower counts from 1, so
  // unknown becomes 0.
  state.active_profile = services_.ActiveProfile() + 1;
  return state;
}

// Back to the 0-based profile the profile buttons' path takes.
bool GameFollowWiring::SwitchProfile(int profile) { return window_.select_profile(profile - 1); }

void GameFollowWiring::ShowTrayTip(std::u16string_view text) { window_.show_tray_tip(text); }

}  // namespace vendrel::app
