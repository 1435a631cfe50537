#pragma once
// The one way the program ends when it cannot go on (a skin picture that cannot be loaded, a
// library that does not start): whatever must not outlive the process goes first. The shell keeps
// a notification-area icon whose program ended without taking it away, until the mouse passes
// over it, so the icon's owner registers its removal here.
#include <functional>
#include <map>
#include <mutex>

namespace vendrel::platform {

class FatalExit {
 public:
  // end_process ends the process (in tests it returns).
  explicit FatalExit(std::function<void()> end_process);
  FatalExit(const FatalExit&) = delete;
  FatalExit& operator=(const FatalExit&) = delete;

  // Keeps a step to run before the end for as long as it lives.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

   private:
    friend class FatalExit;
    Registration(FatalExit* owner, int id) : owner_(owner), id_(id) {}
    void Release();
    FatalExit* owner_ = nullptr;
    int id_ = 0;
  };

  [[nodiscard]] Registration BeforeExit(std::function<void()> step);

  // Runs every registered step once, in the order they were registered, then ends the process.
  // Another thread that comes meanwhile waits for the steps before it ends the process; a step
  // that itself ends the program ends it at once.
  void Exit();

 private:
  void Forget(int id);

  const std::function<void()> end_process_;
  std::recursive_mutex mutex_;
  std::map<int, std::function<void()>> steps_;
  int next_id_ = 1;
  bool exiting_ = false;
};

}  // namespace vendrel::platform
