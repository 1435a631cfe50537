/*
 * Reads macros out of a store by position or id, and commits an edited macro list into the
 * WorkingStore. Each reader holds the store's lock only for its own call, so a count and a later
 * MacroAt can see different lists when another thread changes the store between them. The commit
 * copies and trims the edits outside the lock. Then, under one hold, it repairs the key
 * assignments against the edited list and moves the new list in.
 */
#include "store/macro_commit.h"

#include <new>
#include <stdexcept>

namespace vendrel::store {

using macros::MacroId;
using macros::MacroList;
using macros::MacroRecord;

std::size_t MacroCount(const KeyStore& store) {
  return store.Hold().Macros().size();
}

bool MacroAt(const KeyStore& store, std::size_t position, MacroRecord& out) {
  const auto held = store.Hold();
  if (position >= held.Macros().size()) return false;
  out = held.Macros()[position];
  return true;
}

MacroId MacroIdAt(const KeyStore& store, int position) {
  const auto held = store.Hold();
  // Negative and past-the-end positions both give id 0.
  if (position < 0 || static_cast<std::size_t>(position) >= held.Macros().size()) return 0;
  return held.Macros()[static_cast<std::size_t>(position)].id;
}

std::size_t MacroPositionOf(const KeyStore& store, MacroId id) {
  return macros::MacroPositionOf(store.Hold().Macros(), id);
}

MacroCommit CommitMacroList(WorkingStore& store, std::span<MacroRecord> edited) {
  MacroCommit result;
  // Every copy is made before anything changes, so that a failed allocation leaves the store and
  // its assignments as they were.
  MacroList fresh;
  try {
    fresh.reserve(edited.size());
    for (const MacroRecord& m : edited) {
      MacroRecord copy = m;
      // The stored copy drops the new flag, so every macro in the store counts as committed.
      copy.new_flag = 0;
      copy.name = macros::FittedMacroName(copy.name);
      // Names are fitted and action lists are cut to kMaxActions, so the stored list keeps within
      // both limits.
      if (copy.actions.size() > macros::kMaxActions) copy.actions.resize(macros::kMaxActions);
      fresh.push_back(std::move(copy));
    }
  } catch (const std::bad_alloc&) {
    return result;
  } catch (const std::length_error&) {
    return result;
  }
  {
    const auto held = store.Hold();
    // The repair runs on the table's records in place, against the caller's list rather than the
    // trimmed copies.
    result.assignments_changed =
        macros::RepairMacroAssignments(std::span<keys::KeyAssignment>(held.Table().records), edited);
    held.Macros() = std::move(fresh);
  }
  // The caller's records lose their new flags only once the commit can no longer fail.
  for (MacroRecord& m : edited) m.new_flag = 0;
  result.committed = true;
  return result;
}

}  // namespace vendrel::store
