// Reading a hive file: many values in one key, many keys in the order the
// store writes them, and many keys numbered as a person or another program
// writes them (out of the store's order). The time per run should grow with
// the number of keys and values, not with its square.
#include "platform/registry/reg_format.h"

#include <benchmark/benchmark.h>

namespace {

using velmora::registry::parseRegFile;

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";
const QByteArray kEnd = "[HKEY_CURRENT_USER\\Velmora-Dateiende]\n";

QByteArray valuesInOneKey(int count) {
  QByteArray text = kHeader + "[HKEY_CURRENT_USER\\Software\\korrand\\Viele]\n";
  for (int i = 0; i < count; ++i) text += "\"Wert" + QByteArray::number(i) + "\"=\"x\"\n";
  return text + kEnd;
}

QByteArray keys(int count, bool storeOrder) {
  QByteArray text = kHeader;
  for (int i = 0; i < count; ++i) {
    const QByteArray number = storeOrder ? QByteArray::number(i).rightJustified(7, '0') : QByteArray::number(i);
    text += "[HKEY_CURRENT_USER\\Software\\korrand\\Key" + number + "]\n\"Name\"=\"x\"\n\n";
  }
  return text + kEnd;
}

void parse(benchmark::State& state, const QByteArray& text) {
  for (auto _ : state) {
    const auto result = parseRegFile(text, kRoot);
    if (!result.ok()) state.SkipWithError("the hive did not parse");
    benchmark::DoNotOptimize(result.root);
  }
  state.SetComplexityN(state.range(0));
}

void BM_ValuesInOneKey(benchmark::State& state) { parse(state, valuesInOneKey(int(state.range(0)))); }
void BM_KeysInStoreOrder(benchmark::State& state) { parse(state, keys(int(state.range(0)), true)); }
void BM_KeysNumbered(benchmark::State& state) { parse(state, keys(int(state.range(0)), false)); }

BENCHMARK(BM_ValuesInOneKey)->RangeMultiplier(4)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KeysInStoreOrder)->RangeMultiplier(4)->Range(12500, 200000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KeysNumbered)->RangeMultiplier(4)->Range(12500, 200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
