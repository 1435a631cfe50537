#pragma once
// The per-key colour files: one INI file per profile, <program>\Skins\UserDengColor_<p>.userd,
// with the active slot, ten slot names and each slot's tool, base and paint colours and key
// colours. Every value is read or written on its own through the profile-string calls, so a
// missing file or key reads as its default. UserDengColor_3.userd is the factory template and is
// only read.
//
// The files lie in the program's folder, which a standard user may not be allowed to write. A
// write the file refuses is kept in memory for the rest of the session and read back from there,
// so the user's change stays in use; the write reports false so the caller can say so.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "lighting/colour.h"
#include "platform/file_system.h"
#include "platform/ini_profile.h"

namespace vendrel::lighting {

inline constexpr int kSlotCount = 10;
inline constexpr int kTemplateProfile = 3;
// The longest value the files give back, as the profile-string calls cut it.
inline constexpr std::uint32_t kMaxValueChars = 259;
// A template larger than this is no colour file (one with every slot full is under 100 KiB).
inline constexpr std::uint64_t kMaxTemplateSize = 1024u * 1024u;

struct SlotSettings {
  int tool = 0;         // 0 paints with the paint colour, 1 with the base colour
  Colour base = 0;      // jcolor
  Colour paint = 0;     // color
  friend bool operator==(const SlotSettings&, const SlotSettings&) = default;
};

struct KeyColour {
  Colour colour = kRed;
  bool follows_base = true;
  friend bool operator==(const KeyColour&, const KeyColour&) = default;
};

// "R,G,B" and "R,G,B,f" as the files hold them. Reading is lenient, since the files are plain
// text a user may edit: numbers are read from the start (blanks around them allowed) up to the
// first thing that is not one; the numbers missing after that read as 0; a component outside
// 0..255 is held to the nearer end (300 reads as 255, -4 as 0); f reads as set for any value
// but 0. A key value that starts with no number at all reads as the default (red, following the
// base colour), like a missing key.
std::u16string FormatRgb(Colour colour);
Colour ParseRgb(const std::u16string& text);
std::u16string FormatKeyColour(const KeyColour& key);
KeyColour ParseKeyColour(const std::u16string& text);

class ColourFile {
 public:
  // prefix is <program>\Skins\UserDengColor_; ini and files must outlive this object.
  ColourFile(platform::IniProfile& ini, platform::FileSystem& files, std::u16string prefix);

  std::u16string Path(int profile) const;  // prefix + profile + ".userd"

  // The slot as read, also above 9 (its section is read like any other); a negative number or
  // text that is no number reads as 0.
  int ReadActiveSlot(int profile) const;
  // Each write returns false when the file refused it (the value is then kept for the session).
  bool WriteActiveSlot(int profile, int slot);
  std::u16string ReadSlotName(int profile, int slot) const;
  // The name is cut at its first line break, which would otherwise end the value in the file,
  // and to the longest value a read gives back.
  bool WriteSlotName(int profile, int slot, const std::u16string& name);
  // tool reads as 1 only for the number 1, as 0 for anything else.
  SlotSettings ReadSlotSettings(int profile, int slot) const;
  bool WriteSlotSettings(int profile, int slot, const SlotSettings& settings);  // tool, jcolor, color
  KeyColour ReadKeyColour(int profile, int slot, int led) const;
  // The colours of the keys at leds, in that order, each as ReadKeyColour gives it, from one
  // reading of the file: a profile-string call for each of a slot's keys opens the file each
  // time, which under Wine costs the connect refresh tens of milliseconds while its transfer is
  // open. A file that cannot be read whole here is left to the profile-string calls, key by key.
  std::vector<KeyColour> ReadKeyColours(int profile, int slot, std::span<const int> leds) const;
  bool WriteKeyColour(int profile, int slot, int led, const KeyColour& key);

  // The profile's file becomes a copy of the template; a missing template, or one that cannot be
  // read or is larger than any colour file would be, leaves it empty. The template stays as it is.
  // When the profile's file cannot be replaced, the profile reads as the template (or as
  // defaults) for the rest of the session, and false is returned.
  bool ResetFromTemplate(int profile);

 private:
  // A value the file would hold, by profile, section and key.
  using KeptKey = std::tuple<int, std::u16string, std::u16string>;

  std::u16string Read(int profile, const std::u16string& section, const std::u16string& key,
                      const std::u16string& fallback) const;
  bool Write(int profile, const std::u16string& section, const std::u16string& key,
             const std::u16string& value);

  platform::IniProfile& ini_;
  platform::FileSystem& files_;
  std::u16string prefix_;
  // Values the files refused, and every later value of a profile whose reset was refused: the
  // file on disk no longer stands for it, so reads of those come from here first.
  std::map<KeptKey, std::u16string> kept_;
  // Profiles whose reset was refused: they read from the template instead of their own file;
  // true when the template could be read.
  std::map<int, bool> reset_kept_;
};

}  // namespace vendrel::lighting
