// TSourceWindow: the wizard's own read-only view of a source file, where a
// follow-up of the results window opens: the file's path, its text in a
// fixed-pitch font scrolled to the follow-up's line with that line selected,
// "&Open with associated program" (the program Windows associates with the
// file, which cannot be told a line) and "&Close" (also Escape). 760 by 520
// at 96 DPI.
//
// A text is shown as the file holds it: UTF-16 and UTF-8 (with or without
// their marks) as they are, any other 8-bit text in Windows-1252, the code
// page Delphi sources are written in; a binary form as its form text.
#pragma once

#include <string>

#include "WinDialog.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

class TSourceWindow : public TWinDialog {
 public:
  // `line` counts from 1. Throws when the file cannot be read.
  TSourceWindow(const std::string& fileName, int line, IUserInterface& ui);

  void Run(HWND owner);

  const std::string& FileName() const { return FFileName; }
  int Line() const { return FLine; }

 protected:
  void Build() override;
  std::string Title() const override;
  void Command(const TWinControl& control, int code) override;
  void Cancel() override;
  void Shown() override;

 private:
  void SelectLine();

  std::string FFileName;
  int FLine;
  IUserInterface& FUser;
  TControlState FPath;
  TEditState FText;
  TControlState FOpen;
  TControlState FClose;
};

// A source file's text as the viewer shows it, in UTF-8 (see TSourceWindow).
// Throws when the file cannot be read.
std::string ReadShownSource(const std::string& fileName);

}  // namespace migwizard
