// The file system through std::filesystem and file streams. Used natively; the Windows program
// uses the Win32 implementation.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "platform/file_system.h"

namespace vendrel::platform {
namespace {

namespace fs = std::filesystem;

// Implements FileSystem with the error_code forms of the std::filesystem calls, so a failing call
// shows up as false, an empty optional or a read code rather than as a thrown filesystem_error.
class PortableFs final : public FileSystem {
 public:
  // An error while checking reads as absent.
  bool Exists(const std::u16string& path) const override {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
  }

  bool FileExists(const std::u16string& path) const override {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
  }

  // Success is judged by a folder being there afterwards, so a folder that already existed counts
  // as created and the error from create_directory is not looked at.
  bool CreateFolder(const std::u16string& path) override {
    std::error_code ec;
    fs::create_directory(fs::path(path), ec);
    return fs::is_directory(fs::path(path), ec);
  }

  // Returns a kRead code; out is emptied first, so it holds bytes only on kReadOk. The size is
  // taken after the file is opened, and a file larger than max_size is refused before any memory
  // is reserved.
  int ReadWholeFile(const std::u16string& path, std::uint64_t max_size,
                    std::vector<std::uint8_t>& out) const override {
    out.clear();
    const fs::path p(path);
    std::error_code ec;
    if (!fs::exists(p, ec)) return kReadMissing;
    std::ifstream in(p, std::ios::binary);
    if (!in) return kReadCannotOpen;
    const std::uint64_t size = fs::file_size(p, ec);
    if (ec) return kReadCannotOpen;
    if (size > max_size) return kReadTooLarge;
    // A size too large for memory or for a vector becomes kReadOutOfMemory instead of an
    // exception.
    try {
      out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      return kReadOutOfMemory;
    } catch (const std::length_error&) {
      return kReadOutOfMemory;
    }
    // An empty file skips the read; a short read empties out again and reports kReadCannotOpen.
    if (size > 0 &&
        !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
      out.clear();
      return kReadCannotOpen;
    }
    return kReadOk;
  }

  // The bytes go to TemporaryPathFor(path) first and only a complete write is renamed over the
  // target, so the target keeps its old content on failure; "a.ini" is written as "a.ini.tmp~",
  // then renamed.
  bool WriteFileReplacing(const std::u16string& path,
                          std::span<const std::uint8_t> bytes) override {
    const fs::path target(path);
    const fs::path temp(TemporaryPathFor(path));
    std::error_code ec;
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) {
        out.close();
        fs::remove(temp, ec);
        return false;
      }
    }
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      return false;
    }
    return true;
  }

  // settled is true only when the last write lies more than one second before now, so a file
  // written 500 ms ago is unsettled. The time is the file clock's raw tick count.
  std::optional<FileStamp> Stamp(const std::u16string& path) const override {
    const fs::path p(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    const std::uint64_t size = fs::file_size(p, ec);
    if (ec) return std::nullopt;
    const auto modified = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    const bool settled = fs::file_time_type::clock::now() - modified > std::chrono::seconds(1);
    return FileStamp{size, static_cast<std::int64_t>(modified.time_since_epoch().count()), settled};
  }

  // out is cut to gcount after the read, so asking 64 bytes of a 10-byte file gives 10 bytes and
  // kReadOk.
  int ReadFileStart(const std::u16string& path, std::size_t count,
                    std::vector<std::uint8_t>& out) const override {
    out.clear();
    const fs::path p(path);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return kReadMissing;
    std::ifstream in(p, std::ios::binary);
    if (!in) return kReadCannotOpen;
    try {
      out.resize(count);
    } catch (const std::bad_alloc&) {
      return kReadOutOfMemory;
    } catch (const std::length_error&) {
      return kReadOutOfMemory;
    }
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return kReadOk;
  }

  // Lists regular files by bare name; an entry whose type or size cannot be read is skipped, but a
  // failure to advance drops the whole listing.
  std::optional<std::vector<FolderFile>> ListFiles(const std::u16string& folder) const override {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) return std::nullopt;
    std::vector<FolderFile> files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) return std::nullopt;
      std::error_code item_ec;
      if (!it->is_regular_file(item_ec)) continue;
      const std::uint64_t size = it->file_size(item_ec);
      if (item_ec) continue;
      files.push_back(FolderFile{it->path().filename().u16string(), size});
    }
    return files;
  }

  // Success means nothing is left at path, so a file that was already missing counts as removed.
  bool RemoveFile(const std::u16string& path) override {
    std::error_code ec;
    fs::remove(fs::path(path), ec);
    return !fs::exists(fs::path(path), ec);
  }
};

}  // namespace

// A separator is added only when folder does not end with one; an empty folder gives the name
// alone.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

std::u16string TemporaryPathFor(const std::u16string& path) { return path + u".tmp~"; }

// Built once, on the first call.
FileSystem& PortableFileSystem() {
  static PortableFs instance;
  return instance;
}

}  // namespace vendrel::platform
