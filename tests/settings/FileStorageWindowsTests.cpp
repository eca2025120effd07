#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "base/ScopeGuards.h"
#include "base/Utf.h"
#include "settings/FileStorage.h"
#include "settings/SettingsErrors.h"
#include "tests/settings/TempFolder.h"

using namespace tarnwick;

namespace {

bool Exists(const std::wstring& File) { return GetFileAttributesW(File.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Two pages of bytes of which only the first can be read: writing them all
// fails half way, as a full disk or a lost network share would make it.
class THalfReadableBytes {
 public:
  THalfReadableBytes()
      : FPages(static_cast<char*>(VirtualAlloc(nullptr, 2 * PageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))) {
    std::memset(FPages, '<', PageSize);
    DWORD Previous = 0;
    VirtualProtect(FPages + PageSize, PageSize, PAGE_NOACCESS, &Previous);
  }
  ~THalfReadableBytes() { VirtualFree(FPages, 0, MEM_RELEASE); }
  THalfReadableBytes(const THalfReadableBytes&) = delete;
  THalfReadableBytes& operator=(const THalfReadableBytes&) = delete;

  std::string_view Bytes() const { return {FPages, 2 * PageSize}; }

 private:
  static constexpr std::size_t PageSize = 4096;
  char* FPages;
};

}  // namespace

TEST(FileStorageWindows, AFailedWriteLeavesNoNewFileAndTheOldContents) {
  TempFolder Folder;
  const std::wstring File = Folder.File(L"Tarnwick.xml");
  WriteBytes(File, "<root/>");
  const THalfReadableBytes Bytes;
  EXPECT_THROW(ReplaceFileContents(File, Bytes.Bytes()), EXMLDocError);
  EXPECT_FALSE(Exists(TemporaryFileName(File)));
  EXPECT_EQ(ReadBytes(File), "<root/>");
}

// Another copy of the program, the same user's in another session, may be
// saving at the same time: its new file is not left over until it is closed.
TEST(FileStorageWindows, KeepsTheNewFileThatAnotherSaveHoldsOpen) {
  for (const DWORD Sharing : {DWORD{0}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(Sharing);
    TempFolder Folder;
    const std::wstring File = Folder.File(L"Tarnwick.xml");
    const std::wstring Writing = File + L".~4242";
    const std::wstring Left = File + L".~4343";
    WriteBytes(Left, "<root><Con");
    {
      const TFileHandle Writer(
          CreateFileW(Writing.c_str(), GENERIC_WRITE, Sharing, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_NE(Writer.Get(), INVALID_HANDLE_VALUE);
      ReplaceFileContents(File, "<root/>");
    }
    EXPECT_TRUE(Exists(Writing)) << ToUtf8(Writing);
    EXPECT_FALSE(Exists(Left)) << ToUtf8(Left);
    ReplaceFileContents(File, "<root/>");
    EXPECT_FALSE(Exists(Writing)) << "once closed, it is left over like any other";
  }
}
