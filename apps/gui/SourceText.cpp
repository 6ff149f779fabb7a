/*
 * Turns the bytes of a source or form file into the QString the window shows. DecodeSourceText
 * trusts ReadTextFile's encoding when it reports one. Otherwise it tries strict UTF-8 and falls
 * back to a byte-by-byte Windows-1252 mapping. The form path converts binary forms to text before
 * the same decoding.
 */
#include "SourceText.h"

#include <QStringDecoder>
#include <exception>

#include "QtText.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// Windows-1252 at 0x80 to 0x9F; the other bytes are their own code points.
// The five unassigned bytes keep their C1 codes.
const char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only bytes 0x80 to 0x9F use the table, at index byte minus 0x80 (0x93 reads entry 19). Any
    // other byte keeps its value, so 0xE9 becomes U+00E9.
    const bool high = byte >= 0x80 && byte < 0xA0;
    text += QChar(high ? Windows1252High[byte - 0x80] : static_cast<char16_t>(byte));
  }
  return text;
}

// Plain UTF-8 if it decodes without error.
bool DecodeUtf8(std::string_view bytes, QString& text) {
  // Any invalid byte sequence sets hasError, which sends the text to the Windows-1252 fallback.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !decoder.hasError();
}

}  // namespace

QString DecodeSourceText(std::string_view bytes, const std::string& fileName) {
  TEncoding encoding;
  std::string text;
  ReadTextFile(bytes, encoding, text, fileName);
  if (encoding.Kind != TEncodingKind::Default)
    return ToQString(text);
  QString decoded;
  if (DecodeUtf8(text, decoded))
    return decoded;
  return DecodeWindows1252(text);
}

QString ReadSourceText(const std::string& fileName) {
  try {
    return DecodeSourceText(DefaultFileSystem().ReadFile(fileName), fileName);
  } catch (const std::exception&) {
    return QString();
  }
}

bool IsFormFileName(const std::string& fileName) {
  return EndsText(fileName, ".DFM") || EndsText(fileName, ".NFM");
}

QString ReadFormText(const std::string& fileName) {
  try {
    const std::string bytes = DefaultFileSystem().ReadFile(fileName);
    if (!IsBinaryForm(bytes))
      return DecodeSourceText(bytes, fileName);
    return DecodeSourceText(ReadFormFile(bytes, fileName).Text, fileName);
  } catch (const std::exception& error) {
    // The reason is shown in place of the form, after a "//" prefix so it reads as a comment line.
    return QString("// This form cannot be shown: ") + QString::fromUtf8(error.what());
  }
}

QString ReadShownText(const std::string& fileName) {
  return IsFormFileName(fileName) ? ReadFormText(fileName) : ReadSourceText(fileName);
}

}  // namespace migwizard
