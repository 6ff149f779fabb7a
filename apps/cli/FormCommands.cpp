// form2text and form2bin: the component-stream converter on its own, to look
// at a binary form as text or to turn a text form into a binary one.
#include <iostream>

#include "ArgumentChecks.h"
#include "Commands.h"
#include "forms/FormFile.h"
#include "formstream/FormStream.h"
#include "rtl/AtomicFile.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard::cli {

namespace {

void WriteOutput(const std::string& path, const std::string& bytes) {
  if (path.empty() || path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
  } else {
    // Through a temporary file renamed over the output, so the input survives
    // any failure, also when it is the output.
    WriteFileAtomically(DefaultFileSystem(), path, bytes);
  }
}

int RunForm2Text(const std::string& input, const std::string& output, bool exact) {
  const std::string bytes = DefaultFileSystem().ReadFile(input);
  const TFloatSpelling spelling = exact ? TFloatSpelling::Exact : TFloatSpelling::Delphi;
  WriteOutput(output, BinaryFormToText(bytes, input, spelling));
  return ExitSuccess;
}

// The resource name of a form: its class (the type of its first object) in upper case.
std::string ResourceNameOf(std::string_view text) {
  TPasParser scanner(text);
  int identifiers = 0;
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code == TokenIdent && ++identifiers == 2)
      return UpperCase(scanner.Token());
  }
  return std::string();
}

int RunForm2Bin(const std::string& input, const std::string& output) {
  TEncoding enc;
  std::string text;
  ReadTextFile(DefaultFileSystem().ReadFile(input), enc, text, input);
  TRCData rcData;
  rcData.Name = ResourceNameOf(text);
  WriteOutput(output, BuildFormFileBytes(text, enc, true, rcData));
  return ExitSuccess;
}

}  // namespace

TCommand Form2TextCommand() {
  return {"form2text", "Show a binary form file (.dfm, .nfm) as text.",
          [](CLI::App& app) -> std::function<int()> {
            auto input = std::make_shared<std::string>();
            auto output = std::make_shared<std::string>();
            auto exact = std::make_shared<bool>(false);
            app.add_flag("--exact", *exact,
                         "Spell floats with every digit needed to restore their exact bits");
            app.add_option("IN", *input, "Binary form file")
                ->required()
                ->check(ExistingFileValidator());
            app.add_option("OUT", *output, "Text output file (\"-\" or none: standard output)");
            return [=] { return RunForm2Text(*input, *output, *exact); };
          }};
}

TCommand Form2BinCommand() {
  return {
      "form2bin", "Turn a text form file into a binary form file.",
      [](CLI::App& app) -> std::function<int()> {
        auto input = std::make_shared<std::string>();
        auto output = std::make_shared<std::string>();
        app.add_option("IN", *input, "Text form file")->required()->check(ExistingFileValidator());
        app.add_option("OUT", *output, "Binary form file to write")->required();
        return [=] { return RunForm2Bin(*input, *output); };
      }};
}

}  // namespace migwizard::cli
