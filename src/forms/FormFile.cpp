#include "forms/FormFile.h"

#include "formstream/FormStream.h"
#include "rtl/LittleEndian.h"

namespace migwizard {

namespace {

const char BinaryMark[] = {'\xFF', '\x0A', '\x00'};
const std::size_t BinaryMarkSize = 3;
const std::size_t FlagsSize = 2;
const std::size_t SizeFieldSize = 4;

[[noreturn]] void ThrowDamaged(const std::string& fileName, const std::string& what) {
  throw EFormStreamError("Damaged binary form \"" + fileName + "\": " + what);
}

// Reads the resource header; returns the offset of the component stream.
std::size_t ReadResourceHeader(std::string_view bytes, TRCData& rcData,
                               const std::string& fileName) {
  const std::size_t nameEnd = bytes.find('\0', BinaryMarkSize);
  if (nameEnd == std::string_view::npos)
    ThrowDamaged(fileName, "the resource name has no end");
  rcData.Name = std::string(bytes.substr(BinaryMarkSize, nameEnd - BinaryMarkSize));
  const std::size_t sizeAt = nameEnd + 1 + FlagsSize;
  if (bytes.size() < sizeAt + SizeFieldSize)
    ThrowDamaged(fileName, "the header is cut short");
  rcData.Size = static_cast<std::uint32_t>(ReadLittleEndian(bytes.substr(sizeAt, SizeFieldSize)));
  return sizeAt + SizeFieldSize;
}

}  // namespace

TFormCharset FormCharsetOf(const TEncoding& enc) {
  return enc.Kind == TEncodingKind::Default ? TFormCharset::Ansi : TFormCharset::Utf8;
}

bool IsBinaryForm(std::string_view bytes) {
  return bytes.size() >= BinaryMarkSize &&
         bytes.substr(0, BinaryMarkSize) == std::string_view(BinaryMark, BinaryMarkSize);
}

namespace {

// Runs `read` over a component stream; a fault in the stream names the file.
template <class TRead>
auto ReadStream(const std::string& fileName, TRead read) {
  try {
    return read();
  } catch (const EFormStreamError& error) {
    ThrowDamaged(fileName, error.what());
  }
}

std::string StreamToText(std::string_view stream, const std::string& fileName,
                         TFloatSpelling spelling) {
  return ReadStream(fileName, [&] { return ObjectBinaryToText(stream, spelling); });
}

}  // namespace

TFormFileContent ReadFormFile(std::string_view bytes, const std::string& fileName) {
  TFormFileContent content;
  content.IsBinary = IsBinaryForm(bytes);
  if (!content.IsBinary) {
    ReadTextFile(bytes, content.Enc, content.Text, fileName);
    return content;
  }
  const std::size_t dataStart = ReadResourceHeader(bytes, content.RCData, fileName);
  content.Text = StreamToText(bytes.substr(dataStart), fileName, TFloatSpelling::Exact);
  return content;
}

void CheckBinaryFormFile(std::string_view bytes, const std::string& fileName) {
  TRCData rcData;
  const std::size_t dataStart = ReadResourceHeader(bytes, rcData, fileName);
  ReadStream(fileName, [&] { CheckObjectBinary(bytes.substr(dataStart), TFloatSpelling::Exact); });
}

TFormFileContent ReadFormFileInPlace(std::string&& bytes, const std::string& fileName) {
  if (IsBinaryForm(bytes))
    return ReadFormFile(bytes, fileName);
  TFormFileContent content;
  ReadTextFileInPlace(std::move(bytes), content.Enc, content.Text, fileName);
  return content;
}

std::string BinaryFormToText(std::string_view bytes, const std::string& fileName,
                             TFloatSpelling spelling) {
  if (bytes.substr(0, 4) == "TPF0")
    return StreamToText(bytes, fileName, spelling);
  if (!IsBinaryForm(bytes)) {
    throw EFormStreamError("\"" + fileName + "\" is not a binary form file.");
  }
  TRCData rcData;
  const std::size_t dataStart = ReadResourceHeader(bytes, rcData, fileName);
  return StreamToText(bytes.substr(dataStart), fileName, spelling);
}

std::string BuildFormFileBytesInPlace(std::string&& text, const TEncoding& enc, bool isBinary,
                                      const TRCData& rcData) {
  if (isBinary || enc.Kind == TEncodingKind::Unicode)
    return BuildFormFileBytes(text, enc, isBinary, rcData);
  text.insert(0, EncodingPreamble(enc));
  return std::move(text);
}

std::string BuildFormFileBytes(std::string_view text, const TEncoding& enc, bool isBinary,
                               const TRCData& rcData) {
  if (!isBinary)
    return EncodingPreamble(enc) + EncodeText(text, enc);
  std::string bytes = ObjectTextToBinary(text, FormCharsetOf(enc));
  std::string header(BinaryMark, BinaryMarkSize);
  header += rcData.Name;
  header += '\0';
  header += "\x30\x10";
  AppendLittleEndian(header, bytes.size(), SizeFieldSize);
  // In front of the stream, in place: a large form is not held twice.
  bytes.insert(0, header);
  return bytes;
}

std::string ChangesLogLine(int changes) {
  return changes > 0 ? std::to_string(changes) + " change(s)" : "No changes";
}

std::string SpotText(const TNotConvertedObject& spot) {
  switch (spot.Kind) {
    case TSpotKind::CheckByHand:
      return "Check by hand: " + spot.Name + ": " + spot.Type;
    case TSpotKind::Damaged:
      return "Damaged: " + spot.Detail;
    case TSpotKind::NotConverted:
      break;
  }
  return "Not converted: " + spot.Name + ": " + spot.Type;
}

std::string NotConvertedLogLine(const TNotConvertedObject& object) {
  return SpotText(object) + " (line " + std::to_string(object.Line) + ")";
}

}  // namespace migwizard
