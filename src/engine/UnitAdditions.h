// What the rewriting of one unit added to it: the units after the anchor of
// each uses clause, and a transaction field in a class's member list. The
// report lists the units; the follow-ups check that the form of a unit that
// got the field holds a component for it.
#pragma once

#include <string>
#include <vector>

namespace migwizard {

// The name of the transaction field added beside a connection field, when
// its class has no member of that name.
inline constexpr const char* DefaultTransactionName = "Transaction";

// The units added to one uses clause, at the line of the unit they follow.
struct TUsesAddition {
  int Line = 0;
  std::vector<std::string> Units;
};

struct TUnitAdditions {
  std::string File;  // the unit
  std::vector<TUsesAddition> Uses;
  // The added field's line in the converted unit; 0 when none was added.
  int TransactionLine = 0;
  // The form files the unit's resource directives name, as the job queued them.
  std::vector<std::string> Forms;
  // The added field's name ("Transaction", or "Transaction1", ... where the
  // class has a member of that name); the form's component must have it.
  std::string TransactionName = DefaultTransactionName;
};

}  // namespace migwizard
