// The tray tooltip's text: description and detail joined, cut to what the icon holds.
#include <gtest/gtest.h>

#include <string>

#include "app/program/tray_tip.h"

namespace vendrel::app {
namespace {

// Capacity counts UTF-16 units and keeps one free, so the text is cut to capacity - 1 units.
// "ab\ncdef" is 7 units, and capacity 6 keeps 5, giving "ab\ncd". A surrogate pair that crosses
// the cut is dropped whole: "ab\nc" plus the pair is 6 units, so the result shrinks to the 4 units
// of "ab\nc".
TEST(TrayTip, DescriptionAndDetailAreJoinedAndCutToTheIcon) {
  struct Case {
    const char* name;
    std::u16string description;
    std::u16string detail;
    std::size_t capacity;
    std::u16string expected;
  };
  const std::u16string face = u"\U0001F3AE";  // one character, two UTF-16 units
  const Case cases[] = {
      {"description alone", u"Keyboard", u"", 128, u"Keyboard"},
      {"joined by a line break", u"Keyboard", u"Game: mine.exe", 128, u"Keyboard\nGame: mine.exe"},
      {"exactly full", u"ab", u"cd", 6, u"ab\ncd"},
      {"cut to capacity - 1", u"ab", u"cdef", 6, u"ab\ncd"},
      {"a pair never halved", u"ab", u"c" + face, 6, u"ab\nc"},
      {"a whole pair kept", u"ab", face + u"x", 6, u"ab\n" + face},
      {"no room at all", u"ab", u"cd", 0, u""},
      {"Chinese kept whole", u"\u952E\u76D8", u"\u6E38\u620F", 128, u"\u952E\u76D8\n\u6E38\u620F"},
  };
  // The case name is streamed into the failure message, so a mismatch names the row that failed.
  for (const Case& c : cases) {
    EXPECT_EQ(TrayTipText(c.description, c.detail, c.capacity), c.expected) << c.name;
  }
}

TEST(TrayTip, ALongGameNameFitsTheIcon) {
  // The two-argument call uses kTrayTipCapacity, and 300 units of detail are more than it holds.
  const std::u16string tip = TrayTipText(u"Keyboard", std::u16string(300, u'g'));
  // An overflowing tip fills the capacity less the one free unit.
  EXPECT_EQ(tip.size(), kTrayTipCapacity - 1);
  // Only the detail is cut; the description and its line break survive whole.
  EXPECT_EQ(tip.substr(0, 9), u"Keyboard\n");
}

}  // namespace
}  // namespace vendrel::app
