/*
 * Keeps captions (Strings1) and identifiers (Strings2) in step as parallel lists while pairs are
 * searched, copied and saved. The other functions build on indexOfIdentifier, so granting a right,
 * loading a profile and saving share one idea of a duplicate.
 */
#include "desk/userrights/granted_pairs.h"

#include "database/strings/query_rows.h"
#include "database/strings/str_holder.h"
#include "database/strings/strings_data.h"

#include <QSet>

#include <vector>

namespace velmora::desk {

int indexOfIdentifier(const database::TvmStrHolder& Holder, const QString& Identifier) {
  for (int i = 0; i < Holder.Strings2.size(); ++i)
    if (Holder.Strings2[i].compare(Identifier, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void copyUnlessGranted(const database::TvmStrHolder& Source, int Index, database::TvmStrHolder& Target) {
  // This also takes the -1 of a failed lookup, which is how matchProfileToSystemRights drops
  // unknown identifiers.
  if (Index < 0 || Index >= Source.Strings1.size() || Index >= Source.Strings2.size()) return;
  if (indexOfIdentifier(Target, Source.Strings2[Index]) != -1) return;
  Target.Strings1.append(Source.Strings1[Index]);
  Target.Strings2.append(Source.Strings2[Index]);
}

database::TvmStrHolder matchProfileToSystemRights(const database::TvmStrHolder& Profile,
                                                  const database::TvmStrHolder& All) {
  database::TvmStrHolder matched;
  matched.Behavoir = Profile.Behavoir;
  for (int i = 0; i < Profile.Strings2.size(); ++i)
    copyUnlessGranted(All, indexOfIdentifier(All, Profile.Strings2[i]), matched);
  return matched;
}

void replaceGrantedPairs(database::TIBData& Strings, int Object, int Id, const database::TvmStrHolder& Wanted) {
  struct StoredRow {
    int strId;
    QString identifier;
  };
  Strings.SelectStrings(Object, Id);
  const database::QueryRows& rows = Strings.selection();
  // The rows are copied first, because the selection belongs to the same object that the inserts
  // and deletes below work on.
  std::vector<StoredRow> stored;
  for (int row = 0; row < rows.rowCount(); ++row)
    stored.push_back(
        {rows.value(row, QStringLiteral("STR_ID")).toInt(), rows.value(row, QStringLiteral("STR2")).toString()});

  // With A, a and B stored and A and C wanted, the first A is kept, a is obsolete as a repeat and
  // B as unwanted; C is inserted, then a and B are deleted.
  QSet<QString> kept;
  std::vector<int> obsolete;
  for (const StoredRow& row : stored) {
    const QString key = row.identifier.toUpper();
    if (indexOfIdentifier(Wanted, row.identifier) == -1 || kept.contains(key))
      obsolete.push_back(row.strId);
    else
      kept.insert(key);
  }
  for (int i = 0; i < Wanted.Strings1.size() && i < Wanted.Strings2.size(); ++i) {
    const QString key = Wanted.Strings2[i].toUpper();
    if (kept.contains(key)) continue;
    Strings.InsertString(Wanted.Strings1[i], Wanted.Strings2[i], Object, Id);
    // Recording the insert makes an identifier repeated in Wanted go in only once.
    kept.insert(key);
  }
  for (int strId : obsolete) Strings.DeleteString(strId);
}

}  // namespace velmora::desk
