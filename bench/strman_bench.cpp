// ReplaceText on a 1 MB letter text: longer and shorter replacements (the
// growing and the shrinking path), ignoring and keeping case, whole words,
// and a text with few occurrences.
#include "core/strings/strman.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::core::AnsiString;
using velmora::core::DelimiterSet;
using velmora::core::StandardDelimiters;
using velmora::core::StringManager;

AnsiString cp1252(const char* utf8) { return velmora::text::toCp1252(QString::fromUtf8(utf8)); }

AnsiString letterText(const AnsiString& paragraph) {
  constexpr qsizetype kSize = 1 << 20;
  AnsiString text;
  text.reserve(kSize + paragraph.size());
  while (text.size() < kSize) text += paragraph;
  return text;
}

const AnsiString& denseText() {
  static const AnsiString text = letterText(
      cp1252("Sehr geehrter Herr [1],\r\nvielen Dank für Ihre Anfrage vom [2]. Herrn [1] senden wir die Unterlagen "
             "an [Firmenname], zu Händen HERR [1].\r\n"));
  return text;
}

const AnsiString& sparseText() {
  static const AnsiString text = [] {
    AnsiString paragraph(10000, 'x');
    paragraph += "[1]";
    return letterText(paragraph);
  }();
  return text;
}

void run(benchmark::State& state, const AnsiString& source, const char* search, const char* replacement,
         const DelimiterSet& delimiters, bool keepCase, bool wholeWord, bool ignoreCase) {
  const AnsiString s = cp1252(search);
  const AnsiString r = cp1252(replacement);
  AnsiString dest;
  for (auto _ : state) {
    StringManager.ReplaceText(s, r, dest, delimiters, keepCase, wholeWord, ignoreCase, source);
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * source.size());
}

void BM_ReplaceLonger(benchmark::State& state) {
  run(state, denseText(), "[1]", "Müller-Lüdenscheidt GmbH & Co. KG", DelimiterSet(), false, false, false);
}
void BM_ReplaceShorter(benchmark::State& state) {
  run(state, denseText(), "[Firmenname]", "K", DelimiterSet(), false, false, false);
}
void BM_ReplaceIgnoreKeepCase(benchmark::State& state) {
  run(state, denseText(), "herr", "Frau", DelimiterSet(), true, false, true);
}
void BM_ReplaceWholeWord(benchmark::State& state) {
  run(state, denseText(), "Herr", "Frau", StandardDelimiters, false, true, true);
}
void BM_ReplaceSparseLonger(benchmark::State& state) {
  run(state, sparseText(), "[1]", "Müller-Lüdenscheidt GmbH & Co. KG", DelimiterSet(), false, false, false);
}

BENCHMARK(BM_ReplaceLonger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceShorter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceIgnoreKeepCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceWholeWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSparseLonger)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
