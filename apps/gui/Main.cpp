// migwizard-gui [PROJECT]: the IDE-like host window with the ZYNTRA
// migration wizard loaded; PROJECT (a .dpr or .dpk file) is opened at start.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "GuiSession.h"
#include "QtText.h"
#include "WizardLibraryPath.h"

namespace {

const char* const Usage =
    "Usage: migwizard-gui [PROJECT]\n"
    "The IDE-like host of the ZYNTRA migration wizard. PROJECT (a Delphi .dpr or .dpk file)\n"
    "is opened at start; the wizard is under ZYNTRA > Migration Wizard.\n"
    "The wizard library is found through MIGWIZARD_PLUGIN, beside this program, or where\n"
    "the build put it.\n";

// --help and --version are answered before any window system is needed.
bool AnswerInformationOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Usage, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("migwizard-gui %s\n", MIGWIZARD_VERSION);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswerInformationOption(argc, argv))
    return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("migwizard-gui");
  QApplication::setApplicationVersion(MIGWIZARD_VERSION);

  using namespace migwizard;
  TGuiSession session;
  session.Window().show();
  session.LoadPlugin(FindWizardLibrary(FromQString(QApplication::applicationDirPath())));
  // Qt has taken its own options out of the arguments by now.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1)
    session.OpenProject(FromQString(arguments[1]));
  return QApplication::exec();
}
