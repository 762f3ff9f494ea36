#include "dupscan/exports/dupscan_exports.h"

#include "dupscan/dialog/dub_dialog.h"
#include "dupscan/exports/connection_record.h"

using velmora::dupscan::DuplicateDecider;
using velmora::dupscan::RecordCheck;

// The four exports: the connection record's operations with the modal
// duplicate dialog as the decider. Nothing raises across this boundary.
namespace {

const DuplicateDecider& dialogDecider() {
  static const DuplicateDecider decider(velmora::dupscan::ShowDubDialog);
  return decider;
}

}  // namespace

extern "C" {

VELMORA_EXPORT TDubConnectionInfo* CreateConnectionInfo(const char* databaseName) noexcept {
  return velmora::dupscan::OpenConnectionRecord(databaseName);
}

VELMORA_EXPORT unsigned char CheckDublette(TDubConnectionInfo* info, const char* firma, const char* firma2,
                                           const char* strasse, const char* plz, const char* ort) noexcept {
  RecordCheck check{firma, firma2, strasse, plz, ort};
  check.threshold = velmora::dupscan::kDefaultThreshold;
  check.showAll = true;
  check.storeDecision = true;
  return velmora::dupscan::CheckThroughRecord(info, check, dialogDecider());
}

VELMORA_EXPORT unsigned char CheckDubletteEx(TDubConnectionInfo* info, const char* firma, const char* firma2,
                                             const char* strasse, const char* plz, const char* ort,
                                             std::int32_t threshold, std::int32_t showAll) noexcept {
  RecordCheck check{firma, firma2, strasse, plz, ort};
  check.threshold = threshold;
  check.showAll = (showAll & 0xFF) != 0;
  check.storeDecision = false;
  return velmora::dupscan::CheckThroughRecord(info, check, dialogDecider());
}

VELMORA_EXPORT void CloseConnectionInfo(TDubConnectionInfo* info) noexcept {
  velmora::dupscan::CloseConnectionRecord(info);
}
}
