#include "testing/host/HeadlessHost.h"

namespace migwizard::testkit {

THeadlessHost::THeadlessHost() = default;

THeadlessHost::~THeadlessHost() = default;

bool THeadlessHost::ReloadFile(const std::string& fileName) {
  FUser.Note("reload " + fileName);
  return FIde.ReloadFile(fileName);
}

bool THeadlessHost::OpenProject(const std::string& fileName, bool newProjectGroup) {
  FUser.Note("open project " + fileName);
  return FIde.OpenProject(fileName, newProjectGroup);
}

bool THeadlessHost::ClickMenu(const std::vector<std::string>& captions) {
  THeadlessMenuItem* item = FMenu.FindByCaptions(captions);
  if (item == nullptr)
    return false;
  try {
    return item->Click();
  } catch (const std::exception& error) {
    FUser.HandleException(error);
    return true;
  }
}

}  // namespace migwizard::testkit
