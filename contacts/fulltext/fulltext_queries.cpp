/*
 * Builds the fixed SQL texts for searching contacts and stored documents, for checking whether the
 * text cache is in step with a table, and for filling it. The two search selects put the content
 * first, the cache selects put key and version first. The closing condition names alias d, so of
 * these queries it fits documentSelect; its coalesce keeps documents whose ID2 is null.
 */
#include "contacts/fulltext/fulltext_queries.h"

namespace velmora::contacts::fts {

QString contactSelect() {
  return QStringLiteral(
      "SELECT k.KONTAKTINHALT, k.KONTAKTART, k.KONTAKT_ID, k.ADRESS_ID, a.firma, a.firma2, k.grund, "
      "k.RDB$RECORD_VERSION as FTS_VERSION FROM KONTAKT K left outer join ADRESSE A on (a.adress_id=k.adress_id)");
}

// The left joins keep a document whose address or contact is missing; its joined columns are then
// null.
QString documentSelect(bool byContactKind) {
  if (!byContactKind)
    return QStringLiteral(
        "SELECT d.CONTENT, d.DOCID, d.ID3, d.DESCR, a.firma, a.firma2, d.RDB$RECORD_VERSION as FTS_VERSION "
        "FROM VELMDOCS d left outer join ADRESSE A on (a.adress_id=d.id3)");
  return QStringLiteral(
      "SELECT d.CONTENT, d.DOCID, d.ID3, d.DESCR, a.firma, a.firma2, k.kontakt_id, k.kontaktart, "
      "d.RDB$RECORD_VERSION as FTS_VERSION FROM VELMDOCS d left outer join ADRESSE A on (a.adress_id=d.id3) "
      "left outer join kontakt k on (k.kontakt_id = d.id2)");
}

QString keySelect(bool documents) {
  return documents ? QStringLiteral("select DOCID, RDB$RECORD_VERSION from VELMDOCS")
                   : QStringLiteral("select KONTAKT_ID, RDB$RECORD_VERSION from KONTAKT");
}

// SearchTextFiller reads key, version and content by position as columns 0, 1 and 2, so the order
// must stay.
QString contentsSelect(bool documents) {
  return documents ? QStringLiteral("select DOCID, RDB$RECORD_VERSION, CONTENT from VELMDOCS")
                   : QStringLiteral("select KONTAKT_ID, RDB$RECORD_VERSION, KONTAKTINHALT from KONTAKT");
}

QString fingerprintSelect(bool documents) {
  return documents ? QStringLiteral("select count(*), sum(RDB$RECORD_VERSION) from VELMDOCS")
                   : QStringLiteral("select count(*), sum(RDB$RECORD_VERSION) from KONTAKT");
}

// Rows with a negative first owner key are the program's own files
// (layouts, folder tree, list window files, script copies, selection
// states), no documents of an address.
QString noSystemDocuments() { return QStringLiteral("coalesce(d.ID2, 0) >= 0"); }

}  // namespace velmora::contacts::fts
