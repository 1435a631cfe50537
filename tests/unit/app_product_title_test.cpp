#include "app/program/product_title.h"

#include <gtest/gtest.h>

#include "texts/text_key.h"
#include "texts/text_table.h"

namespace vendrel::app {
namespace {

// The text table sits below the window layer and keeps its own copy of the English texts; they
// must name the product and the main window as the window layer does.
TEST(ProductTitleTest, TextTableBuiltInsNameTheProduct) {
  const texts::TextTable table;
  const struct {
    texts::TextKey key;
    std::u16string_view expected;
  } cases[] = {
      {texts::TextKey::MAIN_BOX_CAPTION, kProductTitle},
      {texts::TextKey::MAIN_CAPTION, kMainWindowTitle},
  };
  for (const auto& c : cases) EXPECT_EQ(table.Text(c.key), c.expected) << int(c.key);
}

}  // namespace
}  // namespace vendrel::app
