#include "forms/FormFile.h"

#include "forms/FormParser.h"
#include "forms/FormStream.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

const char BinaryMark[] = {'\xFF', '\x0A', '\x00'};
const std::size_t BinaryMarkSize = 3;
const std::size_t FlagsSize = 2;
const std::size_t SizeFieldSize = 4;

std::uint32_t ReadUInt32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void AppendUInt32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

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
  rcData.Size = ReadUInt32(bytes.substr(sizeAt, SizeFieldSize));
  return sizeAt + SizeFieldSize;
}

// Counts the lines up to a position, remembering where it stopped, so that
// the line numbers of a whole form cost one pass over its text.
class TLineCounter {
 public:
  explicit TLineCounter(std::string_view text) : FText(text) {}
  int LineAt(std::size_t offset) {
    for (; FCounted < offset && FCounted < FText.size(); ++FCounted) {
      if (FText[FCounted] == '\n')
        ++FLine;
    }
    return FLine;
  }

 private:
  std::string_view FText;
  std::size_t FCounted = 0;
  int FLine = 1;
};

}  // namespace

bool IsBinaryForm(std::string_view bytes) {
  return bytes.size() >= BinaryMarkSize &&
         bytes.substr(0, BinaryMarkSize) == std::string_view(BinaryMark, BinaryMarkSize);
}

namespace {

std::string StreamToText(std::string_view stream, const std::string& fileName,
                         TFloatSpelling spelling) {
  try {
    return ObjectBinaryToText(stream, spelling);
  } catch (const EFormStreamError& error) {
    ThrowDamaged(fileName, error.what());
  }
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

std::string BuildFormFileBytes(std::string_view text, const TEncoding& enc, bool isBinary,
                               const TRCData& rcData) {
  if (!isBinary)
    return EncodingPreamble(enc) + EncodeText(text, enc);
  std::string bytes = ObjectTextToBinary(text);
  std::string header(BinaryMark, BinaryMarkSize);
  header += rcData.Name;
  header += '\0';
  header += "\x30\x10";
  AppendUInt32(header, static_cast<std::uint32_t>(bytes.size()));
  // In front of the stream, in place: a large form is not held twice.
  bytes.insert(0, header);
  return bytes;
}

namespace {

// The walk over the tokens of one form text.
class TFormTextWalk {
 public:
  TFormTextWalk(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                TFormConversion& result)
      : FText(text),
        FFindType(findType),
        FParser(parser),
        FResult(result),
        FScanner(text),
        FLines(text) {}

  void Run() {
    FResult.Output.reserve(FText.size() + FText.size() / 8);
    for (;;) {
      const int code = FScanner.GetNext();
      const std::string_view token = FScanner.Token();
      if (!HandleToken(code, token))
        continue;  // a converted object was written
      if (code == TokenEnd)
        break;
    }
  }

 private:
  // Returns false when the token was consumed by an object's conversion.
  bool HandleToken(int code, std::string_view token) {
    switch (code) {
      case KeywordObject:
        FExpectName = true;
        FObjectPos = FScanner.PrevPos();
        FOutputMark = FResult.Output.size();
        ++FDepth;
        break;
      case KeywordInherited:
      case KeywordInline:
      case KeywordItem:
        ++FDepth;
        break;
      case KeywordEnd:
        --FDepth;
        break;
      case TokenIdent:
        return HandleIdentifier(token);
      default:
        break;
    }
    FResult.Output += token;
    return true;
  }

  bool HandleIdentifier(std::string_view token) {
    if (FExpectName) {
      FName = std::string(token);
      FExpectName = false;
      FExpectType = true;
    } else if (FExpectType) {
      FExpectType = false;
      std::string newType;
      if (FFindType(std::string(token), newType))
        return ConvertObject(token, newType);
    }
    FResult.Output += token;
    return true;
  }

  bool ConvertObject(std::string_view type, const std::string& newType) {
    FParser.SetNewClassName(newType);
    int position = static_cast<int>(FObjectPos) + 1;
    if (!FParser.Parse(FText, "<object>", position)) {
      FResult.NotConverted.push_back(
          {std::string(), FName, std::string(type), FLines.LineAt(FObjectPos)});
      FResult.Output += newType;
      return true;
    }
    ++FResult.Changes;
    std::string objectText;
    FParser.BuildObjectText(FDepth, objectText);
    FResult.Output.resize(FOutputMark);
    FResult.Output += objectText;
    FScanner.SetPosition(static_cast<std::size_t>(position - 1));
    --FDepth;
    return false;
  }

  std::string_view FText;
  const TTypeLookup& FFindType;
  TFormParser& FParser;
  TFormConversion& FResult;
  TPasParser FScanner;
  TLineCounter FLines;
  int FDepth = -1;
  bool FExpectName = false;
  bool FExpectType = false;
  std::string FName;
  std::size_t FObjectPos = 0;
  std::size_t FOutputMark = 0;
};

}  // namespace

void ConvertFormText(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                     TFormConversion& result) {
  result = TFormConversion();
  TFormTextWalk(text, findType, parser, result).Run();
}

std::string ChangesLogLine(int changes) {
  return changes > 0 ? std::to_string(changes) + " change(s)" : "No changes";
}

std::string NotConvertedLogLine(const TNotConvertedObject& object) {
  return "Not converted: " + object.Name + ": " + object.Type + " (line " +
         std::to_string(object.Line) + ")";
}

}  // namespace migwizard
