#include "engine/AliasPass.h"

#include <exception>
#include <string_view>

#include "engine/ReplaceErrors.h"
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

TAliasPass::TAliasPass(TFileSystem& fileSystem, TLogWriter& log, TAliasList& aliases,
                       bool skipDamaged, int threads, TFolderListings* listings)
    : FFileSystem(fileSystem),
      FLog(log),
      FAliases(aliases),
      FSkipDamaged(skipDamaged),
      FThreads(threads),
      FListings(listings) {}

void TAliasPass::Collect(const std::vector<TSource>& sources) {
  ProduceInOrder<TWork>(
      static_cast<int>(sources.size()), FThreads,
      [&](int, int k) { return AliasesOfSource(sources[k]); },
      [&](int, TWork& work) { Take(work); });
}

void TAliasPass::Collect(const std::string& formFile) {
  TWork work;
  AliasesOf(formFile, work.Aliases);
  Take(work);
}

// A unit the run does not convert is only read: what keeps it from being
// read is logged and the run goes on without its aliases.
TAliasPass::TWork TAliasPass::AliasesOfSource(const TSource& source) const {
  TWork work;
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

std::vector<std::string> TAliasPass::FormsOfUnitNotConverted(const std::string& unit) const {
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
void TAliasPass::AliasesOf(const std::string& formFile, TAliasList& aliases) const {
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
    if (!FSkipDamaged)
      throw;
  }
}

// A source's aliases join the run's in the order its forms gave them; a
// later definition of an alias replaces an earlier one, as within a form.
void TAliasPass::Take(const TWork& work) {
  if (!work.Problem.empty())
    FLog.WriteLine(work.Problem);
  for (int i = 0; i < work.Aliases.Count(); ++i)
    FAliases.SetValue(work.Aliases.Names(i), work.Aliases.ValueFromIndex(i));
}

}  // namespace migwizard
