/*
 * Converts text between UTF-8, UTF-16 code units and UTF-16LE bytes, and reads and writes text
 * files by their byte-order mark. Reading goes from MarkedEncoding to ReadTextView, which either
 * views the bytes past the mark or decodes UTF-16LE through Utf16ToUtf8 into a caller-owned
 * string; ReadTextFile and ReadTextFileInPlace then copy or move that result into the text.
 * Writing takes EncodingPreamble and then EncodeText, or TTextEncoder for pieces; both run the
 * strict decoder (LeadOf, DecodeOne, Decode) with surrogates accepted, so lone surrogates read
 * from UTF-16 go back unchanged. TTextEncoder keeps an unfinished trailing sequence in FPending
 * between Append calls, and Finish must come last to reject one that is left over.
 */
#include "rtl/Encoding.h"

#include "rtl/LittleEndian.h"

namespace migwizard {

namespace {

// Surrogate bounds: D800..DBFF are high halves and DC00..DFFF are low halves.
constexpr char16_t HighFirst = 0xD800;
constexpr char16_t LowFirst = 0xDC00;
constexpr char16_t LowLast = 0xDFFF;

bool IsHigh(char16_t unit) {
  return unit >= HighFirst && unit < LowFirst;
}
bool IsLow(char16_t unit) {
  return unit >= LowFirst && unit <= LowLast;
}

enum class TDecodeResult { Ok, Truncated, Invalid };

// The length of the sequence a lead byte opens and the range its second byte
// must lie in (the later bytes are always 80..BF); 0 for a byte that opens none.
struct TLead {
  int Length = 0;
  unsigned char Low = 0x80, High = 0xBF;
};

// C0, C1 and F5..FF open nothing, since they would give overlong forms or codes above U+10FFFF. E0
// and F0 narrow the second byte to exclude overlong forms, F4 narrows it to keep codes at or below
// U+10FFFF, and ED narrows it to exclude D800..DFFF unless acceptSurrogates widens it to BF.
TLead LeadOf(unsigned char byte, bool acceptSurrogates) {
  if (byte < 0x80)
    return {1};
  if (byte >= 0xC2 && byte <= 0xDF)
    return {2};
  if (byte == 0xE0)
    return {3, 0xA0, 0xBF};
  // ED must be tested before the E1..EF range, or it would get the default 80..BF and let
  // surrogate codes through.
  if (byte == 0xED)
    return {3, 0x80, static_cast<unsigned char>(acceptSurrogates ? 0xBF : 0x9F)};
  if (byte >= 0xE1 && byte <= 0xEF)
    return {3};
  if (byte == 0xF0)
    return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3)
    return {4};
  if (byte == 0xF4)
    return {4, 0x80, 0x8F};
  return {};
}

// Codes from 0x10000 become a pair. For example, U+1F600 gives 0xF600; 0xF600 >> 10 = 0x3D gives
// D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
void AppendCode(std::u16string& units, char32_t code) {
  if (code < 0x10000) {
    units.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  units.push_back(static_cast<char16_t>(HighFirst + (code >> 10)));
  units.push_back(static_cast<char16_t>(LowFirst + (code & 0x3FF)));
}

// Decodes one sequence at `pos`; on success appends it and advances `pos`.
TDecodeResult DecodeOne(std::string_view utf8, std::size_t& pos, std::u16string& units,
                        bool acceptSurrogates) {
  const auto byte = static_cast<unsigned char>(utf8[pos]);
  const TLead lead = LeadOf(byte, acceptSurrogates);
  if (lead.Length == 0)
    return TDecodeResult::Invalid;
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and 0x07
  // for four.
  char32_t code = lead.Length == 1 ? byte : byte & (0xFF >> (lead.Length + 1));
  for (int i = 1; i < lead.Length; ++i) {
    // A byte out of range that comes before the end is reported Invalid first. Only running out of
    // bytes gives Truncated, and pos still points at the lead byte.
    if (pos + i >= utf8.size())
      return TDecodeResult::Truncated;
    const auto next = static_cast<unsigned char>(utf8[pos + i]);
    const unsigned char low = i == 1 ? lead.Low : 0x80;
    const unsigned char high = i == 1 ? lead.High : 0xBF;
    if (next < low || next > high)
      return TDecodeResult::Invalid;
    code = (code << 6) | (next & 0x3F);
  }
  AppendCode(units, code);
  pos += lead.Length;
  return TDecodeResult::Ok;
}

// Decoding stops at the first sequence that fails. `units` already holds every earlier character,
// and `stop` is the offset of the failing lead byte, or the full size on success.
TDecodeResult Decode(std::string_view utf8, std::u16string& units, bool acceptSurrogates,
                     std::size_t& stop) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const TDecodeResult result = DecodeOne(utf8, pos, units, acceptSurrogates);
    if (result != TDecodeResult::Ok) {
      stop = pos;
      return result;
    }
  }
  stop = pos;
  return TDecodeResult::Ok;
}

std::string Utf16LEBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units)
    AppendLittleEndian(bytes, unit, 2);
  return bytes;
}

std::string Utf16LEToUtf8(std::string_view bytes, const std::string& fileName) {
  if (bytes.size() % 2 != 0) {
    // The caller passes the bytes after the FF FE mark, so adding 2 reports the file's full byte
    // count.
    throw EEncodingError("Invalid UTF-16 text in file " + fileName + ": it has an odd number (" +
                         std::to_string(bytes.size() + 2) + ") of bytes");
  }
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(ReadLittleEndian(bytes.substr(2 * i, 2)));
  }
  return Utf16ToUtf8(units);
}

[[noreturn]] void ThrowNotUtf16(std::size_t offset) {
  throw EEncodingError("Text cannot be written as UTF-16: invalid UTF-8 at byte " +
                       std::to_string(offset));
}

}  // namespace

// Surrogate codes are not checked here, so D800..DFFF get the three-byte form; for example, D83D
// becomes ED A0 BD, which Decode accepts only with acceptSurrogates.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() + units.size() / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A high half combines only with a low half directly after it; any other half goes alone. For
    // example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which becomes F0 9F 98
    // 80.
    if (IsHigh(unit) && i + 1 < units.size() && IsLow(units[i + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - HighFirst) << 10) + (units[i + 1] - LowFirst));
      ++i;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::size_t Utf8ToUtf16(std::string_view utf8, std::u16string& units, bool acceptSurrogates) {
  std::size_t stop = 0;
  // Truncated counts as a failure here, so text ending inside a sequence returns the offset of its
  // lead byte.
  if (Decode(utf8, units, acceptSurrogates, stop) == TDecodeResult::Ok) {
    return std::string_view::npos;
  }
  return stop;
}

// This follows Utf16ToUtf8 branch for branch so that the count matches its output. A lone
// surrogate counts 3, like any other unit from 0x800.
std::size_t Utf8Length(std::u16string_view units) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit < 0x80) {
      length += 1;
    } else if (unit < 0x800) {
      length += 2;
    } else if (IsHigh(unit) && i + 1 < units.size() && IsLow(units[i + 1])) {
      length += 4;
      ++i;
    } else {
      length += 3;
    }
  }
  return length;
}

TEncoding MarkedEncoding(std::string_view bytes) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  // The size checks admit a file that is exactly the mark, with empty text. The big-endian FE FF
  // is not recognised and stays Default.
  if (bytes.size() > 1 && starts("\xFF\xFE"))
    return TEncoding::Unicode();
  if (bytes.size() > 2 && starts("\xEF\xBB\xBF"))
    return TEncoding::UTF8(true);
  return TEncoding::Default();
}

std::string_view ReadTextView(std::string_view bytes, TEncoding& enc, std::string& decoded,
                              const std::string& fileName) {
  enc = MarkedEncoding(bytes);
  switch (enc.Kind) {
    case TEncodingKind::Unicode:
      // The returned view points into `decoded`, which must outlive it; for the other kinds the
      // view points into `bytes`.
      decoded = Utf16LEToUtf8(bytes.substr(2), fileName);
      return decoded;
    case TEncodingKind::UTF8:
      return bytes.substr(3);
    case TEncodingKind::Default:
      break;
  }
  return bytes;
}

void ReadTextFile(std::string_view bytes, TEncoding& enc, std::string& text,
                  const std::string& fileName) {
  std::string decoded;
  const std::string_view view = ReadTextView(bytes, enc, decoded, fileName);
  if (enc.Kind == TEncodingKind::Unicode)
    text = std::move(decoded);
  else
    text.assign(view);
}

void ReadTextFileInPlace(std::string&& bytes, TEncoding& enc, std::string& text,
                         const std::string& fileName) {
  std::string decoded;
  const std::string_view view = ReadTextView(bytes, enc, decoded, fileName);
  if (enc.Kind == TEncodingKind::Unicode) {
    text = std::move(decoded);
    return;
  }
  // For non-Unicode text the view lies inside `bytes`, so this difference is the mark length, 0 or
  // 3. Erasing it turns the buffer itself into the text.
  bytes.erase(0, static_cast<std::size_t>(view.data() - bytes.data()));
  text = std::move(bytes);
}

std::string EncodeText(std::string_view text, const TEncoding& enc) {
  // Default and UTF8 text is already in its file form.
  if (enc.Kind != TEncodingKind::Unicode)
    return std::string(text);
  std::u16string units;
  units.reserve(text.size());
  // Surrogates are accepted so that the ED A0..BF forms held for lone surrogates go back to single
  // units.
  const std::size_t stop = Utf8ToUtf16(text, units, true);
  if (stop != std::string_view::npos)
    ThrowNotUtf16(stop);
  return Utf16LEBytes(units);
}

std::string EncodingPreamble(const TEncoding& enc) {
  switch (enc.Kind) {
    case TEncodingKind::Unicode:
      return "\xFF\xFE";
    case TEncodingKind::UTF8:
      return enc.HasPreamble ? "\xEF\xBB\xBF" : "";
    case TEncodingKind::Default:
      break;
  }
  return "";
}

std::string TTextEncoder::Append(std::string_view piece) {
  if (FEncoding.Kind != TEncodingKind::Unicode)
    return std::string(piece);
  // The pending tail of the previous piece goes in front, so a character cut between pieces is
  // decoded whole.
  std::string text = FPending + std::string(piece);
  FPending.clear();
  std::u16string units;
  std::size_t stop = 0;
  const TDecodeResult result = Decode(text, units, true, stop);
  if (result == TDecodeResult::Invalid)
    ThrowNotUtf16(stop);
  // Only a sequence cut by the end is kept. The characters before it are written now: for example,
  // "a\xE2" yields 'a' and leaves E2 pending.
  if (result == TDecodeResult::Truncated)
    FPending = text.substr(stop);
  return Utf16LEBytes(units);
}

void TTextEncoder::Finish() const {
  // FPending is set only for Unicode, so for the other kinds this never throws.
  if (!FPending.empty()) {
    throw EEncodingError("Text cannot be written as UTF-16: it ends inside a UTF-8 sequence");
  }
}

}  // namespace migwizard
