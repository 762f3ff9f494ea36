#pragma once

class QCollator;

namespace velmora::text {

// German alphabetical order without regard to case ("Österreich" among the
// O's, not after "Zypern"); one collator per thread, as QCollator is not
// safe to share between threads.
const QCollator& germanCollator();

}  // namespace velmora::text
