// The script interpreter: a Pascal loop of 10 million integer additions and
// a loop of 100 000 calls of a script function, each run from its compiled
// program (the compile is measured on its own), and the same call loop in
// Basic. Google Benchmark reports the time of one run; the counters give
// the cost of one addition and of one call.
#include "platform/script/scripter.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::script::Scripter;

constexpr const char* kAdditions =
    "var i, n: Integer;\n"
    "begin\n"
    "  n := 0;\n"
    "  for i := 1 to 10000000 do n := n + i;\n"
    "  if n <> 50000005000000 then raise Exception.Create('falsche Summe');\n"
    "end.";

constexpr const char* kCalls =
    "var i, n: Integer;\n"
    "function Next(x: Integer): Integer; begin Result := x + 1; end;\n"
    "begin\n"
    "  n := 0;\n"
    "  for i := 1 to 100000 do n := Next(n);\n"
    "  if n <> 100000 then raise Exception.Create('falsche Zahl');\n"
    "end.";

constexpr const char* kBasicCalls =
    "Function NextOne(x)\n"
    "  NextOne = x + 1\n"
    "End Function\n"
    "Dim i, n\n"
    "n = 0\n"
    "For i = 1 To 100000\n"
    "  n = NextOne(n)\n"
    "Next\n"
    "If n <> 100000 Then Raise Exception.Create(\"falsche Zahl\")\n";

void runProgram(benchmark::State& state, const char* source, Scripter::Language language, double operations) {
  Scripter scripter(language);
  scripter.setSourceText(QString::fromUtf8(source));
  if (!scripter.compile()) {
    state.SkipWithError("the benchmark program does not compile");
    return;
  }
  const auto program = scripter.compiledProgram();
  for (auto _ : state) {
    scripter.setCompiledProgram(program);  // fresh globals each run
    scripter.execute();
  }
  state.counters["ns_per_operation"] = benchmark::Counter(operations * double(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PascalAdditions(benchmark::State& state) { runProgram(state, kAdditions, Scripter::Language::Pascal, 1e7); }
void BM_PascalCalls(benchmark::State& state) { runProgram(state, kCalls, Scripter::Language::Pascal, 1e5); }
void BM_BasicCalls(benchmark::State& state) { runProgram(state, kBasicCalls, Scripter::Language::Basic, 1e5); }

void BM_CompilePascal(benchmark::State& state) {
  Scripter scripter;
  scripter.setSourceText(QString::fromUtf8(kCalls));
  for (auto _ : state) benchmark::DoNotOptimize(scripter.compile());
}

}  // namespace

BENCHMARK(BM_PascalAdditions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PascalCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasicCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompilePascal)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
