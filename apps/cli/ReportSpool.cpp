#include "ReportSpool.h"

namespace migwizard::cli {

namespace {

// The lists' elements lie two levels deep: the document, then the list.
constexpr unsigned ListDepth = 1;

const char* ActionName(TPropertyAction action) {
  switch (action) {
    case TPropertyAction::Kept:
      return "kept";
    case TPropertyAction::Renamed:
      return "renamed";
    case TPropertyAction::Moved:
      return "moved";
    case TPropertyAction::Dropped:
      return "dropped";
    case TPropertyAction::Added:
      break;
  }
  return "added";
}

// Each element is written member by member, in the order of the keys (the
// order nlohmann's json object gave them when the report was made whole).

void WriteProperties(TJsonList list, const std::vector<TPropertyChange>& changes) {
  for (const TPropertyChange& change : changes) {
    TJsonObject property = list.AddObject();
    property.Text("action", ActionName(change.Action))
        .Number("line", change.Line)
        .TextOrNull("name", change.Name)
        .TextOrNull("newName", change.NewName)
        .TextOrNull("newValue", change.NewValue)
        .TextOrNull("rule", change.Rule)
        .Text("value", change.Value)
        .Close();
  }
  list.Close();
}

void WriteConverted(TJsonListPart& part, const TConvertedObject& object) {
  TJsonObject converted = part.AddObject();
  converted.Text("file", object.File)
      .Number("line", object.Line)
      .Text("name", object.Name)
      .Text("newType", object.NewType)
      .Text("oldType", object.OldType);
  WriteProperties(converted.List("properties"), object.Properties);
  converted.TextOrNull("rule", object.Rule).Close();
}

void WriteAddedUnits(TJsonListPart& part, const TUnitAdditions& unit) {
  for (const TUsesAddition& uses : unit.Uses) {
    TJsonObject added = part.AddObject();
    added.Text("file", unit.File).Number("line", uses.Line);
    TJsonList names = added.List("units");
    for (const std::string& name : uses.Units)
      names.Add(name);
    names.Close();
    added.Close();
  }
}

}  // namespace

TReportSpool::TReportSpool()
    : FAddedUnits("the report's units added"),
      FConverted("the report's objects converted"),
      FStream(FOutput) {}

// Each entry is a part of its own file's; the entries of one file come one
// after another and make one part.
void TReportSpool::Add(const std::vector<TConvertedObject>& converted,
                       const std::vector<TUnitAdditions>& additions) {
  for (const TUnitAdditions& unit : additions)
    WritePart(FAddedUnits, unit.File,
              [&unit](TJsonListPart& part) { WriteAddedUnits(part, unit); });
  for (const TConvertedObject& object : converted)
    WritePart(FConverted, object.File,
              [&object](TJsonListPart& part) { WriteConverted(part, object); });
}

template <typename TWrite>
void TReportSpool::WritePart(TPartSpool& spool, const std::string& file, TWrite write) {
  FOutput.Spool = &spool;
  TJsonListPart part(FStream, ListDepth);
  write(part);
  FStream.Flush();
  spool.EndPart(file);
}

void TReportSpool::LeaveOut(const std::string& file) {
  FAddedUnits.LeaveOut(file);
  FConverted.LeaveOut(file);
}

void TReportSpool::CopyAddedUnits(TJsonList& list) const {
  FAddedUnits.CopyTo([&list](std::string_view piece) { list.AddParts(piece); });
}

void TReportSpool::CopyConverted(TJsonList& list) const {
  FConverted.CopyTo([&list](std::string_view piece) { list.AddParts(piece); });
}

}  // namespace migwizard::cli
