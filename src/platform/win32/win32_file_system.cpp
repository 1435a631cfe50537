/*
 * Implements FileSystem on the Win32 file API, passing the UTF-16 paths unchanged through W.
 * FileHandle closes every opened file on each return path. Writes go to TemporaryPathFor(path) and
 * are moved over the target only after all bytes are written and flushed. Reads loop on ReadFile
 * until the wanted size is reached. Win32FileSystem hands out one shared instance.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>
#include "platform/win32/wide_text.h"

namespace vendrel::platform::win32 {
namespace {

// The pointer is valid only while s lives, so it is used inside the call that takes it.
const wchar_t* W(const std::u16string& s) { return AsWide(s.c_str()); }

// Owns a file handle.
class FileHandle {
 public:
  // INVALID_HANDLE_VALUE, not null, marks no handle, as CreateFileW returns it on failure.
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closing early lets the file be moved while this object still exists; the destructor then does
  // nothing.
  void Close() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

class Win32Fs final : public FileSystem {
 public:
  bool Exists(const std::u16string& path) const override {
    return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES;
  }

  // Anything that exists and is not a folder counts as a file.
  bool FileExists(const std::u16string& path) const override {
    const DWORD attrs = GetFileAttributesW(W(path));
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  // CreateDirectoryW fails on a folder that is already there, which this check still counts as
  // success.
  bool CreateFolder(const std::u16string& path) override {
    if (CreateDirectoryW(W(path), nullptr)) return true;
    const DWORD attrs = GetFileAttributesW(W(path));
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  int ReadWholeFile(const std::u16string& path, std::uint64_t max_size,
                    std::vector<std::uint8_t>& out) const override {
    out.clear();
    WIN32_FIND_DATAW found;
    // The search tells a missing file (kReadMissing) from one that exists but cannot be opened.
    const HANDLE search = FindFirstFileW(W(path), &found);
    if (search == INVALID_HANDLE_VALUE) return kReadMissing;
    FindClose(search);
    FileHandle file(CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return kReadCannotOpen;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return kReadCannotOpen;
    if (static_cast<std::uint64_t>(size.QuadPart) > max_size) return kReadTooLarge;
    try {
      out.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (...) {
      return kReadOutOfMemory;
    }
    std::size_t done = 0;
    // A zero-byte read before the expected size means the file ended early; out is emptied and
    // kReadCannotOpen returned.
    while (done < out.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(out.size() - done);
      if (!ReadFile(file.get(), out.data() + done, want, &got, nullptr) || got == 0) {
        out.clear();
        return kReadCannotOpen;
      }
      done += got;
    }
    return kReadOk;
  }

  bool WriteFileReplacing(const std::u16string& path,
                          std::span<const std::uint8_t> bytes) override {
    const std::u16string temp = TemporaryPathFor(path);
    // Share mode 0 keeps other openers off the temporary file while it is written.
    FileHandle file(CreateFileW(W(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      DWORD wrote = 0;
      const DWORD want = static_cast<DWORD>(bytes.size() - done);
      // A zero-byte write counts as failure, so the loop cannot spin.
      ok = WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr) && wrote > 0;
      done += wrote;
    }
    // The flush and the close come before MoveFileExW: the data reaches the disk and the handle no
    // longer holds the file when it is moved.
    ok = ok && FlushFileBuffers(file.get());
    file.Close();
    ok = ok && MoveFileExW(W(temp), W(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // On any failure the temporary file is deleted and the target is left untouched.
    if (!ok) DeleteFileW(W(temp));
    return ok;
  }

  int ReadFileStart(const std::u16string& path, std::size_t count,
                    std::vector<std::uint8_t>& out) const override {
    out.clear();
    const DWORD attrs = GetFileAttributesW(W(path));
    if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return kReadMissing;
    }
    FileHandle file(CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return kReadCannotOpen;
    try {
      out.resize(count);
    } catch (...) {
      return kReadOutOfMemory;
    }
    std::size_t done = 0;
    while (done < out.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(out.size() - done);
      if (!ReadFile(file.get(), out.data() + done, want, &got, nullptr)) {
        out.clear();
        return kReadCannotOpen;
      }
      if (got == 0) break;  // the end of a file shorter than count
      done += got;
    }
    // Asking 64 bytes of a 10-byte file leaves 10.
    out.resize(done);
    return kReadOk;
  }

  std::optional<std::vector<FolderFile>> ListFiles(const std::u16string& folder) const override {
    WIN32_FIND_DATAW found;
    // Searches folder\*; "." and ".." carry the folder attribute and are skipped with the other
    // folders.
    const std::u16string pattern = JoinPath(folder, u"*");
    const HANDLE search = FindFirstFileW(W(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) {
      // An empty folder still lists; a missing or unreadable one does not.
      return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional<std::vector<FolderFile>>(
                                                          std::vector<FolderFile>{})
                                                    : std::nullopt;
    }
    std::vector<FolderFile> files;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      // The size joins two 32-bit halves: high 1 and low 5 give 4294967301.
      const std::uint64_t size =
          (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
      files.push_back(FolderFile{
          U16From(found.cFileName), size});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
  }

  bool RemoveFile(const std::u16string& path) override {
    DeleteFileW(W(path));
    // Success means nothing is left at path, so a file already missing counts as removed.
    return GetFileAttributesW(W(path)) == INVALID_FILE_ATTRIBUTES;
  }
};

}  // namespace

FileSystem& Win32FileSystem() {
  static Win32Fs instance;
  return instance;
}

}  // namespace vendrel::platform::win32
