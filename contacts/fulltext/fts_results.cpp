#include "contacts/fulltext/fts_results.h"

#include <QStringList>

namespace velmora::contacts {

QString describeResults(const vmFTSRecordList& results) {
  QStringList lines;
  for (int i = 0; i < results.Count(); ++i) {
    const vmFTSRecordResult& r = results.GetItem(i);
    lines << QStringLiteral("%1/%2 %3|%4|%5").arg(r.ID1).arg(r.ID2).arg(r.Info, r.Info1, r.Info2);
    for (int k = 0; k < r.Keywords.Count(); ++k) {
      const vmFTSKeywordResult& hit = r.Keywords.GetItem(k);
      lines << QStringLiteral("  %1 @%2/%3 %4")
                   .arg(hit.KeyWord)
                   .arg(hit.Position)
                   .arg(hit.FilePosition)
                   .arg(hit.TextPiece);
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace velmora::contacts
