// migwizard-wizard-tour PROJECT OUTDIR: walks through the Windows front end
// on PROJECT and saves a picture of every dialog it shows into OUTDIR as
// PNG: each wizard page, the preview, the save warning, the progress of the
// run, the results window and the viewer a follow-up opens in, then the
// restore page of a second run, which restores the project, and last the
// first page as a family of a user's own besides the shipped ones makes it. scripts/screenshots
// windows runs it under Wine and Xvfb with the wizard library of the installed MSI.
#include "WinApi.h"

// GDI+ needs the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <commctrl.h>
#include <objidl.h>

#include <gdiplus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgressWindow.h"
#include "WinControlState.h"
#include "WinDialog.h"
#include "WizardArguments.h"
#include "WizardFrontEnd.h"
#include "WizardLibraryPath.h"
#include "WizardWindow.h"
#include "engine/ReplaceOptions.h"
#include "rtl/WideText.h"

namespace {

using namespace migwizard;

std::wstring OutputFolder;
bool Failed = false;

// Lets the dialogs paint for a moment.
void Pump(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  }
}

// The window as the screen shows it, frame and all, saved as PNG.
void Capture(HWND window, const wchar_t* name) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(400);
  RECT frame;
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  SelectObject(memory, old);
  // The PNG encoder of GDI+.
  const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
  Gdiplus::Bitmap picture(bitmap, nullptr);
  const std::wstring path = OutputFolder + L"\\" + name + L".png";
  if (picture.Save(path.c_str(), &png, nullptr) != Gdiplus::Ok) {
    std::fprintf(stderr, "migwizard-wizard-tour: cannot save %ls\n", path.c_str());
    Failed = true;
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

void Click(TWinDialog& dialog, const char* name) {
  SendMessageW(dialog.Window(name), BM_CLICK, 0, 0);
}

using TScript = std::function<void(TWinDialog& dialog)>;
std::deque<TScript> Scripts;

void ReplaceTour(TWinDialog& dialog) {
  auto& wizard = dynamic_cast<TWizardWindow&>(dialog);
  Capture(dialog.Handle(), L"wizard-1-mode");
  Click(dialog, "actNext");
  Capture(dialog.Handle(), L"wizard-2-location");
  Click(dialog, "rbDestFolder");
  Click(dialog, "actNext");
  Capture(dialog.Handle(), L"wizard-3-folder");
  Click(dialog, "actBack");
  Click(dialog, "rbDestProject");
  Click(dialog, "actNext");
  Capture(dialog.Handle(), L"wizard-3-units");
  Click(dialog, "actNext");
  Capture(dialog.Handle(), L"wizard-4-options");
  Click(dialog, "actNext");
  Capture(dialog.Handle(), L"wizard-5-summary");
  if (wizard.Form().btPreview.Visible)
    Click(dialog, "btPreview");
  Click(dialog, "actFinish");
}

std::wstring UndoFile;

void RestoreTour(TWinDialog& dialog) {
  Click(dialog, "rbModeRestore");
  Click(dialog, "actNext");
  if (dynamic_cast<TWizardWindow&>(dialog).Form().edUndoFile.Text.empty())
    SetWindowTextW(dialog.Window("edUndoFile"), UndoFile.c_str());
  Capture(dialog.Handle(), L"wizard-2-restore");
  Click(dialog, "actNext");
  Click(dialog, "actFinish");
}

// The run's progress is pictured while its work is held as its second item
// starts: the dialog is idle then and shows that item. The dialog shows
// before its work starts; it waits here, painting, until the work holds.
HANDLE Held = nullptr;
HANDLE Released = nullptr;
std::atomic<bool> HoldArmed{false};
bool PictureProgress = false;

void HoldAtSecondItem(int index, int) {
  if (index < 1 || !HoldArmed.exchange(false))
    return;
  SetEvent(Held);
  WaitForSingleObject(Released, 60000);
}

void CaptureProgress(TWinDialog& dialog) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (WaitForSingleObject(Held, 0) != WAIT_OBJECT_0 && std::chrono::steady_clock::now() < until)
    Pump(50);
  if (WaitForSingleObject(Held, 0) == WAIT_OBJECT_0) {
    Pump(300);
    Capture(dialog.Handle(), L"progress");
  } else {
    std::fputs("migwizard-wizard-tour: the run's work did not reach its second item\n", stderr);
    Failed = true;
  }
  SetEvent(Released);
}

// The results window, then a follow-up of a unit opened in the viewer.
void ResultsTour(TWinDialog& dialog) {
  Capture(dialog.Handle(), L"results");
  HWND list = dialog.Window("lbFollowUp");
  const std::vector<std::string> entries = ListEntries(list, false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].find(".pas:") == std::string::npos)
      continue;
    SendMessageW(list, LB_SETCURSEL, i, 0);
    SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list));
    break;
  }
  Click(dialog, "btClose");
}

void Shown(TWinDialog& dialog) {
  // The progress dialog closes by itself when its work ends.
  if (dynamic_cast<TProgressWindow*>(&dialog) != nullptr) {
    if (PictureProgress) {
      PictureProgress = false;
      CaptureProgress(dialog);
    }
    return;
  }
  if (Scripts.empty()) {
    dialog.Close(IDCANCEL);
    return;
  }
  TScript script = std::move(Scripts.front());
  Scripts.pop_front();
  script(dialog);
}

// A third family, as a rule file of the user's declares one: a radio more
// on the first page, and every page a row taller.
int FamiliesTour(const std::string& project, const std::string& library) {
  TWizardFrontEnd frontEnd;
  if (!frontEnd.LoadWizard(library) || !frontEnd.OpenProjectFile(project))
    return 1;
  std::unique_ptr<TWizardForm> form = TWizardForm::Create();
  TReplaceOptions options("BDE/IBX/MyData");
  form->ExpertOptions = &options;
  form->ProductName = "ZYNTRA";
  form->SetDescription(options.SourceName, form->ProductName);
  form->SetReplaceFamilies({"BDE", "IBX", "MyData"});
  Scripts.push_back([](TWinDialog& dialog) {
    Click(dialog, "rbModeReplaceMyData");
    Capture(dialog.Handle(), L"wizard-1-families");
    Click(dialog, "btCancel");
  });
  TWizardWindow(*form, frontEnd.User()).Run(nullptr);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("Usage: migwizard-wizard-tour PROJECT OUTDIR\n", stderr);
    return 2;
  }
  OutputFolder = argv[2];
  Gdiplus::GdiplusStartupInput startup;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &startup, nullptr);
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  Scripts = {
      ReplaceTour,
      [](TWinDialog& dialog) {
        Capture(dialog.Handle(), L"preview");
        Click(dialog, "btClose");
      },
      [](TWinDialog& dialog) {
        Capture(dialog.Handle(), L"save-warning");
        HoldArmed = true;
        PictureProgress = true;
        Click(dialog, "OKBtn");
      },
      ResultsTour,
      [](TWinDialog& dialog) {
        Capture(dialog.Handle(), L"source-viewer");
        Click(dialog, "btClose");
      },
      RestoreTour,
      [](TWinDialog& dialog) { Click(dialog, "OKBtn"); },
  };
  TWinDialog::SetShownHook(Shown);
  Held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  TProgressWindow::SetItemHook(HoldAtSecondItem);
  const std::string project = Utf8FromWide(argv[1]);
  const std::wstring projectPath = argv[1];
  UndoFile = projectPath.substr(0, projectPath.find_last_of(L'\\')) + L"\\RBackup\\RExpert.reu";
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  const std::string library =
      FindWizardLibrary(Utf8FromWide(self.substr(0, self.find_last_of(L'\\'))));
  int status = 0;
  for (int run = 0; run < 2 && status == 0; ++run) {
    TWizardFrontEnd frontEnd;
    frontEnd.User().SetMessageHook([](const std::string& text, const std::string&, UINT flags) {
      std::fprintf(stderr, "migwizard-wizard-tour: message: %s\n", text.c_str());
      return (flags & MB_YESNO) != 0 ? IDYES : IDOK;
    });
    status = frontEnd.Run(ReadWizardArguments({project}), library);
  }
  if (status == 0)
    status = FamiliesTour(project, library);
  TProgressWindow::SetItemHook(nullptr);
  CloseHandle(Held);
  CloseHandle(Released);
  Gdiplus::GdiplusShutdown(token);
  if (!Scripts.empty()) {
    std::fprintf(stderr, "migwizard-wizard-tour: %zu dialogs did not show\n", Scripts.size());
    return 1;
  }
  return Failed ? 1 : status;
}
