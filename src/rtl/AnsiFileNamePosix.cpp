/*
 * On POSIX, file names are bytes, so the text comes back unchanged.
 */
#include "rtl/AnsiFileName.h"

namespace migwizard {

std::string FileNameOfAnsiText(std::string_view text) {
  return std::string(text);
}

}  // namespace migwizard
