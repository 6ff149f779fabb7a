// TVRXComponentReplacer: the replacer of this product. A BDE TDatabase
// declared as a class's field becomes a TVRXConnection and gets the
// TVRXTransaction field that ZYNTRA connections work with beside it.
#pragma once

#include <string>

#include "engine/ComponentReplacer.h"

namespace migwizard {

class TVRXComponentReplacer : public TComponentReplacer {
 public:
  TVRXComponentReplacer(TFormParserClass formParserClass, const std::string& anchorUnit,
                        std::string addUnits, TFileSystem& fileSystem = DefaultFileSystem());
};

}  // namespace migwizard
