// The replace job's alias pass: which TDatabase object of which form defines
// each database alias, so that the forms converted after it link their
// datasets to the database of another form. A folder run reads every form
// its units queued. A project run reads the forms of every unit of the
// project, in the project's order, whichever units it converts: those it
// converts give the forms they queued, the others are read for their
// resource directives and left as they are. The sources are read on the
// run's threads and taken in order, so a later definition of an alias
// replaces an earlier one exactly as on one thread.
#include <exception>
#include <string_view>

#include "engine/DatabaseAliases.h"
#include "engine/ReplaceJob.h"
#include "engine/SourceChecks.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/OrderedWork.h"
#include "rtl/StrUtils.h"
#include "units/FormDirectives.h"

namespace migwizard {

namespace {

const char* const TextAliasesNotRead = "Database aliases not read from %s: %s";

}  // namespace

std::vector<TReplaceJob::TAliasSource> TReplaceJob::AliasSources(int unitCount) const {
  std::vector<TAliasSource> sources;
  if (IsFolderMode()) {
    for (int i = unitCount; i < FUnits.Count(); ++i)
      sources.push_back({{FUnits[i]}, std::string()});
    return sources;
  }
  for (const std::string& unit : FRequest.Project.Modules) {
    if (!EndsText(unit, ".PAS"))
      continue;
    const auto converted = FFormsOfUnit.find(unit);
    if (converted != FFormsOfUnit.end())
      sources.push_back({converted->second, std::string()});
    else
      sources.push_back({{}, unit});
  }
  return sources;
}

void TReplaceJob::CollectAliases(const std::vector<TAliasSource>& sources) {
  ProduceInOrder<TAliasWork>(
      static_cast<int>(sources.size()), Threads(),
      [&](int, int k) { return AliasesOfSource(sources[k]); },
      [&](int, TAliasWork& work) { TakeAliases(work); });
}

void TReplaceJob::CollectAliases(const std::string& formFile) {
  TAliasWork work;
  AliasesOf(formFile, work.Aliases);
  TakeAliases(work);
}

// A unit the run does not convert is only read: what keeps it from being
// read is logged and the run goes on without its aliases.
TReplaceJob::TAliasWork TReplaceJob::AliasesOfSource(const TAliasSource& source) const {
  TAliasWork work;
  if (source.UnitNotConverted.empty()) {
    for (const std::string& form : source.Forms)
      AliasesOf(form, work.Aliases);
    return work;
  }
  try {
    for (const std::string& form : FormsOfUnitNotConverted(source.UnitNotConverted))
      AliasesOf(form, work.Aliases);
  } catch (const std::exception& error) {
    work.Problem = FormatText(TextAliasesNotRead, {source.UnitNotConverted, error.what()});
  }
  return work;
}

std::vector<std::string> TReplaceJob::FormsOfUnitNotConverted(const std::string& unit) const {
  const std::string bytes = FFileSystem.ReadFile(unit);
  if (!UnsupportedEncoding(bytes).empty())
    return {};
  TEncoding enc;
  std::string decoded;
  const std::string_view text = ReadTextView(bytes, enc, decoded, unit);
  return FormFilesOfUnit(FFileSystem, text, unit, enc.Kind != TEncodingKind::Default, FListings);
}

// Adds the aliases a form defines to `aliases`, where a later definition of
// an alias replaces an earlier one.
void TReplaceJob::AliasesOf(const std::string& formFile, TAliasList& aliases) const {
  const std::string bytes = FFileSystem.ReadFile(formFile);
  if (!UnsupportedEncoding(bytes).empty())
    return;
  try {
    const TFormFileContent form = AsDamaged([&] {
      TFormFileContent content = ReadFormFile(bytes, formFile);
      CheckNoNul(content.Text, content.Enc, formFile);
      return content;
    });
    CollectDatabaseAliases(form.Text, aliases);
  } catch (const EDamagedFile&) {
    // The form pass meets it again and lists it, or stops the run.
    if (!FOptions.SkipDamaged)
      throw;
  }
}

// A source's aliases join the run's in the order its forms gave them; a
// later definition of an alias replaces an earlier one, as within a form.
void TReplaceJob::TakeAliases(const TAliasWork& work) {
  if (!work.Problem.empty())
    FLog.WriteLine(work.Problem);
  for (int i = 0; i < work.Aliases.Count(); ++i)
    FRun.Aliases.SetValue(work.Aliases.Names(i), work.Aliases.ValueFromIndex(i));
}

}  // namespace migwizard
