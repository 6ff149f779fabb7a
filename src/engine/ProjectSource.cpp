#include "engine/ProjectSource.h"

namespace migwizard {

namespace {
TProjectSource* GProjectSource = nullptr;
}  // namespace

void SetProjectSource(TProjectSource* source) {
  GProjectSource = source;
}

TProjectSource* ProjectSource() {
  return GProjectSource;
}

}  // namespace migwizard
