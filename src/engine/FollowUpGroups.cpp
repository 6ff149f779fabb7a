#include "engine/FollowUpGroups.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/FollowUpCategories.h"
#include "rtl/FileSystem.h"

namespace migwizard {

namespace {

// What makes two items one task: their category, cause and rule.
using TGroupKey = std::tuple<std::string, std::string, std::string>;

// The objects listed as inherited or inline objects, by file and name.
std::set<std::pair<std::string, std::string>> InheritedObjects(
    const std::vector<TFollowUp>& items) {
  std::set<std::pair<std::string, std::string>> objects;
  for (const TFollowUp& item : items) {
    if (item.Category == CategoryCheckByHand && !item.Object.empty())
      objects.emplace(item.File, item.Object);
  }
  return objects;
}

// An item said already, or one about an object that is listed as a whole.
class TRepeats {
 public:
  explicit TRepeats(const std::vector<TFollowUp>& items) : FInherited(InheritedObjects(items)) {}

  bool Repeated(const TFollowUp& item) {
    if (!item.Object.empty() && item.Category != CategoryCheckByHand &&
        FInherited.count({item.File, item.Object}) > 0)
      return true;
    return !FSeen.insert(&item).second;
  }

 private:
  // What tells two items apart, compared in place: the items are not copied.
  struct TSaysLess {
    static auto Said(const TFollowUp* item) {
      return std::tie(item->File, item->Line, item->Category, item->Reason, item->Object);
    }
    bool operator()(const TFollowUp* a, const TFollowUp* b) const { return Said(a) < Said(b); }
  };

  std::set<std::pair<std::string, std::string>> FInherited;
  std::set<const TFollowUp*, TSaysLess> FSeen;
};

// A group's place as an item, whether the group holds items or points to them.
const TFollowUp& ItemOf(const TFollowUp& item) {
  return item;
}
const TFollowUp& ItemOf(const TFollowUp* item) {
  return *item;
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
    for (; end != groups.end() && end->Category == category; ++end)
      places += end->Places.size();
    take(category + " (" + std::to_string(places) + "):");
    for (; group != end; ++group) {
      if (group->Places.size() == 1) {
        const TFollowUp& item = ItemOf(group->Places.front());
        line.assign("  ").append(shownPath(item.File)).append(":");
        line.append(std::to_string(item.Line)).append(": ").append(item.Reason);
        if (!item.Rule.empty())
          line.append(" (rule: ").append(item.Rule).append(")");
        take(line);
        continue;
      }
      take("  " + HeadingOf(*group) + ":");
      for (const auto& place : group->Places) {
        const TFollowUp& item = ItemOf(place);
        take("    " + PlaceText(item, shownPath(item.File)));
      }
    }
  }
}

}  // namespace

std::vector<TFollowUpPlaces> GroupFollowUpPlaces(const std::vector<TFollowUp>& items) {
  std::vector<TFollowUpPlaces> groups;
  std::map<TGroupKey, std::size_t> found;
  TRepeats repeats(items);
  for (const TFollowUp* item : GroupedFollowUpOrder(items)) {
    if (repeats.Repeated(*item))
      continue;
    const std::string& cause = item->Cause.empty() ? item->Reason : item->Cause;
    auto [known, added] = found.try_emplace({item->Category, cause, item->Rule}, groups.size());
    if (added)
      groups.push_back({item->Category, cause, item->Rule, {}});
    groups[known->second].Places.push_back(item);
  }
  // The grouped order keeps each category together, so the groups are in
  // category order already. A group of one place reads as its item.
  for (TFollowUpPlaces& group : groups) {
    if (group.Places.size() == 1)
      group.Title = group.Places.front()->Reason;
  }
  return groups;
}

std::vector<TFollowUpGroup> GroupFollowUps(const std::vector<TFollowUp>& items) {
  std::vector<TFollowUpGroup> groups;
  for (TFollowUpPlaces& found : GroupFollowUpPlaces(items)) {
    TFollowUpGroup& group = groups.emplace_back(TFollowUpGroup{
        std::move(found.Category), std::move(found.Title), std::move(found.Rule), {}});
    group.Places.reserve(found.Places.size());
    for (const TFollowUp* place : found.Places)
      group.Places.push_back(*place);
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

TShownPaths::TShownPaths(const std::string& base) : FBase(base.empty() ? "" : PathOf(base)) {
  if (!FBase.empty() && !FBase.has_filename())
    FBase = FBase.parent_path();  // a folder written with its closing separator
}

const std::string& TShownPaths::Of(const std::string& path) {
  if (path == FLastPath && !FLastShown.empty())
    return FLastShown;
  FLastPath = path;
  FLastShown = path;
  if (!FBase.empty()) {
    const std::string shown = Utf8Of(PathOf(path).lexically_relative(FBase).generic_u8string());
    if (!shown.empty() && !shown.starts_with(".."))
      FLastShown = shown;
  }
  return FLastShown;
}

}  // namespace migwizard
