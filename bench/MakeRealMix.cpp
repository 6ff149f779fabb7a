// make-real-mix: writes a generated tree that mimics the code a user
// converts: several applications, each a project with nested folders of
// units, most of them with no database code at all, forms of plain controls
// with datasets among them (mostly small text forms, a few large ones, one in
// eight binary), BDE and InterBase Express, CRLF and LF line breaks, 8-bit
// (Windows-1252) and UTF-8 text. With --many N, N small unit+form pairs in
// projects of eight pairs each, for the scaling of a run with the number of
// files.
//
// Usage: make-real-mix FOLDER MEGABYTES
//        make-real-mix --many PAIRS FOLDER
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "FormCorpus.h"
#include "forms/FormFile.h"

namespace {

using namespace migwizard;
namespace fs = std::filesystem;

// The families a unit of the mix may use, with the types and the unit
// naming them in a uses clause.
struct TFamily {
  const char* Units;
  const char* Connection;
  const char* Query;
  const char* Table;
};

const TFamily NoDatabase{"", "", "", ""};
const TFamily Bde{"DB, DBTables", "TDatabase", "TQuery", "TTable"};
const TFamily Ibx{"DB, IBDatabase, IBCustomDataSet, IBQuery, IBTable", "TIBDatabase", "TIBQuery",
                  "TIBTable"};

// How one file of the mix is written.
struct TFileStyle {
  bool Crlf = true;
  bool Utf8 = false;
};

class TMixWriter {
 public:
  explicit TMixWriter(unsigned seed) : FRandom(seed) {}

  std::size_t WriteApplication(const fs::path& folder, int app, std::size_t budget);
  std::size_t WriteSmallProject(const fs::path& folder, int project, int pairs);

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  const TFamily& PickFamily();
  TFileStyle PickStyle();
  std::size_t WriteUnitWithForm(const fs::path& folder, const std::string& name,
                                const TFamily& family, std::size_t unitSize, bool withForm);
  std::string FormFor(const std::string& name, const TFamily& family, const TFileStyle& style);

  std::mt19937 FRandom;
};

// An accented word as the file's encoding spells it: "é" is one byte in
// Windows-1252 and two in UTF-8.
std::string Accented(const TFileStyle& style) {
  return style.Utf8 ? "Donn\xC3\xA9"
                      "es"
                    : "Donn\xE9"
                      "es";
}

std::string WithLineBreaks(const std::string& lfText, const TFileStyle& style) {
  if (!style.Crlf)
    return lfText;
  std::string text;
  text.reserve(lfText.size() + lfText.size() / 24);
  for (char c : lfText) {
    if (c == '\n')
      text += '\r';
    text += c;
  }
  return text;
}

std::string Procedure(const std::string& form, int n, const TFamily& family,
                      const TFileStyle& style) {
  const std::string id = std::to_string(n);
  std::string text = "procedure " + form + ".Button" + id +
                     "Click(Sender: TObject);\nvar\n  i, Total: Integer;\n  s: string;\nbegin\n" +
                     "  { " + Accented(style) + ": walk the list and sum what it shows }\n" +
                     "  Total := 0;\n  for i := 0 to ListBox1.Items.Count - 1 do\n  begin\n" +
                     "    s := Format('%d: %s', [i, ListBox1.Items[i]]);\n" + "    if Pos('" +
                     Accented(style) + "', s) > 0 then\n" +
                     "      Memo1.Lines.Add(s)\n    else\n      Inc(Total, Length(s));\n" +
                     "  end;\n  Caption := IntToStr(Total) + ' / " + id + "';\n";
  if (family.Query[0] != '\0')
    text += "  Query1.Close;\n  Query1.ParamByName('ID').AsInteger := Total;\n  Query1.Open;\n";
  return text + "end;\n\n";
}

std::string UnitCode(const std::string& name, const TFamily& family, std::size_t size,
                     bool withForm, const TFileStyle& style) {
  const std::string form = "T" + name + "Form";
  std::string uses = "Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, StdCtrls";
  if (family.Units[0] != '\0')
    uses += std::string(", ") + family.Units;
  std::string text = "unit " + name + ";\n\n{ " + name + ": " + Accented(style) +
                     " entry and lists }\n\ninterface\n\nuses\n  " + uses + ";\n\ntype\n  " + form +
                     " = class(TForm)\n    ListBox1: TListBox;\n    Memo1: TMemo;\n";
  if (family.Query[0] != '\0') {
    text += std::string("    Database1: ") + family.Connection + ";\n    Query1: " + family.Query +
            ";\n    Table1: " + family.Table + ";\n";
  }
  int procedures = 0;
  std::string bodies;
  while (text.size() + bodies.size() < size || procedures == 0)
    bodies += Procedure(form, procedures++, family, style);
  for (int n = 0; n < procedures; ++n)
    text += "    procedure Button" + std::to_string(n) + "Click(Sender: TObject);\n";
  text += "  end;\n\nvar\n  " + name + "Form: " + form + ";\n\nimplementation\n\n";
  if (withForm)
    text += "{$R *.dfm}\n\n";
  return text + bodies + "end.\n";
}

// A form's datasets renamed to the family's classes.
std::string FamilyForm(std::string text, const TFamily& family) {
  if (&family == &Bde)
    return text;
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{": TQuery\r\n", ": TIBQuery\r\n"},
        {": TTable\r\n", ": TIBTable\r\n"}}) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

std::string TMixWriter::FormFor(const std::string& name, const TFamily& family,
                                const TFileStyle& style) {
  // Mostly small forms, some of middle size, a few large ones.
  const int roll = Pick(1, 100);
  const std::size_t size = roll <= 80   ? Pick(3, 30) << 10
                           : roll <= 98 ? Pick(40, 200) << 10
                                        : Pick(1, 3) << 20;
  const int controlsPerObject = &family == &NoDatabase ? 1 << 20 : Pick(4, 12);
  std::string text = FamilyForm(bench::GenerateFormText(size, controlsPerObject), family);
  const std::string header = "object frmMain: TfrmMain";
  text.replace(0, header.size(), "object " + name + "Form: T" + name + "Form");
  if (Chance(12))
    return BuildFormFileBytes(text, TEncoding::Default(), true, {"T" + name + "FORM", 0});
  if (!style.Crlf) {
    std::string lf;
    lf.reserve(text.size());
    for (char c : text)
      if (c != '\r')
        lf += c;
    return lf;
  }
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

const TFamily& TMixWriter::PickFamily() {
  const int roll = Pick(1, 100);
  return roll <= 70 ? NoDatabase : roll <= 88 ? Bde : Ibx;
}

TFileStyle TMixWriter::PickStyle() {
  TFileStyle style;
  style.Crlf = Chance(75);
  style.Utf8 = Chance(15);
  return style;
}

std::size_t TMixWriter::WriteUnitWithForm(const fs::path& folder, const std::string& name,
                                          const TFamily& family, std::size_t unitSize,
                                          bool withForm) {
  const TFileStyle style = PickStyle();
  std::string unit = WithLineBreaks(UnitCode(name, family, unitSize, withForm, style), style);
  if (style.Utf8)
    unit.insert(0, "\xEF\xBB\xBF");
  WriteFile(folder / (name + ".pas"), unit);
  std::size_t written = unit.size();
  if (withForm) {
    const std::string form = FormFor(name, family, style);
    WriteFile(folder / (name + ".dfm"), form);
    written += form.size();
  }
  return written;
}

// One application: a project file and units in a few nested folders, until
// `budget` bytes are written.
std::size_t TMixWriter::WriteApplication(const fs::path& folder, int app, std::size_t budget) {
  const std::vector<std::string> subfolders{"", "Forms", "Data", "Reports", "Common/Utils"};
  for (const std::string& sub : subfolders)
    fs::create_directories(folder / sub);
  std::string project = "program App" + std::to_string(app) + ";\n\nuses\n  Forms";
  std::size_t written = 0;
  for (int n = 0; written < budget; ++n) {
    const std::string sub = subfolders[static_cast<std::size_t>(Pick(0, 4))];
    const std::string name = "U" + std::to_string(app) + "_" + std::to_string(n);
    const bool withForm = Chance(60);
    written += WriteUnitWithForm(folder / sub, name, PickFamily(),
                                 static_cast<std::size_t>(Pick(2, 60)) << 10, withForm);
    project += ",\n  " + name + " in '" + (sub.empty() ? "" : sub + "/") + name + ".pas'";
  }
  project += ";\n\n{$R *.res}\n\nbegin\n  Application.Initialize;\n  Application.Run;\nend.\n";
  WriteFile(folder / ("App" + std::to_string(app) + ".dpr"), WithLineBreaks(project, {}));
  return written + project.size();
}

// One small project of `pairs` small units, each with its form.
std::size_t TMixWriter::WriteSmallProject(const fs::path& folder, int project, int pairs) {
  fs::create_directories(folder);
  std::string dpr = "program P" + std::to_string(project) + ";\n\nuses\n  Forms";
  std::size_t written = 0;
  for (int n = 0; n < pairs; ++n) {
    const std::string name = "P" + std::to_string(project) + "U" + std::to_string(n);
    written += WriteUnitWithForm(folder, name, n % 2 ? Bde : NoDatabase, 2 << 10, true);
    dpr += ",\n  " + name + " in '" + name + ".pas'";
  }
  dpr += ";\n\nbegin\n  Application.Run;\nend.\n";
  WriteFile(folder / ("P" + std::to_string(project) + ".dpr"), WithLineBreaks(dpr, {}));
  return written + dpr.size();
}

int Usage() {
  std::cerr << "usage: make-real-mix FOLDER MEGABYTES\n       make-real-mix --many PAIRS FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "--many"))
    return Usage();
  TMixWriter writer(20261214);
  std::size_t written = 0;
  if (argc == 4) {
    const int pairs = std::atoi(argv[2]);
    const fs::path folder = argv[3];
    constexpr int PairsPerProject = 8;
    for (int project = 0; project * PairsPerProject < pairs; ++project) {
      written += writer.WriteSmallProject(
          folder / ("p" + std::to_string(project / 100)) / ("proj" + std::to_string(project)),
          project, std::min(PairsPerProject, pairs - project * 8));
    }
  } else {
    const fs::path folder = argv[1];
    const std::size_t total = static_cast<std::size_t>(std::atol(argv[2])) << 20;
    // Applications of 4 to 24 MB each, as the public ones run.
    for (int app = 0; written < total; ++app) {
      const std::size_t budget =
          std::min<std::size_t>(total - written, static_cast<std::size_t>(4 + app * 7 % 21) << 20);
      written += writer.WriteApplication(folder / ("app" + std::to_string(app)), app, budget);
    }
  }
  std::cout << written << " bytes\n";
  return 0;
}
