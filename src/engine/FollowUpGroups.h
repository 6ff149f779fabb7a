// The follow-up list as people read it: items with one cause form one group
// (72 datasets that lost their alias "personnel" are one task with 72
// places), each object is listed once, and every group says what to do.
// The summary, the report's page, the results window and the checklist all
// show the list through these groups.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FollowUps.h"

namespace migwizard {

struct TFollowUpGroup {
  std::string Category;
  // What is to be done: the cause and the remedy ("no connection for alias
  // personnel; set a Connection on each"); for a group of one place, the
  // item's own reason.
  std::string Title;
  std::string Rule;  // the rule behind the items; empty when none
  // The items, in the order found; each names its place (file, line) and,
  // when it is about a form object, the object.
  std::vector<TFollowUp> Places;
};

// The items grouped: by category in the order of the categories, the groups
// of a category in the order their first item was found. Repeated items
// are left out, and so are the other items of an object listed as an
// inherited or inline object (that entry asks to check the whole object).
// Items of no known category are left out.
std::vector<TFollowUpGroup> GroupFollowUps(const TFollowUpList& items);

// The same groups with their places as places in `items`, which must
// outlive them: a large run's list is grouped without a copy of its items.
struct TFollowUpPlaces {
  std::string Category;
  std::string Title;
  std::string Rule;
  std::vector<std::size_t> Places;
  const TFollowUpList* Items = nullptr;

  // The item of place `k`.
  TFollowUp Place(std::size_t k) const { return (*Items)[Places[k]]; }
};
std::vector<TFollowUpPlaces> GroupFollowUpPlaces(const TFollowUpList& items);

// The number of places of all groups (the items the list shows).
std::size_t PlaceCount(const std::vector<TFollowUpGroup>& groups);
std::size_t PlaceCount(const std::vector<TFollowUpPlaces>& groups);

// The groups as lines: a line per category with its count of places, then a
// group of one place as "  file:line: reason (rule: RULE)", a larger one as
// "  title (rule: RULE), N places:" followed by "    file:line: object".
// `shownPath` gives a file as the line shows it.
void ForEachGroupLine(const std::vector<TFollowUpGroup>& groups,
                      const std::function<const std::string&(const std::string&)>& shownPath,
                      const std::function<void(std::string_view)>& take);
void ForEachGroupLine(const std::vector<TFollowUpPlaces>& groups,
                      const std::function<const std::string&(const std::string&)>& shownPath,
                      const std::function<void(std::string_view)>& take);

// The text of a place as a group lists it: "file:line" and ": object" when
// the item names one.
std::string PlaceText(const TFollowUp& item, const std::string& shownFile);
// The heading of a group of several places: "title (rule: RULE), N places".
std::string GroupHeading(const TFollowUpGroup& group);

// A path below the base folder (the project's or the converted folder) as
// relative to it, with forward slashes; any other as it is.
class TShownPaths {
 public:
  explicit TShownPaths(const std::string& base);
  const std::string& Of(const std::string& path);

 private:
  std::filesystem::path FBase;
  std::string FLastPath;
  std::string FLastShown;
};

}  // namespace migwizard
