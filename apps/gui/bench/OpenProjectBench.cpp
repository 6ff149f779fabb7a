// How long the desktop host takes from opening a generated project of a
// thousand units (each with its form) to a painted, usable window, against
// the project model opening the same project alone, measured in one run.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>

#include "GuiSession.h"
#include "ide/HeadlessIde.h"
#include "support/GeneratedProject.h"

namespace {

using namespace migwizard;

constexpr int UnitCount = 1000;

std::string& ProjectFile() {
  static std::string file;
  return file;
}

// The baseline: the project model reads the project file and its modules.
void ModelOpensProject(benchmark::State& state) {
  THeadlessIde ide;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ide.OpenProject(ProjectFile(), true));
    ide.CloseProject();
  }
}
BENCHMARK(ModelOpensProject)->Unit(benchmark::kMillisecond);

// The window: the model, the project tree, the project file's tab, painted.
void WindowOpensProject(benchmark::State& state) {
  TGuiSession session;
  session.Window().show();
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.OpenProject(ProjectFile()));
    session.Window().repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    session.Host().CloseProject();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(WindowOpensProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  ProjectFile() =
      testkit::WriteGeneratedProject(std::filesystem::path(folder.path().toStdString()), UnitCount)
          .string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
