// TReportSpool: the JSON report's lists that grow with the run, the objects
// converted (with what became of each property) and the units added to
// uses clauses, serialised as each file's details come and kept in
// temporary files (PartSpool.h) until the document copies them in at its
// end. A large run holds no record of them but the place of each file's
// part, and the document is the same as one made from the run's result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "report/JsonStream.h"
#include "report/PartSpool.h"

namespace migwizard::cli {

class TReportSpool {
 public:
  // Throws EInOutError when no temporary file can be made.
  TReportSpool();

  // One file's details, in the order the run takes its files.
  void Add(const std::vector<TConvertedObject>& converted,
           const std::vector<TUnitAdditions>& additions);
  // The run left `file` as it was after all: its entries are not copied.
  void LeaveOut(const std::string& file);

  // The entries kept, as the elements of the document's lists "addedUnits"
  // and "converted".
  void CopyAddedUnits(TJsonList& list) const;
  void CopyConverted(TJsonList& list) const;

 private:
  // The serialised entries, into the spool of the list they belong to.
  class TSpoolOutput : public TJsonOutput {
   public:
    void Write(std::string_view bytes) override { Spool->Write(bytes); }
    TPartSpool* Spool = nullptr;
  };

  // Writes `file`'s entries (`write`) as a part of `spool`.
  template <typename TWrite>
  void WritePart(TPartSpool& spool, const std::string& file, TWrite write);

  TPartSpool FAddedUnits;
  TPartSpool FConverted;
  TSpoolOutput FOutput;
  TJsonStream FStream;
};

}  // namespace migwizard::cli
