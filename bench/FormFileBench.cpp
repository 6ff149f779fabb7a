// Speed of the form rewriting (ConvertFormText: the scanner walk, the form
// grammar for each dataset and the rebuilt object texts) on generated forms,
// in bytes per second, against the token scanner alone over the same text
// (the baseline, in the same run). The 20 MB and 40 MB cases show how the
// time grows with the form; with --benchmark_filter=Convert/40 under
// /usr/bin/time -v the peak memory for a 40 MB form can be read.
#include <benchmark/benchmark.h>

#include "FormCorpus.h"
#include "forms/FormFile.h"
#include "forms/VRXFormParser.h"
#include "scanner/PasParser.h"

namespace {

using namespace migwizard;

const std::string& Form(int megabytes) {
  static std::string cached;
  static int cachedSize = 0;
  if (cachedSize != megabytes) {
    cached.clear();
    cached.shrink_to_fit();
    cached = bench::GenerateFormText(static_cast<std::size_t>(megabytes) << 20, 9);
    cachedSize = megabytes;
  }
  return cached;
}

void BM_Scan(benchmark::State& state) {
  const std::string& text = Form(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TPasParser scanner(text);
    int tokens = 0;
    while (scanner.GetNext() != TokenEnd)
      ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Convert(benchmark::State& state) {
  const std::string& text = Form(static_cast<int>(state.range(0)));
  auto parser = TVRXFormParser::Create(TFormParseState::Create);
  const TTypeLookup findType = [](const std::string& type, std::string& newType) {
    if (type == "TQuery")
      newType = "TVRXQuery";
    if (type == "TTable")
      newType = "TVRXTable";
    return !newType.empty();
  };
  int changes = 0;
  for (auto _ : state) {
    TFormConversion result;
    ConvertFormText(text, findType, *parser, result);
    changes = result.Changes;
  }
  state.counters["objects"] = changes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Scan)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
