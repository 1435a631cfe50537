#pragma once
// The machine's file system, except that writes to the chosen files are refused the way a folder
// the user may not write refuses them: nothing on disk changes and the write reports failure.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vendrel::testing {

class RefusingFileSystem final : public platform::FileSystem {
 public:
  std::set<std::u16string> refused;  // full paths whose writes and removals fail

  bool Exists(const std::u16string& path) const override { return real_.Exists(path); }
  bool FileExists(const std::u16string& path) const override { return real_.FileExists(path); }
  bool CreateFolder(const std::u16string& path) override { return real_.CreateFolder(path); }
  int ReadWholeFile(const std::u16string& path, std::uint64_t max_size,
                    std::vector<std::uint8_t>& out) const override {
    return real_.ReadWholeFile(path, max_size, out);
  }
  bool WriteFileReplacing(const std::u16string& path,
                          std::span<const std::uint8_t> bytes) override {
    if (refused.contains(path)) return false;
    return real_.WriteFileReplacing(path, bytes);
  }
  bool RemoveFile(const std::u16string& path) override {
    if (refused.contains(path)) return false;
    return real_.RemoveFile(path);
  }
  int ReadFileStart(const std::u16string& path, std::size_t count,
                    std::vector<std::uint8_t>& out) const override {
    return real_.ReadFileStart(path, count, out);
  }
  std::optional<std::vector<platform::FolderFile>> ListFiles(
      const std::u16string& folder) const override {
    return real_.ListFiles(folder);
  }
  std::optional<platform::FileStamp> Stamp(const std::u16string& path) const override {
    return real_.Stamp(path);
  }

 private:
  platform::FileSystem& real_ = platform::PortableFileSystem();
};

}  // namespace vendrel::testing
