// The conversion of one form file's text by a replacer's rules: the objects
// of the types its map knows are rewritten with a form parser of its rules,
// the log gets the file's change line (and a line per spot left to finish or
// check by hand), and the output's bytes are kept when anything changed.
#pragma once

#include <string>

#include "engine/ComponentReplacer.h"
#include "engine/ReplaceRun.h"
#include "forms/FormFile.h"
#include "forms/FormParser.h"
#include "rtl/Encoding.h"

namespace migwizard {

// Converts `text` into `outcome`, which the caller takes into its run
// (TReplaceRun::Take), also when it throws; a changed form's bytes are in its
// Output, written by the caller. Takes the text over, so that a large form's
// text is let go before its output is built; `outputPath` names the form in
// errors. Several threads may convert at once, each with a parser of its own
// (TComponentReplacer::NewFormParser).
void ConvertFormText(const TComponentReplacer& replacer, std::string text,
                     const std::string& outputPath, const TEncoding& enc, bool isBinary,
                     const TRCData& rcData, TFormParser& parser, TFileOutcome& outcome);

}  // namespace migwizard
