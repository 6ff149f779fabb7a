#include "units/FormDirectives.h"

#include <cstddef>

#include "rtl/AnsiFileName.h"
#include "rtl/Letters.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/Windows1252.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// Reads 8-bit text as a UTF-8 file name.
using TAnsiNameReader = std::string (*)(std::string_view text);

// The start of the character that ends right before `end`: in UTF-8 text a
// whole character, else one byte.
std::size_t CharStartBefore(std::string_view text, std::size_t end, bool utf8) {
  std::size_t start = end - 1;
  if (utf8) {
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
      --start;
  }
  return start;
}

// A letter of the unit's text: a Windows-1252 letter of 8-bit text, a
// letter character of UTF-8 text.
bool IsLetterAt(std::string_view text, std::size_t start, bool utf8) {
  if (!utf8)
    return IsCharAlphaA(static_cast<unsigned char>(text[start]));
  return Utf8LetterEnd(text, start) != start;
}

// The form file a resource directive names, as the job would look for it
// (before checking that it exists), or "" when the directive does not name a
// form. `comment` is the directive as written, `upper` the same in upper case;
// `utf8` tells that the unit's text is held as UTF-8, whose letters are
// tested as characters rather than bytes; `ansiName` reads an 8-bit unit's
// name as a file name.
std::string FormFileOfDirective(const std::string& comment, const std::string& upper,
                                const std::string& sourcePath, bool utf8,
                                TAnsiNameReader ansiName) {
  const std::size_t dot = upper.rfind('.');
  if (dot == std::string::npos || dot < 2 || upper.size() - dot - 1 < 3)
    return std::string();
  const std::string extension = upper.substr(dot, 4);
  if (extension != ".DFM" && extension != ".NFM")
    return std::string();
  if (dot + 4 < upper.size() && IsLetterAt(comment, dot + 4, utf8))
    return std::string();
  if (upper[dot - 1] == '*') {
    // "{$R *.DFM}": the unit's own name with the extension in upper case.
    if (upper[dot - 2] != ' ')
      return std::string();
    return ChangeFileExt(sourcePath, extension);
  }
  std::size_t start = dot;
  while (start > 0) {
    const std::size_t charStart = CharStartBefore(comment, start, utf8);
    if (!IsLetterAt(comment, charStart, utf8))
      break;
    start = charStart;
  }
  if (start == dot)
    return std::string();
  // Only the bare name counts: the form is looked for beside the unit.
  const std::string name = comment.substr(start, dot - start) + comment.substr(dot, 4);
  return JoinPath(ExtractFileDir(sourcePath), utf8 ? name : ansiName(name));
}

// The form file with its extension in the letter case of the unit's own
// extension ("Main.pas" and "{$R *.DFM}" give "Main.dfm"): most projects
// write their extensions in one case, and trying this first spares a search
// of the folder for every unit.
std::string InUnitsExtensionCase(const std::string& formFile, const std::string& unitPath) {
  const std::string unitExtension = ExtractFileExt(unitPath);
  const std::string formExtension = ExtractFileExt(formFile);
  const std::string base = formFile.substr(0, formFile.size() - formExtension.size());
  if (unitExtension == LowerCase(unitExtension))
    return base + LowerCase(formExtension);
  if (unitExtension == UpperCase(unitExtension))
    return base + UpperCase(formExtension);
  return formFile;
}

// The form file as it is named on disk, found without regard to case; empty
// when there is none.
std::string FormFileOnDisk(TFileSystem& fileSystem, const std::string& formFile,
                           const std::string& unitPath, TFolderListings* listings) {
  // A file system that ignores case finds the form under any spelling of its
  // name: only the folder tells how the name is spelled.
  if (NativePathStyle == TPathStyle::psWindows)
    return FindFileNoCase(fileSystem, formFile, listings);
  if (fileSystem.FileExists(formFile))
    return formFile;
  const std::string likely = InUnitsExtensionCase(formFile, unitPath);
  if (likely != formFile && fileSystem.FileExists(likely))
    return likely;
  return FindFileNoCase(fileSystem, formFile, listings);
}

}  // namespace

bool IsResourceDirective(std::string_view upper) {
  return upper.starts_with("{$R ") || upper.starts_with("{$RESOURCE ");
}

TDirectiveForm FindDirectiveForm(TFileSystem& fileSystem, const std::string& comment,
                                 const std::string& upper, const std::string& sourcePath, bool utf8,
                                 TFolderListings* listings) {
  TDirectiveForm form;
  form.Named = FormFileOfDirective(comment, upper, sourcePath, utf8, FileNameOfAnsiText);
  if (form.Named.empty())
    return form;
  form.OnDisk = FormFileOnDisk(fileSystem, form.Named, sourcePath, listings);
  const std::string western =
      utf8 ? form.Named
           : FormFileOfDirective(comment, upper, sourcePath, utf8, Utf8FromWindows1252);
  if (form.OnDisk.empty() && western != form.Named)
    form.OnDisk = FormFileOnDisk(fileSystem, western, sourcePath, listings);
  form.Shown = western;
  return form;
}

std::vector<std::string> FormFilesOfUnit(TFileSystem& fileSystem, std::string_view text,
                                         const std::string& sourcePath, bool utf8,
                                         TFolderListings* listings) {
  std::vector<std::string> forms;
  TPasParser scanner(text);
  scanner.SetLetterSet(utf8 ? TLetterSet::Utf8 : TLetterSet::Ansi);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code != TokenComment)
      continue;
    const std::string comment(scanner.Token());
    const std::string upper = UpperCase(comment);
    if (!IsResourceDirective(upper))
      continue;
    TDirectiveForm form = FindDirectiveForm(fileSystem, comment, upper, sourcePath, utf8, listings);
    if (!form.OnDisk.empty())
      forms.push_back(std::move(form.OnDisk));
  }
  return forms;
}

}  // namespace migwizard
