// The in-place replace engine against a plain reference that builds a new
// string: random inputs with a fixed seed, and long inputs that drive every
// branch of the buffer growth.
#include "core/strings/strman.h"
#include "platform/text/charclass.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::core {
namespace {

struct Input {
  AnsiString search;
  AnsiString replacement;
  DelimiterSet delimiters;
  bool keepCase = false;
  bool wholeWord = false;
  bool ignoreCase = false;
  AnsiString source;
};

bool matchesAt(const Input& in, qsizetype i) {
  for (qsizetype k = 0; k < in.search.size(); ++k) {
    auto a = static_cast<unsigned char>(in.source[i + k]);
    auto b = static_cast<unsigned char>(in.search[k]);
    if (in.ignoreCase) {
      a = text::toUpperByte(a);
      b = text::toUpperByte(b);
    }
    if (a != b) return false;
  }
  return true;
}

AnsiString withCaseOf(const AnsiString& occurrence, AnsiString replacement) {
  for (qsizetype k = 0; k < std::min(occurrence.size(), replacement.size()); ++k) {
    const auto c = static_cast<unsigned char>(replacement[k]);
    const bool upper = text::isUpperLetter(static_cast<unsigned char>(occurrence[k]));
    replacement[k] = static_cast<char>(upper ? text::toUpperByte(c) : text::toLowerByte(c));
  }
  return replacement;
}

// Left to right over the source, appending to a new string. The text before an
// occurrence is the text built so far, as in the edited destination.
AnsiString reference(const Input& in) {
  const qsizetype n = in.source.size();
  const qsizetype m = in.search.size();
  if (n == 0 || m == 0 || m > n) return in.source;
  const bool wholeWord = in.wholeWord && !in.delimiters.empty();
  AnsiString out;
  qsizetype i = 0;
  while (i < n) {
    bool hit = i + m <= n && matchesAt(in, i);
    if (hit && wholeWord) {
      const bool begins = out.isEmpty() || in.delimiters.contains(out.back());
      const bool ends = i + m == n || in.delimiters.contains(in.source[i + m]);
      hit = begins && ends;
    }
    if (hit) {
      out += in.keepCase ? withCaseOf(in.source.mid(i, m), in.replacement) : in.replacement;
      i += m;
    } else {
      out += in.source[i++];
    }
  }
  return out;
}

AnsiString replaced(const Input& in) {
  AnsiString dest;
  StringManager.ReplaceText(in.search, in.replacement, dest, in.delimiters, in.keepCase, in.wholeWord, in.ignoreCase,
                            in.source);
  return dest;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  bool flip() { return below(2) == 1; }
  // A text over a small alphabet, so that occurrences, case pairs and
  // delimiters are frequent.
  AnsiString text(int length) {
    static const AnsiString alphabet = text::toCp1252(QString::fromUtf8("aAbB ,.äÄ-"));
    AnsiString s;
    for (int i = 0; i < length; ++i) s += alphabet[below(static_cast<int>(alphabet.size()))];
    return s;
  }

 private:
  std::mt19937 engine_;
};

std::string describe(const Input& in) {
  return "search '" + in.search.toStdString() + "' replacement '" + in.replacement.left(40).toStdString() +
         "' source '" + in.source.left(80).toStdString() + "' keepCase " + std::to_string(in.keepCase) + " wholeWord " +
         std::to_string(in.wholeWord) + " ignoreCase " + std::to_string(in.ignoreCase);
}

TEST(ReplaceEngineProperty, AgreesWithTheReferenceOnRandomInputs) {
  Random random(20240611);
  const DelimiterSet sets[] = {DelimiterSet(), StandardDelimiters, DelimiterSet::of(",")};
  for (int round = 0; round < 3000; ++round) {
    Input in;
    in.search = random.text(1 + random.below(3));
    in.replacement = random.text(random.below(8));
    in.delimiters = sets[random.below(3)];
    in.keepCase = random.flip();
    in.wholeWord = random.flip();
    in.ignoreCase = random.flip();
    in.source = random.text(random.below(40));
    ASSERT_EQ(replaced(in), reference(in)) << describe(in);
  }
}

TEST(ReplaceEngineProperty, AgreesWithTheReferenceWhileGrowing) {
  Random random(7);
  struct Case {
    const char* name;
    int sourceLength;
    int replacementLength;
  };
  const Case cases[] = {
      {"small estimate", 200, 12},                    // estimate below 65536
      {"many occurrences, much longer", 200000, 60},  // estimate capped at ten differences
      {"huge replacement", 1000, 70000},              // difference above 65535: two differences
  };
  for (const Case& c : cases) {
    for (const bool ignoreCase : {false, true}) {
      Input in;
      in.search = "a";
      in.replacement = random.text(c.replacementLength);
      in.ignoreCase = ignoreCase;
      in.keepCase = ignoreCase;
      in.source = random.text(c.sourceLength);
      ASSERT_EQ(replaced(in), reference(in)) << c.name << ": " << describe(in);
    }
  }
}

}  // namespace
}  // namespace velmora::core
