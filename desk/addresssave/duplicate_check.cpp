#include "desk/addresssave/duplicate_check.h"

#include "dupscan/exports/dupscan_exports.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <memory>

namespace velmora::desk {

namespace {

struct CloseRecord {
  void operator()(TDubConnectionInfo* info) const { CloseConnectionInfo(info); }
};

}  // namespace

int duplicateThreshold(int dubScore) { return std::clamp(dubScore, 0, 330); }

unsigned char checkNewAddressForDuplicates(const QString& connectString, const DuplicateQuery& query, int dubScore) {
  std::unique_ptr<TDubConnectionInfo, CloseRecord> record(
      CreateConnectionInfo(text::toCp1252(connectString).constData()));
  if (!record) return dcError;
  const text::AnsiString firma = text::toCp1252(query.firma), firma2 = text::toCp1252(query.firma2),
                         strasse = text::toCp1252(query.strasse), plz = text::toCp1252(query.plz),
                         ort = text::toCp1252(query.ort);
  return CheckDubletteEx(record.get(), firma.constData(), firma2.constData(), strasse.constData(), plz.constData(),
                         ort.constData(), duplicateThreshold(dubScore), 0);
}

}  // namespace velmora::desk
