// TAliasPass: the replace run's alias pass, between its units and its form
// files: which TDatabase object of which form defines each database alias,
// so that the forms converted after it link their datasets to the database
// of another form. A folder run reads every form its units queued. A project
// run reads the forms of every unit of the project, in the project's order,
// whichever units it converts: those it converts give the forms they queued,
// the others are read for their resource directives and left as they are.
// The sources are read on the run's threads and taken in order, so a later
// definition of an alias replaces an earlier one exactly as on one thread.
#pragma once

#include <string>
#include <vector>

#include "engine/DatabaseAliases.h"
#include "engine/LogWriter.h"
#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"

namespace migwizard {

class TAliasPass {
 public:
  // What the pass reads for one unit of a project (or one form of a folder
  // run): the forms it queued, or a unit the run does not convert, whose
  // forms are found by reading it.
  struct TSource {
    std::vector<std::string> Forms;
    std::string UnitNotConverted;
  };

  // The aliases found go to `aliases` (alias=Root.Object); a source that
  // cannot be read is logged. With `skipDamaged` a damaged form is passed
  // over (the form pass lists it), otherwise the pass stops on it. `listings`
  // (may be null) serves the look-ups of form files. Everything is borrowed
  // for the pass's life.
  TAliasPass(TFileSystem& fileSystem, TLogWriter& log, TAliasList& aliases, bool skipDamaged,
             int threads, TFolderListings* listings);

  // Reads the sources on the pass's threads and takes their aliases in order.
  void Collect(const std::vector<TSource>& sources);
  // Records the database aliases that the TDatabase objects of a form define.
  void Collect(const std::string& formFile);

 private:
  // The aliases of one source, or why they could not be read.
  struct TWork {
    TAliasList Aliases;
    std::string Problem;
  };

  TWork AliasesOfSource(const TSource& source) const;
  std::vector<std::string> FormsOfUnitNotConverted(const std::string& unit) const;
  void AliasesOf(const std::string& formFile, TAliasList& aliases) const;
  void Take(const TWork& work);

  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  TAliasList& FAliases;
  const bool FSkipDamaged;
  const int FThreads;
  TFolderListings* FListings;
};

}  // namespace migwizard
