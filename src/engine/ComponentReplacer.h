// TComponentReplacer: the rules of one migration direction, fixed once it
// is built: the type map (old component or exception class to new class),
// the anchor unit of the uses-clause rewrite and the units added after it,
// and the form parser class with the direction's rewrite rules. It holds no
// run: a run (Replace.h) reads it, and several runs and threads may read
// one replacer at once. One unit is converted by its rules in
// units/UnitRewriter.h, one form in FormConversion.h.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FollowUps.h"
#include "engine/ReplaceRun.h"
#include "engine/UnitAdditions.h"
#include "forms/FormFile.h"
#include "forms/FormParser.h"
#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"
#include "rtl/StringList.h"
#include "units/MemberUses.h"

namespace migwizard {

// Where a type identifier of unit code stands, for GetTypeReplacement.
struct TTypeUse {
  // The identifier is the type of a declaration: the previous significant
  // token is ":" and the next one is ";" (as in `Database1: TDatabase;`).
  bool IsDeclaredType = false;
  // The unit has its transaction field already: added by the replacement,
  // or declared before the conversion.
  bool TransactionAdded = false;
  // The name the added transaction field gets: one that no member of its
  // class has (the unit rewriting chooses it).
  std::string TransactionName = DefaultTransactionName;
  // The unit's line break, which an added line ends with.
  std::string_view LineBreak = "\r\n";
};

// What a run asks of each file's conversion beyond the replacer's rules.
struct TConversionChoices {
  // Member uses in unit code whose object is of a converted class are
  // renamed as the forms rename the property.
  bool RenamePropertiesInCode = false;
  // Folder listings the run keeps while it converts, so that finding each
  // unit's form without regard to case lists a folder once per run; null:
  // every look-up lists the folder.
  TFolderListings* Listings = nullptr;
};

class TComponentReplacer {
 public:
  // `fileSystem` is borrowed and must outlive the replacer.
  TComponentReplacer(TFormParserClass formParserClass, const std::string& anchorUnit,
                     std::string addUnits, TFileSystem& fileSystem = DefaultFileSystem());
  virtual ~TComponentReplacer();
  TComponentReplacer(const TComponentReplacer&) = delete;
  TComponentReplacer& operator=(const TComponentReplacer&) = delete;

  // Maps an old type to a new one, by the rule of that name ("bde.toml:
  // TQuery -> TVRXQuery"); an old type already present keeps its first
  // mapping.
  void AddTypePair(const std::string& oldType, const std::string& newType,
                   const std::string& rule = std::string());
  // Looks an old type up, ignoring case; true and its new type on a hit.
  bool FindType(std::string_view name, std::string& newType) const;
  // False when no old type's name can stand anywhere in `text`: no two bytes
  // of it in a row are (case folded) the first two letters of one. A comment
  // that names no type is then written back without being read word by word.
  bool MayNameType(std::string_view text) const;
  // Every old type of the map, in sorted order.
  std::vector<std::string> OldTypeNames() const;
  // Which member names the map's rules rename or drop, for the member-use
  // scan of every unit; made from the map when the first unit is converted
  // (the map is complete by then).
  const TMemberCandidates& MemberCandidates() const;
  // The name of the rule that maps an old type (empty when none does).
  std::string TypeRule(const std::string& oldType) const;
  // The text that replaces a type identifier found in unit code: the new
  // type, followed by the Transaction field when the identifier declares a
  // connection field (SetTransactionField).
  void GetTypeReplacement(const std::string& oldType, const std::string& newType, TTypeUse& use,
                          std::string& text) const;
  // A connection declared as a class's field gets a transaction field beside
  // it: the member `Database1: <oldType>;` whose type becomes
  // `connectionType` is followed by `<name>: <transactionType>`, once per
  // unit, where the name is TTypeUse::TransactionName. None unless set.
  void SetTransactionField(std::string oldType, std::string connectionType,
                           std::string transactionType);
  // True when a field of `oldType` (as written), which becomes `newType`,
  // gets a transaction field beside it.
  bool AddsTransactionField(const std::string& oldType, const std::string& newType) const;
  // The class of the added transaction field; empty when none is added.
  const std::string& TransactionType() const { return FTransactionType; }

  // A form parser of the direction's rules. Its value mapping gives a
  // DatabaseName the object that defines that alias in `aliases`
  // (alias=Root.Object; borrowed, read while the parser converts), or none.
  std::unique_ptr<TFormParser> NewFormParser(const TStringList* aliases = nullptr) const;

  // The target classes and a rule file's property rules that the form
  // parsers and the member-use scan consult; none unless set. Shared with
  // the other replacers made under the same rules.
  void SetClassRules(std::shared_ptr<const TFormClassRules> classes);
  const TFormClassRules& ClassRules() const { return *FClassRules; }

  // Units whose uses clauses do not name the anchor unit take the added
  // units after the first of these (any letter case) instead, once.
  void SetFallbackAnchors(const std::vector<std::string>& units);
  // The uses-clause rewrite: the anchor unit and the fallback anchors (upper
  // case), and the text added after the anchor (", A, B").
  const std::string& AnchorUnit() const { return FAnchorUnit; }
  const std::vector<std::string>& FallbackAnchors() const { return FFallbackAnchors; }
  const std::string& AddUnits() const { return FAddUnits; }
  // The scans for what one component family leaves in unit code that the
  // conversion makes, by their follow-up categories (FollowUpCategories.h):
  // those of the families the replacer converts. Null, every such scan,
  // unless set.
  void SetFamilyFollowUps(std::vector<std::string> categories) {
    FFamilyFollowUps = std::move(categories);
  }
  const std::vector<std::string>* FamilyFollowUps() const {
    return FFamilyFollowUps ? &*FFamilyFollowUps : nullptr;
  }

  TFileSystem& FileSystem() const { return FFileSystem; }

 protected:
  // The type map: the old types (sorted, each with the index of its new type).
  // Pairs go in through AddTypePair only, which also fills FTypeFilter.
  std::unique_ptr<TStringList> FOldTypes;
  std::unique_ptr<TStringList> FNewTypes;
  std::vector<std::string> FTypeRules;  // the rule of each entry of FNewTypes
  // For each name length (modulo 32), a bit for each last letter (case
  // folded, modulo 32) that an old type has: a form's header type that
  // misses its bit is no old type, without a search of the map.
  std::array<std::uint32_t, 32> FTypeFilter{};
  // The first two letters of each old type, folded to five bits each
  // (TypeStartIndex); a type of one letter makes every text a candidate.
  std::bitset<1024> FTypeStarts;
  bool FShortType = false;

 private:
  // The rest of the configuration.
  TFormParserClass FFormParserClass;
  std::shared_ptr<const TFormClassRules> FClassRules;
  std::string FAnchorUnit;
  std::string FAddUnits;
  std::vector<std::string> FFallbackAnchors;  // upper case
  std::optional<std::vector<std::string>> FFamilyFollowUps;
  // The Transaction field's rule (SetTransactionField); empty when none.
  std::string FConnectionOldType;
  std::string FConnectionType;
  std::string FTransactionType;
  TFileSystem& FFileSystem;
  // Made when first asked for; a pair added afterwards lets it go.
  mutable std::mutex FCandidatesMutex;
  mutable std::unique_ptr<TMemberCandidates> FMemberCandidates;
};

}  // namespace migwizard
