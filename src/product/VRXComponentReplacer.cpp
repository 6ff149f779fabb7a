#include "product/VRXComponentReplacer.h"

#include <utility>

namespace migwizard {

TVRXComponentReplacer::TVRXComponentReplacer(TFormParserClass formParserClass,
                                             const std::string& anchorUnit, std::string addUnits,
                                             TFileSystem& fileSystem)
    : TComponentReplacer(formParserClass, anchorUnit, std::move(addUnits), fileSystem) {
  SetTransactionField("TDatabase", "TVRXConnection", "TVRXTransaction");
}

}  // namespace migwizard
