#include "dupscan/exports/dupscan_exports.h"

#include "dupscan/check/dupscan_check.h"
#include "dupscan/dialog/dub_dialog.h"
#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"
#include "platform/text/cp1252.h"

#include <memory>
#include <new>

using velmora::dupscan::DuplicateDecider;
using velmora::dupscan::TDataCursor;
using velmora::dupscan::TDataPipleline;
using velmora::dupscan::TDupscan;

// The connection record; opaque to callers.
struct TDubConnectionInfo {
  std::unique_ptr<TDataCursor> cursor;
  std::unique_ptr<TDataPipleline> connection;
  bool applyToAll = false;
  bool acceptAll = false;
  std::int32_t allThreshold = 0;

  // The cursor goes before the connection it runs on.
  ~TDubConnectionInfo() {
    cursor.reset();
    connection.reset();
  }
};

namespace {

QByteArray copied(const char* text) { return text ? QByteArray(text) : QByteArray(); }

// One check through the record: the stored decision goes in; with
// storeDecision it comes back into the record.
unsigned char runCheck(TDubConnectionInfo* info, const char* firma, const char* firma2, const char* strasse,
                       const char* plz, const char* ort, int threshold, bool showAll, bool storeDecision) {
  if (!info) return velmora::dupscan::dcrError;
  try {
    TDupscan check(info->cursor.get(), info->connection.get(), DuplicateDecider(velmora::dupscan::ShowDubDialog));
    check.Threshold = threshold;
    check.Decision.applyToAll = info->applyToAll;
    check.Decision.acceptAll = info->acceptAll;
    check.Decision.allThreshold = info->allThreshold;
    check.NewAddress.ValFirma = copied(firma);
    check.NewAddress.ValFirma2 = copied(firma2);
    check.NewAddress.ValStr = copied(strasse);
    check.NewAddress.ValPLZ = copied(plz);
    check.NewAddress.ValOrt = copied(ort);
    check.ShowAll = showAll;
    const unsigned char result = check.Check();
    if (storeDecision && result != velmora::dupscan::dcrError) {
      info->applyToAll = check.Decision.applyToAll;
      info->acceptAll = check.Decision.acceptAll;
      info->allThreshold = check.Decision.allThreshold;
    }
    return result;
  } catch (...) {
    return velmora::dupscan::dcrError;
  }
}

}  // namespace

extern "C" {

VELMORA_EXPORT TDubConnectionInfo* CreateConnectionInfo(const char* databaseName) {
  try {
    auto info = std::make_unique<TDubConnectionInfo>();
    info->cursor = std::make_unique<TDataCursor>();
    info->connection = std::make_unique<TDataPipleline>();
    info->connection->DatabaseName = velmora::text::fromCp1252(copied(databaseName));
    info->connection->ConnectionType = 0;
    info->cursor->SetDataPipeline(info->connection.get());
    info->applyToAll = false;
    if (!info->connection->Connect()) return nullptr;
    return info.release();
  } catch (...) {
    return nullptr;
  }
}

VELMORA_EXPORT unsigned char CheckDublette(TDubConnectionInfo* info, const char* firma, const char* firma2,
                                           const char* strasse, const char* plz, const char* ort) {
  return runCheck(info, firma, firma2, strasse, plz, ort, velmora::dupscan::kDefaultThreshold, true, true);
}

VELMORA_EXPORT unsigned char CheckDubletteEx(TDubConnectionInfo* info, const char* firma, const char* firma2,
                                             const char* strasse, const char* plz, const char* ort,
                                             std::int32_t threshold, std::int32_t showAll) {
  return runCheck(info, firma, firma2, strasse, plz, ort, threshold, (showAll & 0xFF) != 0, false);
}

VELMORA_EXPORT void CloseConnectionInfo(TDubConnectionInfo* info) {
  if (!info) return;
  try {
    info->cursor->Close();
    info->connection->Disconnect();
  } catch (...) {
    // closing never reports
  }
  delete info;
}
}
