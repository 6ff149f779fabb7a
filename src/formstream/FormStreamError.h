// The error of the component-stream converters: a binary stream or a text
// form that cannot be read. Its own header so that the readers, which raise
// it, need not include the conversions built on them (FormStream.h).
#pragma once

#include <string>

#include "rtl/Exceptions.h"

namespace migwizard {

// A binary stream or a text form that cannot be converted. The message names
// the byte offset in the stream, or the line and column in the text.
class EFormStreamError : public Exception {
 public:
  using Exception::Exception;
  EFormStreamError(const std::string& message, int line) : Exception(message), FLine(line) {}
  // The 1-based line of the fault in a text form; 0 when not known.
  int Line() const { return FLine; }

 private:
  int FLine = 0;
};

}  // namespace migwizard
