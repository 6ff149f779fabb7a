/*
 * Groups follow-up items into tasks keyed by category, cause and rule, and renders the groups as
 * indented text lines. GroupFollowUpPlaces walks the items in GroupedFollowUpOrder, skips those
 * TRepeats marks, and stores indexes together with a pointer to the list, so the list must outlive
 * those groups. GroupFollowUps turns the indexes into copied items. The line writers share one
 * template across both group kinds, with ItemOf overloads hiding whether a place is an item or an
 * index. TShownPaths shows paths relative to a base folder and caches the last one.
 */
#include "engine/FollowUpGroups.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

#include "engine/FollowUpCategories.h"
#include "rtl/FileSystem.h"

namespace migwizard {

namespace {

// What makes two items one task: their category, cause and rule.
using TGroupKey = std::tuple<std::string, std::string, std::string>;

// An item said already, or one about an object that is listed as a whole.
// An item repeats one said before it in the list with the same file, line,
// category, reason and object.
class TRepeats {
 public:
  explicit TRepeats(const TFollowUpList& items)
      : FItems(items), FInherited(InheritedObjects(items)), FRepeated(RepeatedItems(items)) {}

  bool Repeated(std::size_t index) const {
    if (FRepeated[index])
      return true;
    // An item about an object that is also listed as inherited or inline in the same file is
    // dropped, unless it is that listing itself; so one check-by-hand entry stands for everything
    // said about the object.
    return !FItems.ObjectOf(index).empty() && FItems.CategoryOf(index) != CategoryCheckByHand &&
           FInherited.count(FItems.ObjectKey(index)) > 0;
  }

 private:
  using TObjectKey = std::pair<TFollowUpList::TId, TFollowUpList::TId>;

  // The objects listed as inherited or inline objects, by file and name.
  static std::set<TObjectKey> InheritedObjects(const TFollowUpList& items) {
    std::set<TObjectKey> objects;
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items.CategoryOf(index) == CategoryCheckByHand && !items.ObjectOf(index).empty())
        objects.insert(items.ObjectKey(index));
    }
    return objects;
  }

  // Found by sorting the places by what they say: a run's hundred thousand
  // items are not held in a set.
  static std::vector<bool> RepeatedItems(const TFollowUpList& items) {
    std::vector<std::uint32_t> bySaying(items.size());
    std::iota(bySaying.begin(), bySaying.end(), 0U);
    // Stable sorting keeps equal sayings in list order, so the first of each run stays unmarked:
    // if items 0, 3 and 5 say the same, 3 and 5 are repeats.
    std::stable_sort(bySaying.begin(), bySaying.end(), [&items](std::uint32_t a, std::uint32_t b) {
      return items.SaidKey(a) < items.SaidKey(b);
    });
    std::vector<bool> repeated(items.size());
    for (std::size_t k = 1; k < bySaying.size(); ++k)
      repeated[bySaying[k]] = items.SaidKey(bySaying[k]) == items.SaidKey(bySaying[k - 1]);
    return repeated;
  }

  const TFollowUpList& FItems;
  std::set<TObjectKey> FInherited;
  std::vector<bool> FRepeated;
};

// A group's place as an item, whether the group holds items or places in a list.
const TFollowUp& ItemOf(const TFollowUpGroup& /*group*/, const TFollowUp& item) {
  return item;
}
TFollowUp ItemOf(const TFollowUpPlaces& group, std::size_t index) {
  // Copies the item out of the list the group points to.
  return (*group.Items)[index];
}

template <typename TGroup>
std::size_t PlaceCountOf(const std::vector<TGroup>& groups) {
  std::size_t count = 0;
  for (const TGroup& group : groups)
    count += group.Places.size();
  return count;
}

template <typename TGroup>
std::string HeadingOf(const TGroup& group) {
  std::string heading = group.Title;
  if (!group.Rule.empty())
    heading += " (rule: " + group.Rule + ")";
  // A title "T" with rule "R" and three places reads "T (rule: R), 3 places".
  return heading + ", " + std::to_string(group.Places.size()) + " places";
}

template <typename TGroup>
void ForEachLineOfGroups(const std::vector<TGroup>& groups,
                         const std::function<const std::string&(const std::string&)>& shownPath,
                         const std::function<void(std::string_view)>& take) {
  std::string line;
  for (auto group = groups.begin(); group != groups.end();) {
    const std::string& category = group->Category;
    auto end = group;
    std::size_t places = 0;
    // Adjacent groups of one category are counted together for its header line, which relies on
    // groups arriving with each category contiguous.
    for (; end != groups.end() && end->Category == category; ++end)
      places += end->Places.size();
    take(category + " (" + std::to_string(places) + "):");
    for (; group != end; ++group) {
      // A single place is written on one line with its reason and rule instead of under a heading.
      if (group->Places.size() == 1) {
        const auto& item = ItemOf(*group, group->Places.front());
        line.assign("  ").append(shownPath(item.File)).append(":");
        line.append(std::to_string(item.Line)).append(": ").append(item.Reason);
        if (!item.Rule.empty())
          line.append(" (rule: ").append(item.Rule).append(")");
        take(line);
        continue;
      }
      take("  " + HeadingOf(*group) + ":");
      for (const auto& place : group->Places) {
        const auto& item = ItemOf(*group, place);
        take("    " + PlaceText(item, shownPath(item.File)));
      }
    }
  }
}

}  // namespace

std::vector<TFollowUpPlaces> GroupFollowUpPlaces(const TFollowUpList& items) {
  std::vector<TFollowUpPlaces> groups;
  std::map<TGroupKey, std::size_t> found;
  const TRepeats repeats(items);
  for (const std::size_t index : GroupedFollowUpOrder(items)) {
    if (repeats.Repeated(index))
      continue;
    const TFollowUp item = items[index];
    // With no cause the reason itself is the key, so such an item joins only items with the same
    // reason.
    const std::string& cause = item.Cause.empty() ? item.Reason : item.Cause;
    // The map points each key at its group's position, so groups stay in the order in which their
    // first item came.
    auto [known, added] = found.try_emplace({item.Category, cause, item.Rule}, groups.size());
    if (added)
      groups.push_back({item.Category, cause, item.Rule, {}, &items});
    groups[known->second].Places.push_back(index);
  }
  // The grouped order keeps each category together, so the groups are in
  // category order already. A group of one place reads as its item.
  for (TFollowUpPlaces& group : groups) {
    // A lone place's title becomes its own reason rather than a cause shared with other items.
    if (group.Places.size() == 1)
      group.Title = group.Place(0).Reason;
  }
  return groups;
}

std::vector<TFollowUpGroup> GroupFollowUps(const TFollowUpList& items) {
  std::vector<TFollowUpGroup> groups;
  for (TFollowUpPlaces& found : GroupFollowUpPlaces(items)) {
    TFollowUpGroup& group = groups.emplace_back(TFollowUpGroup{
        std::move(found.Category), std::move(found.Title), std::move(found.Rule), {}});
    group.Places.reserve(found.Places.size());
    for (const std::size_t place : found.Places)
      group.Places.push_back(items[place]);
  }
  return groups;
}

std::size_t PlaceCount(const std::vector<TFollowUpGroup>& groups) {
  return PlaceCountOf(groups);
}

std::size_t PlaceCount(const std::vector<TFollowUpPlaces>& groups) {
  return PlaceCountOf(groups);
}

std::string PlaceText(const TFollowUp& item, const std::string& shownFile) {
  std::string text = shownFile + ":" + std::to_string(item.Line);
  // An item with an object reads like "Main.dfm:12: Query1"; without one it reads "Main.dfm:12".
  if (!item.Object.empty())
    text += ": " + item.Object;
  return text;
}

std::string GroupHeading(const TFollowUpGroup& group) {
  return HeadingOf(group);
}

void ForEachGroupLine(const std::vector<TFollowUpGroup>& groups,
                      const std::function<const std::string&(const std::string&)>& shownPath,
                      const std::function<void(std::string_view)>& take) {
  ForEachLineOfGroups(groups, shownPath, take);
}

void ForEachGroupLine(const std::vector<TFollowUpPlaces>& groups,
                      const std::function<const std::string&(const std::string&)>& shownPath,
                      const std::function<void(std::string_view)>& take) {
  ForEachLineOfGroups(groups, shownPath, take);
}

// An empty base leaves every path shown as given.
TShownPaths::TShownPaths(const std::string& base) : FBase(base.empty() ? "" : PathOf(base)) {
  if (!FBase.empty() && !FBase.has_filename())
    FBase = FBase.parent_path();  // a folder written with its closing separator
}

const std::string& TShownPaths::Of(const std::string& path) {
  // Only the last path is remembered; the returned reference points to that cache, which the next
  // call overwrites.
  if (path == FLastPath && !FLastShown.empty())
    return FLastShown;
  FLastPath = path;
  FLastShown = path;
  if (!FBase.empty()) {
    const std::string shown = Utf8Of(PathOf(path).lexically_relative(FBase).generic_u8string());
    // A path outside the base, whose relative form starts with "..", or one with no relative form
    // keeps its full spelling.
    if (!shown.empty() && !shown.starts_with(".."))
      FLastShown = shown;
  }
  return FLastShown;
}

}  // namespace migwizard
