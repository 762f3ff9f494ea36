/*
 * Drives the caller lookup by shortening the number and judging each query only by its row count;
 * the rows themselves stay with the query callback.
 */
#include "desk/telephony/caller_search.h"

#include "desk/telephony/tapi_services.h"

namespace velmora::desk {

void searchCallerParts(const QString& number, int threshold, int mode,
                       const std::function<int(const QString& part)>& query) {
  int cut = 0;
  int best = -1;
  int extra = 0;
  bool done = false;
  while (!done) {
    int n = query(TTapiServices::CutNumber(number, cut, mode));
    if (n == 1) done = true;
    if (n > 0) best = n;
    // This is the one narrower query after a too broad one, and it ends the search whatever it
    // finds. Setting n to 1 skips the two blocks below, which would overwrite done.
    if (extra == 1) {
      done = true;
      n = 1;
    } else if (n > 0) {
      if (n <= threshold) {
        done = true;
        n = 1;
      } else {
        ++extra;
      }
    }
    if (n == 0) {
      cut += best == -1 ? 2 : 1;
      // Stops before an empty part could be queried.
      done = cut >= number.size();
    }
    if (n > 1) {
      // With threshold 3, no rows at cuts 0 and 2 and ten rows at cut 4, the search goes back to
      // cut 3 for its last query. At cut 0 there is no longer part to try.
      done = cut <= 0;
      --cut;
    }
  }
}

}  // namespace velmora::desk
