/*
 * Each conversion runs a reader over the input and returns what its writer gathered, while each
 * check runs a checker that builds no output, so a fault comes out only as the exception its Read
 * raises.
 */
#include "formstream/FormStream.h"

#include "formstream/BinaryFormReader.h"
#include "formstream/FormTextReader.h"

namespace migwizard {

std::string ObjectBinaryToText(std::string_view binary, TFloatSpelling spelling) {
  TBinaryFormReader reader(binary, spelling);
  reader.Read();
  return std::move(reader.Writer().Text());
}

std::string ObjectTextToBinary(std::string_view text, TFormCharset charset) {
  TFormTextReader reader(text, charset);
  reader.Read();
  return std::move(reader.Writer().Bytes());
}

void CheckObjectBinary(std::string_view binary, TFloatSpelling spelling) {
  TBinaryFormChecker(binary, spelling).Read();
}

void CheckObjectText(std::string_view text, TFormCharset charset) {
  TFormTextChecker(text, charset).Read();
}

}  // namespace migwizard
