// Fuzz target of the similarity measure. The first byte splits the rest of
// the input into the two strings. Whatever they are: the result lies in
// 0..100; an empty string gives 0; a string against itself, or against its
// lower-case form, gives 100; without prefix mode the measure is symmetric
// (the weights depend on each string's own length, but every step treats A
// and B alike); prefix mode only forgives, so it never gives less; and the
// zero-terminated form measures up to the first NUL.
#include "dupscan/core/similarity.h"
#include "platform/text/charclass.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using velmora::dupscan::Similarity;

void check(bool condition) {
  if (!condition) std::abort();
}

QByteArray lowerCase(QByteArray text) {
  for (char& c : text) c = static_cast<char>(velmora::text::toLowerByte(static_cast<unsigned char>(c)));
  return text;
}

QByteArray upToNul(const QByteArray& text) {
  const qsizetype nul = text.indexOf('\0');
  return nul < 0 ? text : text.left(nul);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  const qsizetype split = rest.isEmpty() ? 0 : data[0] % (rest.size() + 1);
  const QByteArray a = rest.left(split);
  const QByteArray b = rest.mid(split);

  const int plain = Similarity(a, b, false);
  const int prefix = Similarity(a, b, true);
  check(plain >= 0 && plain <= 100);
  check(prefix >= 0 && prefix <= 100);
  if (a.isEmpty() || b.isEmpty()) check(plain == 0 && prefix == 0);
  check(Similarity(b, a, false) == plain);
  check(prefix >= plain);
  if (!a.isEmpty()) {
    check(Similarity(a, a, false) == 100);
    check(Similarity(a, lowerCase(a), false) == 100);
  }
  check(Similarity(a.constData(), -1, b.constData(), -1, false) == Similarity(upToNul(a), upToNul(b), false));
  return 0;
}
