#pragma once
// The product's name as the user reads it, and the main window's title. The language file may give
// the windows other texts; these are the English ones the program falls back on (the text table's
// built-in values, which tests/unit/app_product_title_test.cpp holds to these), and the names the
// installer and the scenarios look for.
#include <string_view>

namespace vendrel::app {

// The caption of the program's message boxes.
inline constexpr std::u16string_view kProductTitle = u"Corvasse Vendrel Gaming Keyboard";
// The main window's title, by which the scenarios and `make run` find the window.
inline constexpr std::u16string_view kMainWindowTitle = u"Gaming Keyboard Settings";

}  // namespace vendrel::app
