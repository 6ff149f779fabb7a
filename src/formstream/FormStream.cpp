#include "formstream/FormStream.h"

#include "formstream/BinaryFormReader.h"
#include "formstream/FormTextReader.h"

namespace migwizard {

std::string ObjectBinaryToText(std::string_view binary, TFloatSpelling spelling) {
  return TBinaryFormReader(binary, spelling).Convert();
}

std::string ObjectTextToBinary(std::string_view text, TFormCharset charset) {
  return TFormTextReader(text, charset).Convert();
}

void CheckObjectBinary(std::string_view binary, TFloatSpelling spelling) {
  TBinaryFormChecker(binary, spelling).Read();
}

void CheckObjectText(std::string_view text, TFormCharset charset) {
  TFormTextChecker(text, charset).Read();
}

}  // namespace migwizard
