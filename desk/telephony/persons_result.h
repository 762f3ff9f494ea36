#pragma once

#include <QList>
#include <QString>

// The candidates of a caller lookup: one person per matching row of the
// phone-number index, with the caption the call windows show.
namespace velmora::desk {

enum class TAdressTyp { atxCorp, atxMan, atxWoMan };

struct TCollectionPerson {
  QString Caption;
  int Link1Id = 0;
  int Link2Id = 0;
  int ObjLinkZ = 0;
  TAdressTyp AdrTyp = TAdressTyp::atxCorp;

  bool operator==(const TCollectionPerson&) const = default;
};

using TPersonsResult = QList<TCollectionPerson>;

}  // namespace velmora::desk
