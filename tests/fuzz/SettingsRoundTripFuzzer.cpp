// Writes keys, sections and typed values that the input spells through the
// settings store, saves it to a file the way the program does and reads every
// value back through a new store. Each write either raised one of the store's
// errors and changed nothing, or reads back as it was written: exactly, or as
// closely as its text form allows (floats keep fifteen digits, times whole
// seconds), and strings as XML reads texts (a line break in any form as a line
// feed, white space alone as nothing).
//
// The input: one byte choosing the regional formats, then operations, each a
// byte (its number modulo the count of operations) and its arguments:
//   open a section: a path byte (depth and three names from a list) and a
//     byte whose bit 0 makes the path relative and bit 1 takes a name
//     spelled by a text instead;
//   a write: a key (a byte below 0x80 picks a name from a list, any other is
//     followed by a text) and the value: 4 or 8 bytes little-endian for
//     integers, currency, floats and dates, 1 byte for a boolean, a text for
//     strings, a length byte and the bytes for binary data.
// A text is characters up to the byte 0xFF: a byte below 0x80 is that
// character; one from 0x80 to 0x9F gives with the next two bytes the code
// ((byte & 0x1F) << 16) | (next << 8) | last; one from 0xA0 to 0xFE repeats
// the character before as many times as the next byte says.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "settings/EnvironmentExpansion.h"
#include "settings/SettingsErrors.h"
#include "settings/XMLIniFiles.h"
#include "tests/settings/TempFolder.h"

using namespace tarnwick;

namespace {

constexpr std::size_t MaxTextLength = 1024;

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "settings round-trip fuzzer: %s\n", What);
  std::abort();
}

// The input, read from the front; past its end every byte reads as 0.
class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  bool AtEnd() const { return FPos >= FSize; }
  std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

  template <typename Value>
  Value LittleEndian() {
    std::uint64_t Bits = 0;
    for (std::size_t I = 0; I < sizeof(Value); ++I) Bits |= std::uint64_t{Byte()} << (8 * I);
    Value Result;
    std::memcpy(&Result, &Bits, sizeof Result);
    return Result;
  }

  // Characters beyond MaxTextLength are read and dropped.
  std::wstring Text() {
    std::wstring Text;
    const auto Add = [&](std::size_t Count, wchar_t C) {
      Text.append(std::min(Count, MaxTextLength - Text.size()), C);
    };
    while (!AtEnd()) {
      const std::uint8_t First = Byte();
      if (First == 0xFF) break;
      if (First < 0x80) {
        Add(1, static_cast<wchar_t>(First));
      } else if (First < 0xA0) {
        const std::uint32_t High = First & 0x1Fu;
        const std::uint32_t Middle = Byte();
        Add(1, static_cast<wchar_t>((High << 16) | (Middle << 8) | Byte()));
      } else {
        const std::uint8_t Count = Byte();
        if (!Text.empty()) Add(Count, Text.back());
      }
    }
    return Text;
  }

  std::vector<std::uint8_t> Bytes() {
    std::vector<std::uint8_t> Bytes(Byte());
    for (std::uint8_t& B : Bytes) B = Byte();
    return Bytes;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

// Settings as the program uses them, and a second set with a decimal comma
// and a twelve-hour clock. Both write four-digit years: a two-digit year
// cannot say its century.
TRegionalFormats FormatsChosenBy(std::uint8_t Choice) {
  TRegionalFormats Formats;
  if (Choice % 2 == 1) {
    Formats.DecimalSeparator = L',';
    Formats.ShortDateFormat = L"dd.MM.yyyy";
    Formats.LongTimeFormat = L"tt h:mm:ss";
    Formats.TimeAMString = L"午前";
    Formats.TimePMString = L"午後";
  }
  return Formats;
}

const wchar_t* const KeyNames[] = {L"Cursor", L"Picture", L"Key", L"日本語", L"ns:a", L"_x.y-z"};
const wchar_t* const SectionNames[] = {L"Config", L"Sub", L"設定", L"deep.er"};

using TValue =
    std::variant<std::int32_t, std::int64_t, double, Currency, bool, std::wstring, std::vector<std::uint8_t>>;

struct TWritten {
  TXMLNodeType Type;
  TValue Value;
};

// Where a key lives: the absolute path of its section and its name.
using TKeyPlace = std::pair<std::wstring, std::wstring>;

// Every character of Text is one that a file surely holds.
bool IsPlainText(const std::wstring& Text) {
  for (wchar_t C : Text)
    if (!(C == L'\t' || C == L'\n' || C == L'\r' || (C >= 0x20 && C <= 0xD7FF))) return false;
  return true;
}

// Every file holds the value: it is no date outside the years 1 to 9999 and
// no text with characters beyond the plain ones.
bool SurelyHeld(const TWritten& Written) {
  if (const auto* Text = std::get_if<std::wstring>(&Written.Value)) return IsPlainText(*Text);
  const bool IsDate = Written.Type == TXMLNodeType::xdtDate || Written.Type == TXMLNodeType::xdtDateTime ||
                      Written.Type == TXMLNodeType::xdtTime;
  if (!IsDate) return true;
  const double Days = std::get<double>(Written.Value);
  return Days >= -693593.0 && Days < 2958466.0;
}

bool IsXmlWhiteSpace(wchar_t C) { return C == L' ' || C == L'\t' || C == L'\n' || C == L'\r'; }

// A string as XML reads it back from a file: every line break as a line
// feed, and a text of white space alone as no text.
std::wstring AsReadFromAFile(const std::wstring& Text) {
  std::wstring Read;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != L'\r')
      Read += Text[I];
    else if (I + 1 == Text.size() || Text[I + 1] != L'\n')
      Read += L'\n';
  }
  for (wchar_t C : Read)
    if (!IsXmlWhiteSpace(C)) return Read;
  return {};
}

// What the C library reads in Text as a number, the regional separator taken
// for a point; nothing when it does not read the whole text.
std::optional<double> LibraryNumber(const std::wstring& Text, wchar_t DecimalSeparator) {
  std::string Narrow;
  for (wchar_t C : Text) {
    if (C == 0 || C > 0x7F) return std::nullopt;
    Narrow += C == DecimalSeparator ? '.' : static_cast<char>(C);
  }
  while (!Narrow.empty() && Narrow.back() == ' ') Narrow.pop_back();
  char* End = nullptr;
  const double Value = std::strtod(Narrow.c_str(), &End);
  if (Narrow.empty() || End != Narrow.c_str() + Narrow.size()) return std::nullopt;
  return Value;
}

bool SameFloat(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }

// Fifteen significant digits keep a float to within one unit of the last;
// a subnormal float has fewer digits of its own, so the nearest one counts.
bool WithinFifteenDigits(double Read, double Written) {
  if (!std::isfinite(Written)) return SameFloat(Read, Written);
  return std::isfinite(Read) &&
         std::fabs(Read - Written) <= 1e-14 * std::fabs(Written) + std::numeric_limits<double>::denorm_min();
}

// Times are written to the second: the fraction read back may lack up to
// one second (a little more for the rounding to milliseconds before that).
bool WithinASecond(double Read, double Expected) { return std::fabs(Read - Expected) <= 1.01 / 86400; }

// A date-time counts days and, before day 0, the time of day backwards; a
// value between -1 and 0 lies on day 0 and is written as its positive twin.
bool DateTimeReadBack(double Read, double Written) {
  return WithinASecond(Read, Written > -1 && Written < 0 ? -Written : Written);
}

bool TimeReadBack(double Read, double Written) {
  return Read >= 0 && Read < 1 && WithinASecond(Read, std::fabs(Written - std::trunc(Written)));
}

class TRoundTrip {
 public:
  TRoundTrip(const std::wstring& File, TRegionalFormats Formats)
      : FFile(File), FFormats(std::move(Formats)), FIni(std::make_unique<TXMLIniFile>(File, FFormats)) {}

  void Run(TFuzzInput& Input) {
    while (!Input.AtEnd()) Operate(Input);
    FIni->UpdateFile();
    if (FIni->XMLDocument().Modified()) Fail("a saved store is still changed");
    ReadBackFromTheFile();
  }

 private:
  void Operate(TFuzzInput& Input) {
    const std::uint8_t Operation = Input.Byte() % 12;
    if (Operation == 0) return OpenSection(Input);
    const std::optional<std::wstring> Key = KeyName(Input);
    switch (Operation) {
      case 1: return Write(Key, {TXMLNodeType::xdtInteger, Input.LittleEndian<std::int32_t>()});
      case 2: return Write(Key, {TXMLNodeType::xdtInt64, Input.LittleEndian<std::int64_t>()});
      case 3: return Write(Key, {TXMLNodeType::xdtFloat, Input.LittleEndian<double>()});
      case 4: return Write(Key, {TXMLNodeType::xdtCurrency, Currency{Input.LittleEndian<std::int64_t>()}});
      case 5: return Write(Key, {TXMLNodeType::xdtBool, (Input.Byte() & 1) == 1});
      case 6: return Write(Key, {TXMLNodeType::xdtDate, Input.LittleEndian<double>()});
      case 7: return Write(Key, {TXMLNodeType::xdtDateTime, Input.LittleEndian<double>()});
      case 8: return Write(Key, {TXMLNodeType::xdtTime, Input.LittleEndian<double>()});
      case 9: return Write(Key, {TXMLNodeType::xdtString, Input.Text()});
      case 10: return Write(Key, {TXMLNodeType::xdtExpandString, Input.Text()});
      default: return Write(Key, {TXMLNodeType::xdtBinary, Input.Bytes()});
    }
  }

  // A section name is never used for a key, nor the other way round: a key
  // that is also a section holds elements and has no single text.
  std::optional<std::wstring> KeyName(TFuzzInput& Input) {
    const std::uint8_t Choice = Input.Byte();
    std::wstring Name = Choice < 0x80 ? KeyNames[Choice % std::size(KeyNames)] : Input.Text();
    if (FSectionNames.count(Name) > 0) return std::nullopt;
    return Name;
  }

  void OpenSection(TFuzzInput& Input) {
    const std::uint8_t Path = Input.Byte();
    const std::uint8_t Options = Input.Byte();
    std::vector<std::wstring> Names;
    for (int I = 0; I < Path % 4; ++I) Names.push_back(SectionNames[(Path >> (2 + 2 * I)) % 4]);
    if ((Options & 2) != 0) Names.push_back(Input.Text());
    std::wstring Text = (Options & 1) != 0 ? L"" : L"/";
    for (const std::wstring& Name : Names) {
      if (Name.find(L'/') != std::wstring::npos || FKeyNames.count(Name) > 0) return;
      Text += Name + L"/";
    }
    const std::wstring Before = FIni->CurrentLocationPath();
    for (const std::wstring& Name : Names) FSectionNames.insert(Name);
    try {
      if (!FIni->OpenNode(Text, true)) Fail("a section was not created");
    } catch (const EXMLDocError&) {
      // An invalid name is refused after the sections before it were made.
      if (FIni->CurrentLocationPath() != Before) Fail("a refused section was opened");
    }
  }

  void Write(const std::optional<std::wstring>& Key, const TWritten& Written) {
    if (!Key) return;
    const std::string Before = FIni->XMLDocument().SaveToBytes();
    const bool ModifiedBefore = FIni->XMLDocument().Modified();
    try {
      WriteValue(*FIni, *Key, Written);
    } catch (const EXMLDocError&) {
      CheckRefusal(*Key, Written, Before, ModifiedBefore);
      return;
    } catch (const EConvertError&) {
      CheckRefusal(*Key, Written, Before, ModifiedBefore);
      return;
    }
    FKeyNames.insert(*Key);
    FExpected[{FIni->CurrentLocationPath(), *Key}] = Written;
    CheckReadBack(*FIni, *Key, Written, false);
  }

  // A refused write changes nothing, and only a name or a value that a file
  // may not hold is refused.
  void CheckRefusal(const std::wstring& Key, const TWritten& Written, const std::string& Before,
                    bool ModifiedBefore) const {
    if (FIni->XMLDocument().SaveToBytes() != Before || FIni->XMLDocument().Modified() != ModifiedBefore)
      Fail("a refused write changed the document");
    const bool ListedKey = std::find(std::begin(KeyNames), std::end(KeyNames), Key) != std::end(KeyNames);
    if (ListedKey && SurelyHeld(Written)) Fail("a write that a file can hold was refused");
  }

  static void WriteValue(TXMLIniFile& Ini, const std::wstring& Key, const TWritten& Written) {
    const TValue& V = Written.Value;
    switch (Written.Type) {
      case TXMLNodeType::xdtInteger: return Ini.WriteInteger(Key, std::get<std::int32_t>(V));
      case TXMLNodeType::xdtInt64: return Ini.WriteInt64(Key, std::get<std::int64_t>(V));
      case TXMLNodeType::xdtFloat: return Ini.WriteFloat(Key, std::get<double>(V));
      case TXMLNodeType::xdtCurrency: return Ini.WriteCurrency(Key, std::get<Currency>(V));
      case TXMLNodeType::xdtBool: return Ini.WriteBool(Key, std::get<bool>(V));
      case TXMLNodeType::xdtDate: return Ini.WriteDate(Key, std::get<double>(V));
      case TXMLNodeType::xdtDateTime: return Ini.WriteDateTime(Key, std::get<double>(V));
      case TXMLNodeType::xdtTime: return Ini.WriteTime(Key, std::get<double>(V));
      case TXMLNodeType::xdtString: return Ini.WriteString(Key, std::get<std::wstring>(V));
      case TXMLNodeType::xdtExpandString: return Ini.WriteExpandString(Key, std::get<std::wstring>(V));
      default: return Ini.WriteBinaryData(Key, std::get<std::vector<std::uint8_t>>(V));
    }
  }

  // Reads Key with the read that matches its write, from the store that
  // wrote it or from a new one that loaded the file.
  void CheckReadBack(TXMLIniFile& Ini, const std::wstring& Key, const TWritten& Written, bool FromTheFile) const {
    if (Ini.GetNodeType(Key) != Written.Type) Fail("a key's type mark changed");
    const TValue& V = Written.Value;
    bool Same = true;
    switch (Written.Type) {
      case TXMLNodeType::xdtInteger: Same = Ini.ReadInteger(Key, 0) == std::get<std::int32_t>(V); break;
      case TXMLNodeType::xdtInt64: Same = Ini.ReadInt64(Key, 0) == std::get<std::int64_t>(V); break;
      case TXMLNodeType::xdtFloat: Same = WithinFifteenDigits(Ini.ReadFloat(Key, 0), std::get<double>(V)); break;
      case TXMLNodeType::xdtCurrency: Same = Ini.ReadCurrency(Key, {}) == std::get<Currency>(V); break;
      case TXMLNodeType::xdtBool: Same = Ini.ReadBool(Key, false) == std::get<bool>(V); break;
      case TXMLNodeType::xdtDate: Same = Ini.ReadDate(Key, 0.5) == std::trunc(std::get<double>(V)); break;
      case TXMLNodeType::xdtDateTime: Same = DateTimeReadBack(Ini.ReadDateTime(Key, 0.5), std::get<double>(V)); break;
      case TXMLNodeType::xdtTime: Same = TimeReadBack(Ini.ReadTime(Key, 0.5), std::get<double>(V)); break;
      case TXMLNodeType::xdtString:
      case TXMLNodeType::xdtExpandString:
        Same = StringReadBack(Ini, Key, std::get<std::wstring>(V), FromTheFile);
        break;
      default: {
        std::vector<std::uint8_t> Read{1};
        Ini.ReadBinaryData(Key, Read);
        Same = Read == std::get<std::vector<std::uint8_t>>(V);
      }
    }
    if (!Same) Fail("a value written does not read back");
  }

  bool StringReadBack(TXMLIniFile& Ini, const std::wstring& Key, const std::wstring& Written, bool FromTheFile) const {
    const std::wstring Expected = FromTheFile ? AsReadFromAFile(Written) : Written;
    CheckReadAsANumber(Ini, Key, Expected);
    return Ini.ReadString(Key, L"default") == Expected &&
           Ini.ReadExpandString(Key, L"default") == ExpandEnvironment(Expected);
  }

  // A text that the store reads as a float says the number that the C
  // library reads in it; one too large for a double is no float.
  void CheckReadAsANumber(TXMLIniFile& Ini, const std::wstring& Key, const std::wstring& Text) const {
    double Read = 0;
    try {
      Read = Ini.ReadFloat(Key, 0);
    } catch (const EConvertError&) {
      return;
    }
    const std::optional<double> Library = LibraryNumber(Text, FFormats.DecimalSeparator);
    if (Library && !SameFloat(Read, *Library)) Fail("a text reads as another number than it says");
  }

  void ReadBackFromTheFile() {
    TXMLIniFile Loaded = LoadedFile();
    for (const auto& [Place, Written] : FExpected) {
      if (!Loaded.OpenNode(Place.first, false)) Fail("a written section is not in the file");
      CheckReadBack(Loaded, Place.second, Written, true);
    }
  }

  TXMLIniFile LoadedFile() const {
    try {
      return TXMLIniFile(FFile, FFormats);
    } catch (const EXMLDocError&) {
      Fail("the saved file does not load");
    }
  }

  const std::wstring FFile;
  TRegionalFormats FFormats;
  std::unique_ptr<TXMLIniFile> FIni;
  std::map<TKeyPlace, TWritten> FExpected;
  std::set<std::wstring> FKeyNames;
  std::set<std::wstring> FSectionNames;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const TempFolder Folder;
  const std::wstring File = Folder.File(L"Tarnwick.xml");
  std::filesystem::remove(File);
  TFuzzInput Input(Data, Size);
  TRoundTrip RoundTrip(File, FormatsChosenBy(Input.Byte()));
  RoundTrip.Run(Input);
  return 0;
}
