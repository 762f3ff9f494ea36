#include "dupscan/exports/connection_record.h"

#include "dupscan/pipeline/data_cursor.h"
#include "dupscan/pipeline/data_pipeline.h"
#include "platform/text/cp1252.h"

TDubConnectionInfo::TDubConnectionInfo() = default;

TDubConnectionInfo::~TDubConnectionInfo() {
  cursor.reset();
  connection.reset();
}

namespace velmora::dupscan {

namespace {

QByteArray copied(const char* text) { return text ? QByteArray(text) : QByteArray(); }

}  // namespace

TDubConnectionInfo* OpenConnectionRecord(const char* databaseName) noexcept {
  try {
    auto info = std::make_unique<TDubConnectionInfo>();
    info->cursor = std::make_unique<TDataCursor>();
    info->connection = std::make_unique<TDataPipleline>();
    info->connection->DatabaseName = text::fromCp1252(copied(databaseName));
    info->connection->ConnectionType = 0;
    info->cursor->SetDataPipeline(info->connection.get());
    info->applyToAll = false;
    if (!info->connection->Connect()) return nullptr;
    return info.release();
  } catch (...) {
    return nullptr;
  }
}

unsigned char CheckThroughRecord(TDubConnectionInfo* info, const RecordCheck& request,
                                 const DuplicateDecider& decider) noexcept {
  if (!info) return dcrError;
  try {
    TDupscan check(info->cursor.get(), info->connection.get(), decider);
    check.Threshold = request.threshold;
    check.Decision.applyToAll = info->applyToAll;
    check.Decision.acceptAll = info->acceptAll;
    check.Decision.allThreshold = info->allThreshold;
    check.NewAddress.ValFirma = copied(request.firma);
    check.NewAddress.ValFirma2 = copied(request.firma2);
    check.NewAddress.ValStr = copied(request.strasse);
    check.NewAddress.ValPLZ = copied(request.plz);
    check.NewAddress.ValOrt = copied(request.ort);
    check.ShowAll = request.showAll;
    const TDubCheckResult result = check.Check();
    if (request.storeDecision && result != dcrError) {
      info->applyToAll = check.Decision.applyToAll;
      info->acceptAll = check.Decision.acceptAll;
      info->allThreshold = check.Decision.allThreshold;
    }
    return result;
  } catch (...) {
    return dcrError;
  }
}

void CloseConnectionRecord(TDubConnectionInfo* info) noexcept {
  if (!info) return;
  try {
    info->cursor->Close();
    info->connection->Disconnect();
  } catch (...) {
    // closing never reports
  }
  delete info;
}

}  // namespace velmora::dupscan
