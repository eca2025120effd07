#include "pictures/PictureFile.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "base/Utf.h"
#include "pictures/PictureErrors.h"

// The C library's files, not iostreams or std::filesystem: those bring the
// locale machinery into the exe for one read, a large part of its size
// (docs/performance.md).
namespace tarnwick {
namespace {

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

TFile OpenForReading(const std::wstring& FileName) {
#ifdef _WIN32
  return TFile(_wfopen(FileName.c_str(), L"rb"));
#else
  return TFile(std::fopen(ToUtf8(FileName).c_str(), "rb"));
#endif
}

// The size of an open file; none for a folder, which opens like a file on
// some systems, or when it cannot be told.
std::optional<std::uint64_t> RegularFileSize(std::FILE* File) {
#ifdef _WIN32
  struct _stat64 Status {};
  if (_fstat64(_fileno(File), &Status) != 0 || !(Status.st_mode & _S_IFREG)) return std::nullopt;
#else
  struct stat Status {};
  if (fstat(fileno(File), &Status) != 0 || !S_ISREG(Status.st_mode)) return std::nullopt;
#endif
  return static_cast<std::uint64_t>(Status.st_size);
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::wstring& FileName) {
  const TFile File = OpenForReading(FileName);
  const std::optional<std::uint64_t> Size = File ? RegularFileSize(File.get()) : std::nullopt;
  if (!Size) throw EPictureError("ファイルを開けません");
  // Said plainly here rather than in each library's words.
  if (*Size == 0) throw EPictureError("ファイルが空です");
  if (*Size > MaxPictureFileBytes)
    throw EPictureError("ファイルが大きすぎます (上限 " + std::to_string(MaxPictureFileBytes >> 20) + " MiB)");
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(*Size));
  if (std::fread(Bytes.data(), 1, Bytes.size(), File.get()) != Bytes.size())
    throw EPictureError("ファイルを読み取れません");
  return Bytes;
}

}  // namespace tarnwick
