#pragma once
// The lighting writes' transfer bracket. A keyboard that does not take the bracket's start gets
// nothing more: every further packet would only wait out its own reply time, which on a dead link
// turns one click into many seconds of a frozen window. Writes that return a result stop at their
// first failure for the same reason, and the caller learns which failure it was.
#include <type_traits>

#include "device/command_set.h"
#include "device/results.h"

namespace vendrel::lighting {

struct BracketResult {
  int result;   // device::kOk, or the first failure: the bracket's start or a write
  bool opened;  // the start was taken, so writes before a failure may have reached the keyboard
};

template <typename Writes>
BracketResult WriteInTransfer(device::CommandSet& commands, Writes&& writes) {
  const int begin = commands.BeginTransfer();
  if (begin != device::kOk) return {begin, false};
  int result = device::kOk;
  if constexpr (std::is_void_v<std::invoke_result_t<Writes&>>) {
    writes();
  } else {
    result = writes();
  }
  // The end's own result says nothing about the writes: each was taken or refused on its own.
  commands.EndTransfer();
  return {result, true};
}

}  // namespace vendrel::lighting
