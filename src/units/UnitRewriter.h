// The conversion of one unit's text by a replacer's rules, token by token:
// the types its map knows are replaced, the anchor unit's uses clause gets
// the added units, a connection field gets its transaction field, member
// uses are renamed as the forms rename properties (when asked) and what is
// left to do by hand is noted.
#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentReplacer.h"
#include "engine/ReplaceRun.h"
#include "rtl/Encoding.h"

namespace migwizard {

// Converts `text`, read from `sourcePath` in `enc`, into `outcome`, which
// the caller takes into its run (TReplaceRun::Take), also when it throws; a
// changed unit's bytes are in its Output, written by the caller. Several
// threads may convert at once.
void ConvertUnitText(const TComponentReplacer& replacer, std::string_view text,
                     const std::string& sourcePath, const TEncoding& enc, TFileOutcome& outcome,
                     const TConversionChoices& choices = {});

}  // namespace migwizard
