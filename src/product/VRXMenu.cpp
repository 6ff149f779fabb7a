#include "product/VRXMenu.h"

namespace migwizard {

const TProductMenu& Menu() {
  static const TProductMenu menu{"VRXProductMenu", "&ZYNTRA", "ZYNTRA &Wizards"};
  return menu;
}

}  // namespace migwizard
