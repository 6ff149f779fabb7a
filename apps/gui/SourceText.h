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

// True for a form file (.dfm, .nfm), by its name.
bool IsFormFileName(const std::string& fileName);

// A form file as text: a binary form through the core's binary-to-text
// converter, a text form as ReadSourceText reads it. A form that cannot be
// read or converted shows why, in a comment-like line.
QString ReadFormText(const std::string& fileName);

// ReadFormText for form files, ReadSourceText for the rest.
QString ReadShownText(const std::string& fileName);

}  // namespace migwizard
