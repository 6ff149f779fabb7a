#include "engine/FollowUpList.h"

#include <algorithm>

namespace migwizard {

TFollowUpList::TFollowUpList(std::initializer_list<TFollowUp> items) {
  for (const TFollowUp& item : items)
    Add(item);
}

TFollowUpList::TFollowUpList(const std::vector<TFollowUp>& items) {
  Add(items);
}

void TFollowUpList::Add(const TFollowUp& item) {
  TRecord& record = FRecords.emplace_back();
  record.File = FTexts.Id(item.File);
  record.Category = FTexts.Id(item.Category);
  record.Rule = FTexts.Id(item.Rule);
  record.Object = FTexts.Id(item.Object);
  record.Cause = FTexts.Id(item.Cause);
  record.Line = item.Line;
  record.OriginalLine = item.OriginalLine;
  // The reason mostly names the object ("Query1 had ..."): held without the
  // name, one text serves every object of one cause.
  const std::size_t at = item.Object.empty() ? std::string::npos : item.Reason.find(item.Object);
  if (at == std::string::npos || at >= NoSplice) {
    record.Reason = FTexts.Id(item.Reason);
    return;
  }
  record.ObjectAt = static_cast<std::uint32_t>(at);
  record.Reason =
      FTexts.Id(item.Reason.substr(0, at) + item.Reason.substr(at + item.Object.size()));
}

void TFollowUpList::Add(const std::vector<TFollowUp>& items) {
  for (const TFollowUp& item : items)
    Add(item);
}

void TFollowUpList::EraseFile(const std::string& file) {
  const TId id = FTexts.Id(file);
  FRecords.erase(std::remove_if(FRecords.begin(), FRecords.end(),
                                [id](const TRecord& record) { return record.File == id; }),
                 FRecords.end());
}

TFollowUp TFollowUpList::operator[](std::size_t index) const {
  const TRecord& record = FRecords[index];
  TFollowUp item{FTexts.Text(record.File),     record.Line,
                 FTexts.Text(record.Category), FTexts.Text(record.Reason),
                 FTexts.Text(record.Rule),     record.OriginalLine,
                 FTexts.Text(record.Object),   FTexts.Text(record.Cause)};
  if (record.ObjectAt != NoSplice)
    item.Reason.insert(record.ObjectAt, item.Object);
  return item;
}

std::vector<TFollowUp> TFollowUpList::Items() const {
  return {begin(), end()};
}

const std::string& TFollowUpList::FileOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].File);
}

const std::string& TFollowUpList::CategoryOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].Category);
}

const std::string& TFollowUpList::ObjectOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].Object);
}

std::tuple<TFollowUpList::TId, int, TFollowUpList::TId, TFollowUpList::TId, std::uint32_t,
           TFollowUpList::TId>
TFollowUpList::SaidKey(std::size_t index) const {
  const TRecord& record = FRecords[index];
  return {record.File, record.Line, record.Category, record.Reason, record.ObjectAt, record.Object};
}

std::pair<TFollowUpList::TId, TFollowUpList::TId> TFollowUpList::ObjectKey(
    std::size_t index) const {
  return {FRecords[index].File, FRecords[index].Object};
}

}  // namespace migwizard
