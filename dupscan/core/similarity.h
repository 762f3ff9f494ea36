#pragma once

#include <QByteArray>

// The string measure of the duplicate check: a walk along both strings that
// rewards matching characters, forgives one extra or one swapped character
// at a time and charges unmatched characters by their position. The result
// runs from 0 (nothing alike) to 100 (alike). Case is ignored through the
// cp1252 lower-case map; the measure works on bytes.
namespace velmora::dupscan {

// About two thirds of n: (10n + n div 2 + 8) div 16.
int WeightLimit(int n);

// Cost of an unmatched character at position k (from 1) of a string whose
// weight limit is limit: 100 in the first half of the limit, 80 up to the
// limit, 30 beyond it.
int PositionWeight(int k, int limit);

// A negative length means the string is zero-terminated and is measured
// first. In prefix mode, once A is walked to its last character the rest of
// B costs nothing: A is taken as a possible beginning of B.
int Similarity(const char* a, int lengthA, const char* b, int lengthB, bool prefixMode);

inline int Similarity(const QByteArray& a, const QByteArray& b, bool prefixMode) {
  return Similarity(a.constData(), int(a.size()), b.constData(), int(b.size()), prefixMode);
}

}  // namespace velmora::dupscan
