// What the command line needs from the system: the console and opening a
// document with the desktop's program for it. One implementation per
// platform (ConsolePosix.cpp and ConsoleWindows.cpp, OpenDocumentPosix.cpp
// and OpenDocumentWindows.cpp).
#pragma once

#include <string>
#include <vector>

namespace migwizard::cli {

// Readies the console for UTF-8 output and returns the program's arguments
// in UTF-8 (Windows hands them over in UTF-16, whatever the console's code
// page).
std::vector<std::string> PrepareConsole(int argc, char** argv);

// True when standard error is a terminal (a console window on Windows).
bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();

// Catches SIGINT and SIGTERM for a replace run: the handler only notes the
// signal, which the run reads between files (the observer's cancel and stop).
// The handler is a one-shot: a second signal ends the process as usual.
void CatchStopSignals();
// The signal that asked the run to stop; 0 when none came.
int StopSignal();
// For the tests: with MIGWIZARD_TEST_SIGNAL=STAGE:N:SIGNAL in the
// environment (STAGE "file" or "copy-back", SIGNAL "INT" or "TERM"), the
// Nth call for STAGE sends the process that signal, as a user would.
void SignalForTest(const char* stage);

// Opens a document with the desktop's associated program; warns on standard
// error when it cannot. The path is handed over as one argument, never
// through a shell, so no character of a folder name is taken as a command.
void OpenDocument(const std::string& path);

}  // namespace migwizard::cli
