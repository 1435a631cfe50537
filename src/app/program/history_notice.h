#pragma once
// What the user is told about the history's part in a write to the keyboard. The write went ahead
// either way; this only says when it cannot be undone. An unwritable history folder is told once
// in a run (the keeper reports only its first refusal), a keyboard that could not be read before
// the write each time it happens.
#include <optional>
#include <string>
#include <string_view>

#include "store/history_capture.h"
#include "texts/text_table.h"

namespace vendrel::app {

std::optional<std::u16string> HistoryNotice(const store::HistoryCaptureResult& result,
                                            std::u16string_view folder,
                                            const texts::TextTable& texts);

}  // namespace vendrel::app
