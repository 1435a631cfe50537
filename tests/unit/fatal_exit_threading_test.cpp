#include "platform/fatal_exit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace vendrel::platform {
namespace {

// What happened, in order, from any thread.
class Events {
 public:
  void Add(std::string what) {
    std::lock_guard lock(mutex_);
    list_.push_back(std::move(what));
    changed_.notify_all();
  }
  std::vector<std::string> List() const {
    std::lock_guard lock(mutex_);
    return list_;
  }
  // Waits until `what` is there, or gives up after patience.
  bool WaitFor(const std::string& what, std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] {
      for (const auto& e : list_) {
        if (e == what) return true;
      }
      return false;
    });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> list_;
};

struct ExitCase {
  const char* name;
  // "add X": register a step recording X; "add-exiting X": one that records X and ends the
  // program again; "drop X": its registration goes; "move X": its registration moves to a new
  // owner, which keeps it; "exit": the fatal exit.
  std::vector<std::string> script;
  std::vector<std::string> events;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class FatalExitOrder : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FatalExitOrder, RemovesWhatIsRegisteredBeforeTheEnd) {
  Events events;
  FatalExit exit([&] { events.Add("end"); });
  std::vector<std::pair<std::string, std::optional<FatalExit::Registration>>> kept;
  const auto find = [&](const std::string& name) -> std::optional<FatalExit::Registration>& {
    for (auto& [n, r] : kept) {
      if (n == name) return r;
    }
    ADD_FAILURE() << "no step " << name;
    return kept.front().second;
  };
  for (const std::string& line : GetParam().script) {
    const std::string verb = line.substr(0, line.find(' '));
    const std::string name = line.substr(line.find(' ') + 1);
    if (verb == "add") {
      kept.emplace_back(name, exit.BeforeExit([&events, name] { events.Add(name); }));
    } else if (verb == "add-exiting") {
      kept.emplace_back(name, exit.BeforeExit([&events, &exit, name] {
                          events.Add(name);
                          exit.Exit();
                        }));
    } else if (verb == "drop") {
      find(name).reset();
    } else if (verb == "move") {
      std::optional<FatalExit::Registration>& from = find(name);
      FatalExit::Registration moved = std::move(*from);
      from.reset();  // the moved-from registration going must not take the step with it
      kept.emplace_back(name + "'", std::move(moved));
    } else {
      exit.Exit();
    }
  }
  EXPECT_EQ(events.List(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FatalExitOrder,
    ::testing::Values(
        ExitCase{"NothingRegisteredJustEnds", {"exit"}, {"end"}},
        ExitCase{"StepsRunFirstInTheirOrder", {"add tray", "add other", "exit"},
                 {"tray", "other", "end"}},
        ExitCase{"ADroppedRegistrationDoesNotRun", {"add tray", "add other", "drop tray", "exit"},
                 {"other", "end"}},
        ExitCase{"AMovedRegistrationStillRuns", {"add tray", "move tray", "exit"}, {"tray", "end"}},
        ExitCase{"StepsRunOnlyOnce", {"add tray", "exit", "exit"}, {"tray", "end", "end"}},
        // The real end does not return; here the outer exit goes on with what was left.
        ExitCase{"AStepThatEndsTheProgramEndsItAtOnce", {"add-exiting tray", "add other", "exit"},
                 {"tray", "end", "other", "end"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second thread's fatal exit while the first one's steps still run must not end the process
// before the icon is gone.
TEST(FatalExit, AnotherThreadsExitWaitsForTheSteps) {
  Events events;
  FatalExit exit([&] { events.Add("end"); });
  std::mutex gate_mutex;
  std::condition_variable gate;
  bool open = false;
  const FatalExit::Registration tray = exit.BeforeExit([&] {
    events.Add("tray removing");
    std::unique_lock lock(gate_mutex);
    gate.wait(lock, [&] { return open; });
    events.Add("tray removed");
  });

  std::jthread first([&] { exit.Exit(); });
  ASSERT_TRUE(events.WaitFor("tray removing", std::chrono::seconds{10}));
  std::jthread second([&] { exit.Exit(); });
  // A correct exit keeps the second thread waiting: give it the chance to end too early.
  events.WaitFor("end", std::chrono::milliseconds{200});
  {
    std::lock_guard lock(gate_mutex);
    open = true;
  }
  gate.notify_all();
  first.join();
  second.join();

  EXPECT_EQ(events.List(),
            (std::vector<std::string>{"tray removing", "tray removed", "end", "end"}));
}

}  // namespace
}  // namespace vendrel::platform
