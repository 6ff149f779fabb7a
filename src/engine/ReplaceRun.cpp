#include "engine/ReplaceRun.h"

#include <iterator>

#include "engine/FollowUps.h"

namespace migwizard {

namespace {

template <typename T>
void Append(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// The details go to the observer; the run keeps what its follow-ups read at
// its end, without the properties.
void TReplaceRun::HandOverDetails(TFileOutcome& outcome) {
  FDetails->FileDetails(outcome.Converted, outcome.UnitAdditions);
  KeepTransactionFieldInputs(outcome.Converted, outcome.UnitAdditions);
  ForgetPropertyChanges(outcome.Converted);
}

void TReplaceRun::Take(TFileOutcome& outcome) {
  for (const std::string& line : outcome.LogLines)
    Log.WriteLine(line);
  if (outcome.Changed)
    ++ChangeCount;
  ConvertedObjects += outcome.ConvertedObjects;
  if (FDetails != nullptr)
    HandOverDetails(outcome);
  Append(NotConverted, outcome.NotConverted);
  Converted.Add(outcome.Converted);
  Append(Skipped, outcome.Skipped);
  Append(UnitAdditions, outcome.UnitAdditions);
  Append(CodeRenames, outcome.CodeRenames);
  FollowUps.Add(outcome.FollowUps);
  Append(OtherFamilies, outcome.OtherFamilies);
  for (const std::string& file : outcome.FormFiles)
    Units.Add(file);
}

}  // namespace migwizard
