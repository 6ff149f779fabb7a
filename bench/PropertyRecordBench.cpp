// What recording every property's fate (the report's details) costs the form
// rewriting: ConvertFormText on a generated form with the rules recording
// only what they drop (the baseline, as every run does) and recording every
// property (as a run with a report does), in the same run.
#include <benchmark/benchmark.h>

#include "FormCorpus.h"
#include "forms/FormFile.h"
#include "forms/VRXFormParser.h"

namespace {

using namespace migwizard;

const std::string& Form() {
  static const std::string text = bench::GenerateFormText(std::size_t{20} << 20, 9);
  return text;
}

void BM_Convert(benchmark::State& state) {
  const std::string& text = Form();
  auto parser = TVRXFormParser::Create(TFormParseState::Create);
  parser->SetRecordAllChanges(state.range(0) != 0);
  const TTypeLookup findType = [](const std::string& type, std::string& newType) {
    if (type == "TQuery")
      newType = "TVRXQuery";
    if (type == "TTable")
      newType = "TVRXTable";
    return !newType.empty();
  };
  std::size_t changes = 0;
  for (auto _ : state) {
    TFormConversion result;
    ConvertFormText(text, findType, *parser, result);
    changes = 0;
    for (const TConvertedObject& object : result.Converted)
      changes += object.Properties.size();
    benchmark::DoNotOptimize(changes);
  }
  state.counters["recorded"] = static_cast<double>(changes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// 0: only the drops (the baseline); 1: every property.
BENCHMARK(BM_Convert)->ArgName("all")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
