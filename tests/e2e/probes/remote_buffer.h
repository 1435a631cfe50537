/*
 * Opens the window owner's process, commits a read-write block of the given size there, and
 * releases both on destruction; Write and Read copy bytes in and out, and At yields addresses that
 * only that process can use.
 */
#pragma once
// Memory inside the process that owns a window: list view, header and combo messages carry
// pointers, which that process must be able to follow.
#include <windows.h>

#include <cstddef>

namespace vendrel::probes {

class RemoteBuffer {
 public:
  RemoteBuffer(HWND window, std::size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_ != nullptr) {
      memory_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer() {
    if (memory_ != nullptr) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
  }
  // False when the process could not be opened or the block could not be committed.
  bool Ok() const { return memory_ != nullptr; }
  char* At(std::size_t offset) const { return static_cast<char*>(memory_) + offset; }
  // Fails without copying when offset plus size runs past the block; with size_ 16, offset 12 and
  // size 8 the end is 20, so nothing is written.
  bool Write(std::size_t offset, const void* data, std::size_t size) const {
    return offset + size <= size_ && WriteProcessMemory(process_, At(offset), data, size, nullptr);
  }
  bool Read(std::size_t offset, void* data, std::size_t size) const {
    return offset + size <= size_ && ReadProcessMemory(process_, At(offset), data, size, nullptr);
  }

 private:
  std::size_t size_;
  HANDLE process_ = nullptr;
  void* memory_ = nullptr;
};

}  // namespace vendrel::probes
