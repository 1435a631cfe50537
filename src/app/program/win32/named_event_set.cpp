/*
 * Creates kNamedEventCount events named by NamedEventName for 1 through that count, replacing any
 * set made before.
 */
#include "app/program/win32/named_event_set.h"

#include "app/program/named_events.h"

namespace vendrel::app {

void NamedEventSet::CreateAll() {
  events_.clear();
  for (int n = 1; n <= kNamedEventCount; ++n) {
    const std::wstring name = platform::win32::WideFrom(NamedEventName(n));
    events_.emplace_back(::CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
  }
}

}  // namespace vendrel::app
