/*
 * Holds the steps to run before the process ends, keyed by ids that increase with each
 * registration, so the map runs them in registration order. Each Registration removes its step
 * when it is destroyed or assigned over. Exit runs the steps once under a recursive mutex, then
 * calls end_process.
 */
#include "platform/fatal_exit.h"

#include <utility>
#include <vector>

namespace vendrel::platform {

FatalExit::FatalExit(std::function<void()> end_process) : end_process_(std::move(end_process)) {}

FatalExit::Registration::Registration(Registration&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}

FatalExit::Registration& FatalExit::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    Release();
    owner_ = std::exchange(other.owner_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

FatalExit::Registration::~Registration() { Release(); }

void FatalExit::Registration::Release() {
  // The owner is cleared before Forget, so a second Release does nothing.
  if (owner_ != nullptr) std::exchange(owner_, nullptr)->Forget(id_);
}

FatalExit::Registration FatalExit::BeforeExit(std::function<void()> step) {
  std::lock_guard lock(mutex_);
  const int id = next_id_++;
  steps_.emplace(id, std::move(step));
  return Registration(this, id);
}

void FatalExit::Forget(int id) {
  std::lock_guard lock(mutex_);
  steps_.erase(id);
}

void FatalExit::Exit() {
  {
    // Re-entrant: a step that ends the program again passes straight on to the end.
    std::lock_guard lock(mutex_);
    // A second call, including a nested one from a step, skips the steps and goes straight to
    // end_process.
    if (!exiting_) {
      exiting_ = true;
      // A copy: a step may drop its own registration.
      std::vector<std::function<void()>> steps;
      for (const auto& entry : steps_) steps.push_back(entry.second);
      for (const auto& step : steps) step();
    }
  }
  end_process_();
}

}  // namespace vendrel::platform
