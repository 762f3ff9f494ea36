#pragma once

namespace velmora::database {
class TDATA;
}

namespace velmora::desk {

// The guard of every message to one address (Tfrm_kdr1.CheckMarketingLock):
// true for an address open for marketing (SPERRE not 0 or SPERRE_AUTHORITY
// not 1). A locked address asks whether to write all the same: No gives
// false and the lock stays; Yes releases the lock (TDATA.SetAdressLock,
// mode 0) and gives whether that worked.
bool CheckMarketingLock(database::TDATA& data);

}  // namespace velmora::desk
