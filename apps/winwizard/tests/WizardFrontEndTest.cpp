// The Windows front end driven as a user drives it: the real dialogs, worked
// through the messages that clicks and keys send them, over a copy of the
// bundled example project with the built wizard library.
#include <gtest/gtest.h>

#include "WinApi.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PreviewWindow.h"
#include "ProgressWindow.h"
#include "ResultsWindow.h"
#include "SaveWarnWindow.h"
#include "SourceWindow.h"
#include "WinControlState.h"
#include "WinDialog.h"
#include "WizardArguments.h"
#include "WizardFrontEnd.h"
#include "WizardWindow.h"
#include "engine/ReplaceOptions.h"
#include "product/RuleFiles.h"
#include "rtl/FileSystem.h"
#include "rtl/WideText.h"
#include "testing/Environment.h"
#include "testing/TempDir.h"

namespace {

using namespace migwizard;
using namespace migwizard::testkit;

// ---- The command line ----

struct TArgumentCase {
  std::vector<std::string> Words;
  TWizardArguments::TAction Action;
  std::string Project;
};

TEST(WizardArguments, ReadsTheProjectOrAnOption) {
  const TArgumentCase cases[] = {
      {{}, TWizardArguments::Run, ""},
      {{"C:\\Apps\\Sales\\Sales.dpr"}, TWizardArguments::Run, "C:\\Apps\\Sales\\Sales.dpr"},
      {{"Donn\xC3\xA9"
        "es\\App.dpr"},
       TWizardArguments::Run,
       "Donn\xC3\xA9"
       "es\\App.dpr"},
      // The Delphi IDE passes an empty $PROJECT when no project is open.
      {{""}, TWizardArguments::Run, ""},
      {{"--help"}, TWizardArguments::Help, ""},
      {{"/?"}, TWizardArguments::Help, ""},
      {{"App.dpr", "--version"}, TWizardArguments::Version, ""},
      {{"--project"}, TWizardArguments::Error, ""},
      {{"A.dpr", "B.dpr"}, TWizardArguments::Error, ""},
      // The installer's PATH feature.
      {{"--add-to-path", "C:\\Users\\Ana\\Programs\\migwizard\\."},
       TWizardArguments::AddToPath,
       "C:\\Users\\Ana\\Programs\\migwizard\\."},
      {{"--remove-from-path", "D:\\mw"}, TWizardArguments::RemoveFromPath, "D:\\mw"},
      {{"--add-to-path"}, TWizardArguments::Error, ""},
      {{"--remove-from-path", "D:\\mw", "App.dpr"}, TWizardArguments::Error, ""},
      // The installer's Tools menu feature.
      {{"--add-to-delphi-tools"}, TWizardArguments::AddToDelphiTools, ""},
      {{"--remove-from-delphi-tools"}, TWizardArguments::RemoveFromDelphiTools, ""},
      {{"--add-to-delphi-tools", "App.dpr"}, TWizardArguments::Error, ""},
      {{"App.dpr", "--remove-from-delphi-tools"}, TWizardArguments::Error, ""},
  };
  for (const TArgumentCase& test : cases) {
    const TWizardArguments arguments = ReadWizardArguments(test.Words);
    EXPECT_EQ(arguments.Action, test.Action) << testing::PrintToString(test.Words);
    EXPECT_EQ(arguments.Project, test.Project) << testing::PrintToString(test.Words);
    EXPECT_EQ(arguments.Problem.empty(), test.Action != TWizardArguments::Error);
  }
}

// ---- The viewer's text ----

TEST(SourceViewer, ShowsATextInTheEncodingItIsWrittenIn) {
  struct TCase {
    std::string Bytes;
    std::string Shown;
  };
  const TCase cases[] = {
      {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},        // Windows-1252
      {"caf\xC3\xA9", "caf\xC3\xA9"},                      // plain UTF-8
      {"\xEF\xBB\xBFx\xC3\xA9", "x\xC3\xA9"},              // UTF-8 with its mark
      {std::string("\xFF\xFEx\0\xE9\0", 6), "x\xC3\xA9"},  // UTF-16 with its mark
      {"", ""},
  };
  TTempDir dir;
  const std::string file = dir / "Unit1.pas";
  for (const TCase& test : cases) {
    WriteFileBytes(PathOf(file), test.Bytes);
    EXPECT_EQ(ReadShownSource(file), test.Shown) << testing::PrintToString(test.Bytes);
  }
  EXPECT_THROW(ReadShownSource(dir / "Missing.pas"), std::exception);
}

// ---- The dialogs ----

// Works a dialog while it shows.
using TScript = std::function<void(TWinDialog& dialog)>;

void Click(TWinDialog& dialog, const char* name) {
  HWND button = dialog.Window(name);
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(IsWindowVisible(button)) << name << " is not showing";
  ASSERT_TRUE(IsWindowEnabled(button)) << name << " is disabled";
  SendMessageW(button, BM_CLICK, 0, 0);
}

// A key as the dialog's loop gets it: to the window with the focus.
void Press(TWinDialog& dialog, WPARAM key) {
  MSG message{};
  message.hwnd = GetFocus() != nullptr ? GetFocus() : dialog.Handle();
  message.message = WM_KEYDOWN;
  message.wParam = key;
  if (!IsDialogMessageW(dialog.Handle(), &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Types into an edit box, as the user's typing changes its text.
void Type(TWinDialog& dialog, const char* name, const std::string& text) {
  SetWindowTextW(dialog.Window(name), std::filesystem::path(PathOf(text)).wstring().c_str());
}

std::string Shown(TWinDialog& dialog, const char* name) {
  return TWinDialog::TextOf(dialog.Window(name));
}

TWizardWindow& Wizard(TWinDialog& dialog) {
  return dynamic_cast<TWizardWindow&>(dialog);
}

// The letters marked with "&" in the captions of the showing controls.
std::vector<char> AccessLetters(const TWinDialog& dialog) {
  std::vector<char> letters;
  for (const TWinControl& control : dialog.Controls()) {
    if (!IsWindowVisible(control.Handle) || control.Kind == TWinControlKind::Text ||
        control.Kind == TWinControlKind::Code)
      continue;
    const std::string caption = TWinDialog::TextOf(control.Handle);
    const std::size_t mark = caption.find('&');
    if (mark != std::string::npos && mark + 1 < caption.size())
      letters.push_back(
          static_cast<char>(std::tolower(static_cast<unsigned char>(caption[mark + 1]))));
  }
  return letters;
}

class TFrontEndRun : public testing::Test {
 protected:
  void SetUp() override {
    SetEnvironment("MIGWIZARD_CONFIG_DIR", (Dir / "config").c_str());
    std::filesystem::copy(PathOf(std::string(MIGWIZARD_SOURCE_DIR) + "/examples/bde-app"),
                          PathOf(App), std::filesystem::copy_options::recursive);
    TWinDialog::SetShownHook([this](TWinDialog& dialog) { RunScript(dialog); });
    FrontEnd.User().SetMessageHook([this](const std::string& text, const std::string&, UINT flags) {
      Messages.push_back(text);
      return (flags & MB_YESNO) != 0 ? IDYES : IDOK;
    });
    FrontEnd.User().SetDocumentOpener(
        [this](const std::string& fileName) { Opened.push_back(fileName); });
  }
  void TearDown() override {
    TWinDialog::SetShownHook(nullptr);
    EXPECT_TRUE(Scripts.empty()) << Scripts.size() << " dialogs did not show";
  }

  void Expect(TScript script) { Scripts.push_back(std::move(script)); }
  // The progress dialog closes by itself when the run ends.
  void RunScript(TWinDialog& dialog) {
    if (dynamic_cast<TProgressWindow*>(&dialog) != nullptr)
      return;
    if (Scripts.empty()) {
      ADD_FAILURE() << "a dialog showed that no test expected: "
                    << TWinDialog::TextOf(dialog.Handle());
      dialog.Close(IDCANCEL);
      return;
    }
    TScript script = std::move(Scripts.front());
    Scripts.pop_front();
    script(dialog);
  }
  int Run() { return FrontEnd.Run(ReadWizardArguments({Project}), MIGWIZARD_PLUGIN_PATH); }

  TTempDir Dir;
  const std::string App = Dir /
                          "Donn\xC3\xA9"
                          "es";
  const std::string Project = PathBelow(App, "OrderDesk.dpr");
  TWizardFrontEnd FrontEnd;
  std::deque<TScript> Scripts;
  std::vector<std::string> Messages;
  std::vector<std::string> Opened;
};

TEST_F(TFrontEndRun, ConvertsTheProjectThroughEveryPageWithEnterAndTheMouse) {
  const std::string original = ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas")));
  std::vector<TWizardPage> pages;
  Expect([&](TWinDialog& dialog) {
    TWizardWindow& wizard = Wizard(dialog);
    EXPECT_EQ(TWinDialog::TextOf(dialog.Handle()), "ZYNTRA Migration Wizard - Step 1 of 5");
    EXPECT_EQ(Shown(dialog, "rbModeReplace"), "&Replace BDE components");
    // Enter presses Next wherever the focus is on the first pages.
    for (int step = 0; step < 2; ++step) {
      pages.push_back(wizard.Form().ActivePage());
      Press(dialog, VK_RETURN);
    }
    pages.push_back(wizard.Form().ActivePage());
    // The units page: the list's check box of the second unit, then Next.
    ASSERT_EQ(wizard.Form().ActivePage(), TWizardPage::Step3ProjSheet);
    EXPECT_EQ(wizard.Form().lbModules.Items.size(), 3u);
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(1);
    SendMessageW(dialog.Window("lbModules"), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_FALSE(wizard.Form().lbModules.Checked[1]) << "the model did not hear the check box";
    item.state = INDEXTOSTATEIMAGEMASK(2);
    SendMessageW(dialog.Window("lbModules"), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
    Click(dialog, "actNext");
    pages.push_back(wizard.Form().ActivePage());
    EXPECT_TRUE(IsWindowVisible(dialog.Window("chMakeBackup")));
    EXPECT_FALSE(IsWindowVisible(dialog.Window("lbModules")));
    Click(dialog, "actNext");
    pages.push_back(wizard.Form().ActivePage());
    EXPECT_NE(Shown(dialog, "lSummary").find("DataMod.pas"), std::string::npos)
        << Shown(dialog, "lSummary");
    EXPECT_FALSE(IsWindowEnabled(dialog.Window("actNext")))
        << static_cast<int>(wizard.Form().ActivePage()) << wizard.Form().actNext.Enabled;
    // Finish is now the default button.
    Press(dialog, VK_RETURN);
  });
  Expect([](TWinDialog& dialog) {
    EXPECT_EQ(Shown(dialog, "lblWarn"), "Current project will be saved. Continue?");
    Click(dialog, "OKBtn");
  });
  Expect([](TWinDialog& dialog) {
    EXPECT_NE(dynamic_cast<TResultsWindow*>(&dialog), nullptr);
    EXPECT_NE(Shown(dialog, "lblFilesChanged").find("Files changed: "), std::string::npos);
    Press(dialog, VK_ESCAPE);
  });
  EXPECT_EQ(Run(), 0);
  const std::vector<TWizardPage> expected = {
      TWizardPage::Step1Sheet, TWizardPage::Step2ReplaceSheet, TWizardPage::Step3ProjSheet,
      TWizardPage::Step4Sheet, TWizardPage::FinalStepSheet};
  EXPECT_EQ(pages, expected);
  EXPECT_NE(ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas"))), original);
  EXPECT_TRUE(std::filesystem::exists(PathOf(PathBelow(App, "RBackup/RExpert.reu"))));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_F(TFrontEndRun, EscapeCancelsAndChangesNothing) {
  const std::string original = ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas")));
  Expect([](TWinDialog& dialog) {
    Press(dialog, VK_RETURN);
    Press(dialog, VK_ESCAPE);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas"))), original);
  EXPECT_FALSE(std::filesystem::exists(PathOf(PathBelow(App, "RBackup"))));
}

TEST_F(TFrontEndRun, EveryPageHasUniqueAltLettersAndShowsOnlyItsOwnControls) {
  Expect([](TWinDialog& dialog) {
    TWizardWindow& wizard = Wizard(dialog);
    std::set<TWizardPage> seen;
    // Replace with a folder reaches every replace page; restore its own.
    auto visit = [&] {
      seen.insert(wizard.Form().ActivePage());
      std::vector<char> letters = AccessLetters(dialog);
      const std::set<char> unique(letters.begin(), letters.end());
      EXPECT_EQ(unique.size(), letters.size())
          << "page " << static_cast<int>(wizard.Form().ActivePage()) << ": "
          << std::string(letters.begin(), letters.end());
      for (const TWinControl& control : dialog.Controls()) {
        if (control.Page >= 0 && IsWindowVisible(control.Handle)) {
          EXPECT_EQ(control.Page, static_cast<int>(wizard.Form().ActivePage())) << control.Name;
        }
      }
    };
    visit();
    Click(dialog, "actNext");
    visit();
    Click(dialog, "rbDestFolder");
    Click(dialog, "actNext");
    visit();
    Click(dialog, "actBack");
    Click(dialog, "rbDestProject");
    Click(dialog, "actNext");
    visit();
    Click(dialog, "actNext");
    visit();
    Click(dialog, "actNext");
    visit();
    while (wizard.Form().ActivePage() != TWizardPage::Step1Sheet)
      Click(dialog, "actBack");
    Click(dialog, "rbModeRestore");
    Click(dialog, "actNext");
    visit();
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(WizardPageCount));
    Click(dialog, "btCancel");
  });
  EXPECT_EQ(Run(), 0);
}

// The text of a line (from 1) of a file with CR LF line ends.
std::string LineOfFile(const std::string& fileName, int line) {
  const std::string text = ReadFileBytes(PathOf(fileName));
  std::size_t start = 0;
  for (int i = 1; i < line && start != std::string::npos; ++i) {
    start = text.find("\r\n", start);
    if (start != std::string::npos)
      start += 2;
  }
  if (start == std::string::npos)
    return std::string();
  return text.substr(start, text.find("\r\n", start) - start);
}

// Enter on a follow-up of a unit opens the unit in the wizard's viewer,
// scrolled to the follow-up's line and with that line selected; the viewer
// opens the file in its associated program on request.
TEST_F(TFrontEndRun, AFollowUpOpensInTheViewerAtItsLine) {
  Expect([](TWinDialog& dialog) {
    while (Wizard(dialog).Form().ActivePage() != TWizardPage::FinalStepSheet)
      Click(dialog, "actNext");
    Click(dialog, "actFinish");
  });
  Expect([](TWinDialog& dialog) { Click(dialog, "OKBtn"); });
  std::string entry;
  Expect([&entry](TWinDialog& dialog) {
    HWND list = dialog.Window("lbFollowUp");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> entries = ListEntries(list, false);
    const auto unit = std::find_if(entries.begin(), entries.end(), [](const std::string& text) {
      return text.find(".pas:") != std::string::npos;
    });
    ASSERT_NE(unit, entries.end()) << "no follow-up of a unit";
    entry = *unit;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(unit - entries.begin()), 0);
    SetFocus(list);
    Press(dialog, VK_RETURN);
    Press(dialog, VK_ESCAPE);
  });
  Expect([this, &entry](TWinDialog& dialog) {
    auto* viewer = dynamic_cast<TSourceWindow*>(&dialog);
    ASSERT_NE(viewer, nullptr);
    // "  DataMod.pas:75: ...": the file as the list shows it (relative to
    // the run's folder) and the line of the entry; the viewer has its full path.
    const std::size_t lineAt = entry.find(".pas:") + 5;
    const std::size_t fileAt = entry.find_first_not_of(' ');
    const std::string listed = entry.substr(fileAt, lineAt - 1 - fileAt);
    EXPECT_TRUE(viewer->FileName().ends_with("\\" + listed)) << viewer->FileName();
    EXPECT_EQ(viewer->Line(), std::stoi(entry.substr(lineAt)));
    HWND text = dialog.Window("mmText");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring shown = WindowText(text);
    ASSERT_LE(end, shown.size());
    EXPECT_EQ(Utf8FromWide(shown.substr(start, end - start)),
              LineOfFile(viewer->FileName(), viewer->Line()));
    const auto first = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 0);
    EXPECT_LE(first, viewer->Line() - 1);
    Click(dialog, "btOpen");
    EXPECT_EQ(Opened, std::vector<std::string>{viewer->FileName()});
    Press(dialog, VK_ESCAPE);
  });
  EXPECT_EQ(Run(), 0);
}

TEST_F(TFrontEndRun, RestoresFromTheUndoFileTyped) {
  const std::string original = ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas")));
  auto finishReplace = [](TWinDialog& dialog) {
    while (Wizard(dialog).Form().ActivePage() != TWizardPage::FinalStepSheet)
      Click(dialog, "actNext");
    Click(dialog, "actFinish");
  };
  Expect(finishReplace);
  Expect([](TWinDialog& dialog) { Click(dialog, "OKBtn"); });
  Expect([](TWinDialog& dialog) { Click(dialog, "btClose"); });
  ASSERT_EQ(Run(), 0);
  ASSERT_NE(ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas"))), original);

  const std::string undoFile = PathBelow(App, "RBackup/RExpert.reu");
  Expect([&undoFile](TWinDialog& dialog) {
    Click(dialog, "rbModeRestore");
    EXPECT_EQ(TWinDialog::TextOf(dialog.Handle()), "ZYNTRA Migration Wizard - Step 1 of 3");
    Click(dialog, "actNext");
    Type(dialog, "edUndoFile", undoFile);
    EXPECT_EQ(Wizard(dialog).Form().edUndoFile.Text, undoFile);
    Click(dialog, "actNext");
    EXPECT_EQ(Wizard(dialog).Form().ActivePage(), TWizardPage::FinalStepSheet);
    Click(dialog, "actFinish");
  });
  Expect([](TWinDialog& dialog) { Click(dialog, "OKBtn"); });
  // A second run of the same program, as the user starts it again.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFileBytes(PathOf(PathBelow(App, "DataMod.pas"))), original);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Files were succefully restored.");
}

// A place relative to the client area of another window.
RECT PlaceIn(HWND window, HWND parent) {
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Moved to a monitor of twice the DPI, the sheet, its buttons, its pages and
// their controls and fonts are twice the size, on the page shown and on the
// pages shown afterwards.
TEST_F(TFrontEndRun, TheWizardIsLaidOutAgainForAMonitorOfAnotherDpi) {
  Expect([](TWinDialog& dialog) {
    TWizardWindow& wizard = Wizard(dialog);
    ASSERT_EQ(dialog.Dpi(), 96);
    const RECT next = PlaceIn(dialog.Window("actNext"), dialog.Handle());
    RECT frame;
    GetWindowRect(dialog.Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                   frame.top + 2 * (frame.bottom - frame.top)};
    SendMessageW(dialog.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(dialog.Dpi(), 192);
    const RECT nextNow = PlaceIn(dialog.Window("actNext"), dialog.Handle());
    EXPECT_EQ(nextNow.right - nextNow.left, 2 * (next.right - next.left));
    EXPECT_EQ(nextNow.top, 2 * next.top);
    for (const TWizardPage page : {TWizardPage::Step1Sheet, TWizardPage::Step2ReplaceSheet}) {
      HWND window = wizard.PageWindow(page);
      RECT area;
      GetClientRect(window, &area);
      EXPECT_EQ(area.right, 2 * 468) << static_cast<int>(page);
      EXPECT_EQ(area.bottom, 2 * 284) << static_cast<int>(page);
      for (const TWinControl& control : dialog.Controls()) {
        if (control.Page != static_cast<int>(page))
          continue;
        const RECT place = PlaceIn(control.Handle, window);
        EXPECT_EQ(place.left, 2 * control.Place.left) << control.Name;
        EXPECT_EQ(place.top, 2 * control.Place.top) << control.Name;
      }
      LOGFONTW font{};
      GetObjectW(
          reinterpret_cast<HFONT>(SendMessageW(
              dialog.Window(page == TWizardPage::Step1Sheet ? "lblStep1" : "lblStep2Replace"),
              WM_GETFONT, 0, 0)),
          sizeof(font), &font);
      EXPECT_EQ(font.lfHeight, -MulDiv(9, 192, 72));
      Click(dialog, "actNext");
    }
    Click(dialog, "btCancel");
  });
  EXPECT_EQ(Run(), 0);
}

// A family of its own, as a user's rule file declares it.
const char* const InHouseFamily = R"(
[family.mydata]
label = "MyData"
anchor = "MyData"
units = ["DBAccess", "VRX", "MemDS"]

[[family.mydata.class]]
old = "TMyConnection"
new = "TVRXConnection"
rename = { DatabaseFile = "Database" }
)";

// The first page offers the families of the rules it is given, the third
// one's radio below the others and inside the page, which grows for it.
TEST_F(TFrontEndRun, AFamilyOfAUsersRuleFileHasItsModeRadioOnTheFirstPage) {
  const std::string ruleFile = Dir / "my-data.toml";
  WriteFileBytes(PathOf(ruleFile), InHouseFamily);
  TRuleSet rules = ShippedRules();
  ASSERT_TRUE(ReadRuleFile(ruleFile, rules).empty());
  std::vector<std::string> labels;
  for (const TFamilyRules& family : rules.Families)
    labels.push_back(family.Label);
  ASSERT_EQ(labels.size(), 3u);
  std::unique_ptr<TWizardForm> form = TWizardForm::Create();
  form->SetReplaceFamilies(labels);
  TReplaceOptions options("BDE/IBX/MyData");
  form->ExpertOptions = &options;
  form->ProductName = "ZYNTRA";
  ASSERT_TRUE(FrontEnd.LoadWizard(MIGWIZARD_PLUGIN_PATH));
  ASSERT_TRUE(FrontEnd.OpenProjectFile(Project));
  Expect([](TWinDialog& dialog) {
    TWizardWindow& wizard = Wizard(dialog);
    EXPECT_EQ(Shown(dialog, "rbModeReplaceMyData"), "Replace &MyData components");
    HWND page = wizard.PageWindow(TWizardPage::Step1Sheet);
    RECT area;
    GetClientRect(page, &area);
    LONG above = 0;
    for (const char* name :
         {"rbModeReplace", "rbModeReplaceIBX", "rbModeReplaceMyData", "rbModeRestore"}) {
      HWND radio = dialog.Window(name);
      ASSERT_NE(radio, nullptr) << name;
      EXPECT_TRUE(IsWindowVisible(radio)) << name;
      RECT place;
      GetWindowRect(radio, &place);
      MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
      EXPECT_GE(place.top, above) << name << " overlaps the control above it";
      EXPECT_LE(place.bottom, area.bottom) << name << " reaches below its page";
      above = place.bottom;
    }
    const std::vector<char> letters = AccessLetters(dialog);
    EXPECT_EQ(std::set<char>(letters.begin(), letters.end()).size(), letters.size());
    Click(dialog, "rbModeReplaceMyData");
    EXPECT_EQ(wizard.Form().GetMode(), 2);
    EXPECT_EQ(TWinDialog::TextOf(dialog.Handle()), "ZYNTRA Migration Wizard - Step 1 of 5");
    Click(dialog, "btCancel");
  });
  EXPECT_EQ(TWizardWindow(*form, FrontEnd.User()).Run(nullptr), TModalResult::mrCancel);
}

TEST_F(TFrontEndRun, AProjectThatCannotBeOpenedIsNamedAndEndsTheRun) {
  const std::string missing = PathBelow(App, "Missing.dpr");
  EXPECT_EQ(FrontEnd.Run(ReadWizardArguments({missing}), MIGWIZARD_PLUGIN_PATH), 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Cannot open the project \"" + missing + "\".");
}

TEST_F(TFrontEndRun, WithoutAProjectItAsksForOneAndEndsQuietlyWhenCancelled) {
  std::vector<std::string> asked;
  FrontEnd.User().SetPickerHook([&asked](const std::string& title, std::string&) {
    asked.push_back(title);
    return false;
  });
  EXPECT_EQ(FrontEnd.Run(ReadWizardArguments({}), MIGWIZARD_PLUGIN_PATH), 0);
  EXPECT_EQ(asked, std::vector<std::string>{"Open Project"});
  EXPECT_TRUE(Messages.empty());
}

TEST_F(TFrontEndRun, AWizardLibraryThatCannotBeLoadedIsNamed) {
  const std::string library = Dir / "nowhere.dll";
  EXPECT_EQ(FrontEnd.Run(ReadWizardArguments({Project}), library), 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("nowhere.dll"), std::string::npos) << Messages[0];
}

}  // namespace
