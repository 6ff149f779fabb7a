/*
 * Produces a unified diff of a file's original and converted bytes after turning each side into
 * comparable text. Unit and program files go through the text reader, and any other path goes
 * through the form reader.
 */
#include "engine/FileDiff.h"

#include "engine/UnifiedDiff.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

bool IsUnitFile(const std::string& path) {
  const std::string extension = UpperCase(ExtractFileExt(path));
  return extension == ".PAS" || extension == ".DPR";
}

std::string ComparableText(const std::string& path, const std::string& bytes) {
  if (IsUnitFile(path)) {
    TEncoding enc;
    std::string text;
    ReadTextFile(bytes, enc, text, path);
    // Otherwise the raw bytes are compared, so the diff lines match the 8-bit file on disk.
    return enc.Kind == TEncodingKind::Unicode ? text : bytes;
  }
  const TFormFileContent form = ReadFormFile(bytes, path);
  return form.IsBinary || form.Enc.Kind == TEncodingKind::Unicode ? form.Text : bytes;
}

std::string FileDiff(const std::string& path, const std::string& original,
                     const std::string& converted, const std::string& label) {
  return UnifiedDiff(ComparableText(path, original), ComparableText(path, converted), "a/" + label,
                     "b/" + label);
}

}  // namespace migwizard
