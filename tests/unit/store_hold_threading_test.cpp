// A store's content is reached only through the guard Hold() returns: while a guard lives on one
// thread, every other thread's Hold() waits for it, and a guard handed on by a move leaves
// nothing behind that could release the lock a second time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "store/key_store.h"

namespace vendrel::store {
namespace {

// Long enough for a thread that does not wait to have gone past the lock.
constexpr auto kShortWait = std::chrono::milliseconds{100};

// True when another thread can take the store at this moment.
bool FreeElsewhere(const KeyStore& store) {
  return std::async(std::launch::async, [&store] { return store.TryHold().has_value(); }).get();
}

// One way of holding a store on the test's thread; the guard lives as long as the function runs
// the given body.
struct HoldCase {
  const char* name;
  std::function<void(WorkingStore&, DeviceStore&, const std::function<void()>&)> hold;
  bool device;  // which store is held
};

class StoreHeld : public ::testing::TestWithParam<HoldCase> {};

// Another thread's Hold() returns only after the guard ended, and then sees everything written
// under it. A Hold() that did not wait would also race with the write (TSan flavour).
TEST_P(StoreHeld, AnotherThreadsHoldWaitsUntilTheGuardEnds) {
  const HoldCase& c = GetParam();
  WorkingStore working;
  DeviceStore device_store;
  KeyStore& held_store = c.device ? static_cast<KeyStore&>(device_store) : working;
  std::atomic<bool> acquired{false};
  std::future<std::size_t> seen;

  c.hold(working, device_store, [&] {
    EXPECT_FALSE(FreeElsewhere(held_store));
    seen = std::async(std::launch::async, [&] {
      const auto other = held_store.Hold();
      acquired = true;
      return other.Macros().size();
    });
    std::this_thread::sleep_for(kShortWait);
    EXPECT_FALSE(acquired) << "the other thread got past Hold() while the guard lived";
    held_store.Hold().Macros().resize(3);  // re-entrant on the holding thread
  });

  EXPECT_EQ(seen.get(), 3u);
  EXPECT_TRUE(acquired);
  EXPECT_TRUE(FreeElsewhere(held_store));
}

INSTANTIATE_TEST_SUITE_P(
    Guards, StoreHeld,
    ::testing::Values(
        HoldCase{"WorkingStore",
                 [](WorkingStore& w, DeviceStore&, const std::function<void()>& body) {
                   const WorkingStore::Held held = w.Hold();
                   body();
                 },
                 false},
        HoldCase{"WorkingStoreReadOnly",
                 [](WorkingStore& w, DeviceStore&, const std::function<void()>& body) {
                   const WorkingStore::ConstHeld held = std::as_const(w).Hold();
                   body();
                 },
                 false},
        HoldCase{"WorkingStoreAsKeyStore",
                 [](WorkingStore& w, DeviceStore&, const std::function<void()>& body) {
                   const KeyStore::Held held = static_cast<KeyStore&>(w).Hold();
                   body();
                 },
                 false},
        HoldCase{"DeviceStore",
                 [](WorkingStore&, DeviceStore& d, const std::function<void()>& body) {
                   const DeviceStore::Held held = d.Hold();
                   body();
                 },
                 true},
        HoldCase{"DeviceStoreUnderWorkingStore",
                 [](WorkingStore& w, DeviceStore& d, const std::function<void()>& body) {
                   const auto working = w.Hold();
                   const auto device = d.Hold();
                   body();
                 },
                 true}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// The store of one held is not the other's: holding the WorkingStore leaves the DeviceStore free.
TEST(StoreHold, EachStoreHasItsOwnLock) {
  WorkingStore working;
  DeviceStore device_store;
  const auto held = working.Hold();
  EXPECT_FALSE(FreeElsewhere(working));
  EXPECT_TRUE(FreeElsewhere(device_store));
}

// A guard moved from (by construction or assignment) holds nothing: ending it releases nothing,
// so an outer hold of the same thread still keeps other threads out, and ending the guard it was
// moved into frees the store exactly once.
TEST(StoreHold, AMovedFromGuardReleasesNothing) {
  WorkingStore working;
  {
    const auto outer = working.Hold();
    std::optional<WorkingStore::Held> moved;
    {
      auto inner = working.Hold();
      inner.Basis() = KeyboardBasis::Read;
      moved.emplace(std::move(inner));
      EXPECT_FALSE(inner.OwnsLock());
      EXPECT_TRUE(moved->OwnsLock());
    }  // the moved-from guard ends here
    EXPECT_EQ(moved->Basis(), KeyboardBasis::Read) << "the moved guard reaches the same store";
    moved.reset();
    EXPECT_FALSE(FreeElsewhere(working)) << "the outer hold was released by another guard";
  }
  EXPECT_TRUE(FreeElsewhere(working));
}

TEST(StoreHold, MoveAssignmentReleasesWhatTheTargetHeldAndTakesOverTheSource) {
  DeviceStore first;
  DeviceStore second;
  {
    auto from_first = first.Hold();
    auto target = second.Hold();
    target = std::move(from_first);
    EXPECT_FALSE(from_first.OwnsLock());
    EXPECT_TRUE(target.OwnsLock());
    EXPECT_TRUE(FreeElsewhere(second)) << "the target's own store is released";
    EXPECT_FALSE(FreeElsewhere(first)) << "the target now holds the source's store";
    target.Macros().resize(2);
  }
  EXPECT_TRUE(FreeElsewhere(first));
  EXPECT_TRUE(FreeElsewhere(second));
  EXPECT_EQ(first.Hold().Macros().size(), 2u);
  EXPECT_TRUE(second.Hold().Macros().empty());
}

}  // namespace
}  // namespace vendrel::store
