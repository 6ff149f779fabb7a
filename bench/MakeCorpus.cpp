// make-corpus: writes a generated Delphi project for the whole-run benchmark:
// N units, each with its form (one in four binary), holding BDE datasets
// among plain controls, about SIZE megabytes in all. With --one-form, one
// unit and one binary form of about SIZE megabytes, for the peak memory of a
// large form.
//
// Usage: make-corpus [--one-form] FOLDER MEGABYTES
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "FormCorpus.h"
#include "forms/FormFile.h"

namespace {

using namespace migwizard;

constexpr std::size_t FormSize = 200 << 10;

std::string UnitText(int n) {
  const std::string id = std::to_string(n);
  return "unit Unit" + id + ";\r\n\r\ninterface\r\n\r\nuses\r\n" +
         "  Windows, SysUtils, Classes, Forms, DB, DBTables, Grids, DBGrids;\r\n\r\n" +
         "type\r\n  TfrmMain = class(TForm)\r\n    Database1: TDatabase;\r\n" +
         "    Query0: TQuery;\r\n    Table1: TTable;\r\n" +
         "    procedure FormCreate(Sender: TObject);\r\n  end;\r\n\r\n" + "var\r\n  frmMain" + id +
         ": TfrmMain;\r\n\r\nimplementation\r\n\r\n{$R *.dfm}\r\n\r\n" +
         "procedure TfrmMain.FormCreate(Sender: TObject);\r\nbegin\r\n  try\r\n" +
         "    Query0.Open; { a TQuery on the main database }\r\n" +
         "  except\r\n    on E: EDBEngineError do\r\n      ShowMessage(E.Message);\r\n" +
         "  end;\r\nend;\r\n\r\nend.\r\n";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

// One unit with one binary form of about `total` bytes.
void WriteOneLargeForm(const std::filesystem::path& folder, std::size_t total) {
  // The binary stream takes about nine sixteenths of the room of the text.
  const std::string form = bench::GenerateFormText(total / 9 * 16, 9);
  const std::string binary = BuildFormFileBytes(form, TEncoding::Default(), true, {"TFRMMAIN", 0});
  WriteFile(folder / "Unit0.pas", UnitText(0));
  WriteFile(folder / "Unit0.dfm", binary);
  std::cout << binary.size() << " bytes of binary form in " << folder << "\n";
}

void WriteProject(const std::filesystem::path& folder, std::size_t total) {
  const std::string form = bench::GenerateFormText(FormSize, 9);
  const std::string binary = BuildFormFileBytes(form, TEncoding::Default(), true, {"TFRMMAIN", 0});
  std::size_t written = 0;
  for (int n = 0; written < total; ++n) {
    const std::string unit = UnitText(n);
    const std::string& formBytes = (n % 4 == 3) ? binary : form;
    WriteFile(folder / ("Unit" + std::to_string(n) + ".pas"), unit);
    WriteFile(folder / ("Unit" + std::to_string(n) + ".dfm"), formBytes);
    written += unit.size() + formBytes.size();
  }
  std::cout << written << " bytes in " << folder << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const bool oneForm = argc == 4 && std::string(argv[1]) == "--one-form";
  if (argc != 3 && !oneForm) {
    std::cerr << "usage: make-corpus [--one-form] FOLDER MEGABYTES\n";
    return 2;
  }
  const std::filesystem::path folder = argv[argc - 2];
  const std::size_t total = static_cast<std::size_t>(std::atol(argv[argc - 1])) << 20;
  std::filesystem::create_directories(folder);
  if (oneForm)
    WriteOneLargeForm(folder, total);
  else
    WriteProject(folder, total);
  return 0;
}
