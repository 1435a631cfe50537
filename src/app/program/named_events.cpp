/*
 * Builds an event name from a fixed prefix and the number's decimal digits.
 */
#include "app/program/named_events.h"

namespace vendrel::app {

std::u16string NamedEventName(int number) {
  std::u16string name = u"Orvane_Event_Main_";
  std::u16string digits;
  unsigned value = number < 0 ? 0u : static_cast<unsigned>(number);
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  // One digit is padded: 7 gives "07" while 208 stays "208"; a negative number becomes "00".
  if (digits.size() < 2) digits.insert(digits.begin(), u'0');
  return name + digits;
}

}  // namespace vendrel::app
