// The categories of the follow-up list, named once: the scans that raise
// items and the list that groups them share these names.
#pragma once

#include <string_view>

namespace migwizard {

inline constexpr const char* CategorySession = "BDE session";
inline constexpr const char* CategoryBdeClass = "BDE class in code";
inline constexpr const char* CategoryApiCall = "BDE API call";
inline constexpr const char* CategoryConnection = "Connection property set in code";
inline constexpr const char* CategoryTableType = "Table type";
inline constexpr const char* CategoryBatchMove = "Batch move";
inline constexpr const char* CategoryErrorHandler = "Database error handler";
inline constexpr const char* CategoryIbxUnit = "InterBase unit left in uses";
inline constexpr const char* CategoryOtherFamily = "Components not converted";
inline constexpr const char* CategoryDropped = "Property dropped";
inline constexpr const char* CategoryMemberUse = "Property used in code";
inline constexpr const char* CategoryParameter = "Connection parameter dropped";
inline constexpr const char* CategoryNoConnection = "Dataset without a connection";
inline constexpr const char* CategoryTransaction = "Transaction field without a component";
inline constexpr const char* CategoryNotConverted = "Object not converted";
inline constexpr const char* CategoryCheckByHand = "Inherited or inline object";
inline constexpr const char* CategoryDamaged = "Damaged form text";
inline constexpr const char* CategoryMissingForm = "Form file not found";

// The categories whose scans look in unit code for what one component
// family leaves behind (a BDE session, an InterBase unit); a family's rules
// name those that apply to it, and a run scans for the categories of the
// families it converts. Every other scan looks at every unit.
inline constexpr const char* FamilyFollowUpCategories[] = {
    CategorySession,   CategoryBdeClass,     CategoryApiCall, CategoryTableType,
    CategoryBatchMove, CategoryErrorHandler, CategoryIbxUnit,
};

inline bool IsFamilyFollowUp(std::string_view category) {
  for (std::string_view known : FamilyFollowUpCategories) {
    if (known == category)
      return true;
  }
  return false;
}

}  // namespace migwizard
