// Reading RTF into a QTextDocument and writing it back, on texts of 256 kB to
// 4 MB: paragraphs with character formats, 8-bit and Unicode characters,
// list items and table rows, and one text that is mostly one long run. The
// time should grow with the size of the text, not with its square.
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

namespace {

using velmora::richtext::readRtf;
using velmora::richtext::writeRtf;

const QByteArray kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red192\\green0\\blue0;}"
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\r\n";

// A body of about `bytes` bytes in the shape of a long letter.
QByteArray formattedText(qsizetype bytes) {
  QByteArray rtf = kHeader;
  for (int i = 0; rtf.size() < bytes; ++i) {
    const QByteArray n = QByteArray::number(i);
    if (i % 20 == 10) {
      rtf += "\\trowd\\trgaph108\\clbrdrb\\brdrs\\brdrw15\\cellx2000\\cellx5000\\pard\\intbl Zelle " + n +
             "\\cell Gr\\'fc\\'dfe\\cell\\row\r\n";
      continue;
    }
    if (i % 20 == 15) {
      rtf += "\\pard\\ls1 Punkt " + n + " der Aufz\\'e4hlung\\par\r\n";
      continue;
    }
    rtf += "\\pard\\sa120 Absatz " + n + " mit {\\b fettem} und {\\i\\cf1 rotem} Text, Umlaute \\'e4\\'f6\\'fc\\'df, " +
           "{\\f1 eine andere Schrift}, \\u8364? und \\u1046?.\\par\r\n";
  }
  return rtf + "}";
}

// One paragraph that is a single run: what appending to a run costs.
QByteArray oneLongRun(qsizetype bytes) {
  QByteArray rtf = kHeader;
  while (rtf.size() < bytes) rtf += "Ein langer Satz ohne Ende, mit \\'e4 und \\u8364? darin. ";
  return rtf + "}";
}

void read(benchmark::State& state, const QByteArray& rtf) {
  for (auto _ : state) {
    const auto result = readRtf(rtf);
    if (!result.document) state.SkipWithError("the text did not read");
    benchmark::DoNotOptimize(result.document.get());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
  state.SetComplexityN(state.range(0));
}

void BM_ReadFormattedText(benchmark::State& state) { read(state, formattedText(state.range(0))); }
void BM_ReadOneLongRun(benchmark::State& state) { read(state, oneLongRun(state.range(0))); }

void BM_WriteFormattedText(benchmark::State& state) {
  const auto document = readRtf(formattedText(state.range(0))).document;
  qsizetype written = 0;
  for (auto _ : state) {
    const QByteArray rtf = writeRtf(*document);
    written = rtf.size();
    benchmark::DoNotOptimize(rtf.constData());
  }
  state.SetBytesProcessed(state.iterations() * written);
  state.SetComplexityN(state.range(0));
}

constexpr int kFrom = 256 << 10;
constexpr int kTo = 4 << 20;

BENCHMARK(BM_ReadFormattedText)->RangeMultiplier(4)->Range(kFrom, kTo)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReadOneLongRun)->RangeMultiplier(4)->Range(kFrom, kTo)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WriteFormattedText)->RangeMultiplier(4)->Range(kFrom, kTo)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // A QTextDocument needs the font database of a GUI application.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
