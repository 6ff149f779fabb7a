/*
 * Keeps a run's converted objects compactly. Add turns each object's texts into ids of the text
 * pool and keeps a property list only when the object came with one. View, operator[] and the
 * ...Of readers turn those ids back into texts, and EraseFile drops every record of one file.
 */
#include "engine/ConvertedList.h"

#include <algorithm>

namespace migwizard {

TConvertedList::TConvertedList(std::initializer_list<TConvertedObject> objects) {
  for (const TConvertedObject& object : objects)
    Add(object);
}

TConvertedList::TConvertedList(const std::vector<TConvertedObject>& objects) {
  Add(objects);
}

void TConvertedList::Add(const TConvertedObject& object) {
  // The new record starts with Properties at NoProperties, and keeps that value unless a non-empty
  // property list follows.
  TRecord& record = FRecords.emplace_back();
  record.File = FTexts.Id(object.File);
  record.Name = FTexts.Id(object.Name);
  record.OldType = FTexts.Id(object.OldType);
  record.NewType = FTexts.Id(object.NewType);
  record.Rule = FTexts.Id(object.Rule);
  record.Line = object.Line;
  if (!object.Properties.empty()) {
    // The index is the deque's size before the push, so the first object with properties gets 0
    // and the next one gets 1.
    record.Properties = static_cast<std::uint32_t>(FProperties.size());
    FProperties.push_back(object.Properties);
  }
}

void TConvertedList::Add(const std::vector<TConvertedObject>& objects) {
  for (const TConvertedObject& object : objects)
    Add(object);
}

// The property lists of the objects left out stay in their deque unread:
// a file is left out rarely, and its lists are small.
void TConvertedList::EraseFile(const std::string& file) {
  const TId id = FTexts.Id(file);
  // remove_if keeps the remaining records in their order, so indexes after the erased ones shift
  // down.
  FRecords.erase(std::remove_if(FRecords.begin(), FRecords.end(),
                                [id](const TRecord& record) { return record.File == id; }),
                 FRecords.end());
}

TConvertedObject TConvertedList::operator[](std::size_t index) const {
  const TConvertedObjectView view = View(index);
  return {view.File, view.Name, view.OldType, view.NewType, view.Line, view.Rule, view.Properties};
}

TConvertedObjectView TConvertedList::View(std::size_t index) const {
  // A record without properties still needs a vector to refer to, and this static one outlives
  // every view.
  static const std::vector<TPropertyChange> none;
  const TRecord& record = FRecords[index];
  return {FTexts.Text(record.File),
          FTexts.Text(record.Name),
          FTexts.Text(record.OldType),
          FTexts.Text(record.NewType),
          record.Line,
          FTexts.Text(record.Rule),
          record.Properties != NoProperties ? FProperties[record.Properties] : none};
}

const std::string& TConvertedList::FileOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].File);
}

const std::string& TConvertedList::NameOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].Name);
}

const std::string& TConvertedList::OldTypeOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].OldType);
}

const std::string& TConvertedList::NewTypeOf(std::size_t index) const {
  return FTexts.Text(FRecords[index].NewType);
}

}  // namespace migwizard
