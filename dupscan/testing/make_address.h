#pragma once

#include "dupscan/core/dub_fields.h"

// An address from cp1252 literals, for the duplicate check's tests. A null
// pointer gives a null text (stored as NULL), "" an empty one.
namespace velmora::dupscan::testing {

inline TDubFields address(const char* firma, const char* firma2, const char* street, const char* plz, const char* ort) {
  TDubFields fields;
  fields.ValFirma = firma;
  fields.ValFirma2 = firma2;
  fields.ValStr = street;
  fields.ValPLZ = plz;
  fields.ValOrt = ort;
  return fields;
}

}  // namespace velmora::dupscan::testing
