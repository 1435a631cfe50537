#pragma once
// The history's entries as the dialog shows them: the time, the action, and what the write
// after the entry changed ("profile 2: 3 keys, 1 macro", "all profiles: 41 keys, 5 macros;
// lighting"), in the chosen language.
#include <optional>
#include <string>

#include "store/history_entry_name.h"
#include "store/history_summary.h"
#include "texts/text_source.h"

namespace vendrel::app {

// "2026-12-13 05:31:07".
std::u16string HistoryTimeText(const store::EntryTime& time);
std::u16string HistoryActionText(store::HistoryAction action, const texts::TextSource& texts);
// What changed; "not known" without a summary.
std::u16string HistoryChangeText(const std::optional<store::ChangeSummary>& summary,
                                 const texts::TextSource& texts);
// "Apply · profile 2: 3 keys, 1 macro".
std::u16string HistorySummaryLine(store::HistoryAction action,
                                  const std::optional<store::ChangeSummary>& summary,
                                  const texts::TextSource& texts);

}  // namespace vendrel::app
