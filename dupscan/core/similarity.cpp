#include "dupscan/core/similarity.h"

#include "platform/text/charclass.h"

#include <cstring>

namespace velmora::dupscan {

int WeightLimit(int n) { return (10 * n + n / 2 + 8) / 16; }

int PositionWeight(int k, int limit) {
  if (k <= limit / 2) return 100;
  if (k <= limit) return 80;
  return 30;
}

namespace {

// One string of the walk: characters by 1-based position, folded to lower
// case; a position past the end reads as the terminator 0.
class FoldedText {
 public:
  FoldedText(const char* text, int length) : text_(reinterpret_cast<const unsigned char*>(text)), length_(length) {}
  int length() const { return length_; }
  unsigned char at(int k) const { return k <= length_ ? map_[text_[k - 1]] : 0; }

 private:
  const text::ByteMap& map_ = text::lowerCaseMap();
  const unsigned char* text_;
  int length_;
};

int measuredLength(const char* text, int length) {
  if (length >= 0) return length;
  return text ? int(std::strlen(text)) : 0;
}

}  // namespace

int Similarity(const char* a, int lengthA, const char* b, int lengthB, bool prefixMode) {
  const FoldedText A(a, measuredLength(a, lengthA));
  const FoldedText B(b, measuredLength(b, lengthB));
  const int lenA = A.length();
  const int lenB = B.length();
  if (lenA == 0 || lenB == 0) return 0;

  const int limitA = WeightLimit(lenA);
  const int limitB = WeightLimit(lenB);
  int i = 1;
  int j = 1;
  unsigned char ca = A.at(1);
  unsigned char cb = B.at(1);
  long long score = 0;
  long long cost = 0;

  while (i <= lenA && j <= lenB) {
    ++i;
    ++j;
    const unsigned char nextA = A.at(i);
    const unsigned char nextB = B.at(j);
    if (ca == cb) {
      score += (i <= 3 && j <= 3) ? 300 : 200;
      ca = nextA;
      cb = nextB;
    } else if (i < lenA && j < lenB && ca == nextB && nextA == cb) {  // swapped pair
      cost += PositionWeight(i, limitA) + PositionWeight(j, limitB);
      score += 100;
      ++i;
      ++j;
      ca = A.at(i);
      cb = B.at(j);
    } else if (i < lenA && nextA == cb) {  // extra character in A
      cost += PositionWeight(i, limitA);
      score += 200;
      ++i;
      ca = A.at(i);
      cb = nextB;
    } else if (j < lenB && ca == nextB) {  // extra character in B
      cost += PositionWeight(j, limitB);
      score += 200;
      ++j;
      cb = B.at(j);
      ca = nextA;
    } else {
      cost += PositionWeight(i, limitA) + PositionWeight(j, limitB);
      ca = nextA;
      cb = nextB;
    }
  }

  if (!(prefixMode && i >= lenA)) {
    for (int k = i; k <= lenA; ++k) cost += PositionWeight(k, limitA);
    for (int k = j; k <= lenB; ++k) cost += PositionWeight(k, limitB);
  }
  return int((100 * score) / (score + cost));
}

}  // namespace velmora::dupscan
