/*
 * Reads colours a skin gives as text, and blends colours channel by channel. ParseColour trims the
 * text and dispatches on a leading '#' to the six-digit hex reader, or otherwise to the three-part
 * decimal reader. Each reader gives nothing at the first flaw rather than a partial colour. Mix
 * clamps its weight and rounds each channel to the nearest value.
 */
#include "control_logic/control_palette.h"

#include <algorithm>
#include <array>

namespace vendrel::control_logic {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Only spaces and tabs count as blanks; any other character is left for the parsers to refuse.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal channel: digits only, 0..255. Long runs of leading zeros are fine; a value past 255
// is refused as soon as it is seen, so no length of digits can overflow.
std::optional<std::uint8_t> DecimalChannel(std::u16string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

std::optional<int> HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return std::nullopt;
}

std::optional<Rgb> ParseHex(std::u16string_view digits) {
  // Exactly six digits after the '#'. A blank after the '#' or a three-digit short form makes the
  // length differ and is refused.
  if (digits.size() != 6) return std::nullopt;
  std::array<std::uint8_t, 3> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const auto high = HexDigit(digits[2 * i]);
    const auto low = HexDigit(digits[2 * i + 1]);
    if (!high || !low) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::optional<Rgb> ParseDecimal(std::u16string_view text) {
  std::array<std::uint8_t, 3> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const std::size_t comma = text.find(u',');
    const bool last = i + 1 == channels.size();
    // the last channel takes the rest, which must hold no further comma
    if (last != (comma == std::u16string_view::npos)) return std::nullopt;
    const auto channel = DecimalChannel(text.substr(0, comma));
    if (!channel) return std::nullopt;
    channels[i] = *channel;
    // Skips past the comma. Blanks around each number are trimmed later by DecimalChannel, so "1 ,
    // 2 , 3" parses.
    if (!last) text.remove_prefix(comma + 1);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::uint8_t MixChannel(std::uint8_t from, std::uint8_t to, int weight) {
  const int mixed = from * (255 - weight) + to * weight;
  // Adding 127 before dividing by 255 rounds to the nearest value instead of down. The largest
  // sum, 255·255, fits easily in an int.
  return static_cast<std::uint8_t>((mixed + 127) / 255);
}

}  // namespace

ControlPalette DefaultControlPalette() {
  return ControlPalette{
      .background = {0x18, 0x1b, 0x22},
      .field = {0x10, 0x12, 0x17},
      .text = {0xe4, 0xe4, 0xe4},
      .text_dim = {0x7d, 0x85, 0x96},
      .edge = {0x3b, 0x42, 0x52},
      .accent = {0x22, 0xd3, 0xee},
      .selection = {0x0e, 0x74, 0x90},
  };
}

std::optional<Rgb> ParseColour(std::u16string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == u'#') return ParseHex(text.substr(1));
  return ParseDecimal(text);
}

Rgb Mix(Rgb from, Rgb to, int weight) {
  // Clamping keeps both factors within 0..255, so an out-of-range weight gives `from` or `to`
  // rather than a channel that wraps.
  weight = std::clamp(weight, 0, 255);
  return Rgb{MixChannel(from.r, to.r, weight), MixChannel(from.g, to.g, weight),
             MixChannel(from.b, to.b, weight)};
}

}  // namespace vendrel::control_logic
