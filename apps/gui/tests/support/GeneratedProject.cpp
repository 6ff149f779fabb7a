#include "GeneratedProject.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "forms/FormFile.h"

namespace migwizard::testkit {

namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

std::string UnitText(const std::string& id) {
  return "unit Unit" + id +
         ";\r\n\r\ninterface\r\n\r\nuses\r\n  Classes, Forms, DB, DBTables;\r\n\r\n" +
         "type\r\n  TForm" + id + " = class(TForm)\r\n    Query1: TQuery;\r\n  end;\r\n\r\n" +
         "var\r\n  Form" + id + ": TForm" + id +
         ";\r\n\r\nimplementation\r\n\r\n{$R *.dfm}\r\n\r\nend.\r\n";
}

std::string FormText(const std::string& id) {
  return "object Form" + id + ": TForm" + id + "\r\n  Caption = 'Form " + id +
         "'\r\n  object Query1: TQuery\r\n    DatabaseName = 'Shop'\r\n  end\r\nend\r\n";
}

}  // namespace

std::filesystem::path WriteGeneratedProject(const std::filesystem::path& folder, int units) {
  std::filesystem::create_directories(folder);
  std::string project = "program Generated;\r\n\r\nuses\r\n  Forms";
  for (int n = 0; n < units; ++n) {
    const std::string id = std::to_string(n);
    project += ",\r\n  Unit" + id + " in 'Unit" + id + ".pas' {Form" + id + "}";
    WriteBytes(folder / ("Unit" + id + ".pas"), UnitText(id));
    const std::string form = FormText(id);
    const bool binary = n % 4 == 3;
    WriteBytes(
        folder / ("Unit" + id + ".dfm"),
        binary ? BuildFormFileBytes(form, TEncoding::Default(), true, {"TFORM" + id, 0}) : form);
  }
  project +=
      ";\r\n\r\n{$R *.res}\r\n\r\nbegin\r\n  Application.Initialize;\r\n  "
      "Application.Run;\r\nend.\r\n";
  const std::filesystem::path projectFile = folder / "Generated.dpr";
  WriteBytes(projectFile, project);
  return projectFile;
}

}  // namespace migwizard::testkit
