/*
 * Converts an object's form stream between its binary and text forms by handing the input to the
 * reader for that direction and returning what its Convert builds.
 */
#include "forms/FormStream.h"

#include "forms/BinaryFormReader.h"
#include "forms/FormTextReader.h"

namespace migwizard {

std::string ObjectBinaryToText(std::string_view binary, TFloatSpelling spelling) {
  return TBinaryFormReader(binary, spelling).Convert();
}

std::string ObjectTextToBinary(std::string_view text, TFormCharset charset) {
  return TFormTextReader(text, charset).Convert();
}

}  // namespace migwizard
