// migwizard-gui [PROJECT]: the IDE-like host window with the ZYNTRA
// migration wizard loaded; PROJECT (a .dpr or .dpk file) is opened at start.
#include <QApplication>
#include <QCommandLineParser>

#include "GuiSession.h"
#include "QtText.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("migwizard-gui");
  QApplication::setApplicationVersion(MIGWIZARD_VERSION);
  QCommandLineParser parser;
  parser.setApplicationDescription("The IDE-like host of the ZYNTRA migration wizard.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("project", "The Delphi project (.dpr) to open at start.",
                               "[PROJECT]");
  parser.process(app);

  using namespace migwizard;
  TGuiSession session(FindWizardLibrary(FromQString(QApplication::applicationDirPath())));
  session.Window().show();
  if (!parser.positionalArguments().isEmpty())
    session.OpenProject(FromQString(parser.positionalArguments().front()));
  return QApplication::exec();
}
