// make-corpus: writes a generated Delphi project for the whole-run benchmark:
// N units, each with its form (one in four binary), holding BDE datasets
// among plain controls, about SIZE megabytes in all.
//
// Usage: make-corpus FOLDER MEGABYTES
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-corpus FOLDER MEGABYTES\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::size_t total = static_cast<std::size_t>(std::atol(argv[2])) << 20;
  std::filesystem::create_directories(folder);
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
  return 0;
}
