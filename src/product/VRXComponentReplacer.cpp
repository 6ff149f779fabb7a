#include "product/VRXComponentReplacer.h"

#include <utility>

namespace migwizard {

TVRXComponentReplacer::TVRXComponentReplacer(TFormParserClass formParserClass,
                                             const std::string& anchorUnit, std::string addUnits,
                                             TReplaceOptions& options, TFileSystem& fileSystem)
    : TComponentReplacer(formParserClass, anchorUnit, std::move(addUnits), options, fileSystem) {
  SetTransactionField("TDatabase", "TVRXConnection", "TVRXTransaction");
}

}  // namespace migwizard
