// The text of a source file as the window shows it: UTF-16 and UTF-8 files
// (with their marks) and plain UTF-8 as they are, any other 8-bit file in
// the Windows code page Delphi sources are written in (Windows-1252).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace migwizard {

QString DecodeSourceText(std::string_view bytes, const std::string& fileName);

// The whole file decoded; an empty text when it cannot be read.
QString ReadSourceText(const std::string& fileName);

}  // namespace migwizard
