#include "SourceWindow.h"

#include <algorithm>
#include <filesystem>

#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

constexpr UINT Windows1252 = 1252;
// Lines of the text shown above the selected one.
constexpr int LinesAbove = 5;

// Plain UTF-8 where it decodes without error, else Windows-1252.
std::string TextOfCodePage(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  if (size == 0 ||
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0) > 0)
    return bytes;
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(Windows1252, 0, bytes.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(Windows1252, 0, bytes.data(), size, wide.data(),
                      static_cast<int>(wide.size()));
  return Utf8FromWide(wide);
}

}  // namespace

std::string ReadShownSource(const std::string& fileName) {
  const std::string bytes = DefaultFileSystem().ReadFile(fileName);
  if (IsBinaryForm(bytes))
    return TextOfCodePage(ReadFormFile(bytes, fileName).Text);
  TEncoding encoding;
  std::string text;
  ReadTextFile(bytes, encoding, text, fileName);
  return encoding.Kind == TEncodingKind::Default ? TextOfCodePage(text) : text;
}

TSourceWindow::TSourceWindow(const std::string& fileName, int line, IUserInterface& ui)
    : TWinDialog(760, 520), FFileName(fileName), FLine(std::max(line, 1)), FUser(ui) {
  FPath.Caption = fileName;
  FText.Text = ReadShownSource(fileName);
  FOpen.Caption = "&Open with associated program";
  FClose.Caption = "&Close";
}

void TSourceWindow::Run(HWND owner) {
  Execute(owner);
}

std::string TSourceWindow::Title() const {
  return Utf8FromWide(std::filesystem::path(PathOf(FFileName)).filename().wstring()) + " - line " +
         std::to_string(FLine);
}

void TSourceWindow::Build() {
  using K = TWinControlKind;
  Add("lblPath", K::Label, &FPath, {12, 12, 748, 30});
  Add("mmText", K::Code, &FText, {12, 34, 748, 474});
  Add("btOpen", K::Button, &FOpen, {12, 483, 232, 508});
  Add("btClose", K::Button, &FClose, {673, 483, 748, 508});
  HWND path = Window("lblPath");
  SetWindowLongPtrW(path, GWL_STYLE,
                    GetWindowLongPtrW(path, GWL_STYLE) | SS_PATHELLIPSIS | SS_NOPREFIX);
  HWND text = Window("mmText");
  SetWindowLongPtrW(text, GWL_STYLE, GetWindowLongPtrW(text, GWL_STYLE) | ES_NOHIDESEL);
  ShowStates();
  SetDefault("btClose");
}

// Focusing an edit through the dialog selects all of it: the line is
// selected afterwards.
void TSourceWindow::Shown() {
  Focus("mmText");
  SelectLine();
}

// The line selected, with a few lines above it in view.
void TSourceWindow::SelectLine() {
  HWND text = Window("mmText");
  const int lines = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
  const int line = std::min(FLine, lines) - 1;
  const auto start = SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  if (start < 0)
    return;
  const auto length = SendMessageW(text, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  SendMessageW(text, EM_SETSEL, static_cast<WPARAM>(start), start + length);
  const auto first = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageW(text, EM_LINESCROLL, 0, std::max(0, line - LinesAbove) - first);
}

void TSourceWindow::Command(const TWinControl& control, int code) {
  if (code != BN_CLICKED)
    return;
  if (control.Name == "btOpen")
    FUser.OpenDocument(FFileName);
  else if (control.Name == "btClose")
    Close(IDOK);
}

void TSourceWindow::Cancel() {
  Close(IDCANCEL);
}

}  // namespace migwizard
