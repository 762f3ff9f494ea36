#include "dupscan/core/dub_fields.h"

namespace velmora::dupscan {

void TDubFields::Assign(const TDubFields& other) {
  ValFirma = other.ValFirma;
  ValFirma2 = other.ValFirma2;
  ValStr = other.ValStr;
  ValPLZ = other.ValPLZ;
  ValOrt = other.ValOrt;
  ValTel = other.ValTel;
  HausNr = other.HausNr;
}

}  // namespace velmora::dupscan
