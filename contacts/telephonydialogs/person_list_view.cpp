/*
 * Fills a tree view with the candidates of a call, one top-level item each, and stores in every
 * item the index that leads back to its person.
 */
#include "contacts/telephonydialogs/person_list_view.h"

#include "contacts/telephonydialogs/telephony_pictures.h"

#include <QTreeWidget>

namespace velmora::contacts {

// The header spells the role as a plain number; this stops the build if it ever differs from Qt's
// first free role.
static_assert(kCandidateIndexRole == Qt::UserRole);

namespace {
int imageIndex(desk::TAdressTyp kind) {
  switch (kind) {
    case desk::TAdressTyp::atxCorp: return 0;
    case desk::TAdressTyp::atxMan: return 1;
    case desk::TAdressTyp::atxWoMan: return 2;
  }
  return 0;
}
}  // namespace

void FillPersonListView(QTreeWidget* view, const desk::TPersonsResult& persons) {
  // The earlier state is put back at the end, so a caller that had switched updates off itself
  // keeps them off.
  const bool updates = view->updatesEnabled();
  view->setUpdatesEnabled(false);
  view->clear();
  for (qsizetype index = 0; index < persons.size(); ++index) {
    const desk::TCollectionPerson& person = persons.at(index);
    auto* item = new QTreeWidgetItem(view);
    item->setText(0, person.Caption);
    item->setIcon(0, QIcon(partyKindPicture(person.AdrTyp, 16)));
    item->setData(0, kCandidateIndexRole, static_cast<int>(index));
    item->setData(0, kCandidateImageRole, imageIndex(person.AdrTyp));
  }
  view->setUpdatesEnabled(updates);
}

}  // namespace velmora::contacts
