// Speed of the form parser on an object with many nested objects: a query
// with thousands of field objects, as a wide table's query has. Collecting
// the nested objects must be linear in their number: BM_Ratios reports the
// time of a query with 20,000 fields over that of one with 10,000 (about 2
// when linear, 4 when quadratic), and how many times slower the parse is
// than the token scanner over the same text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include "forms/VRXFormParser.h"
#include "scanner/PasParser.h"

namespace {

using migwizard::TFormParser;
using migwizard::TFormParseState;
using migwizard::TokenEnd;
using migwizard::TPasParser;
using migwizard::TVRXFormParser;

// A query at level 1 with `fields` field objects.
std::string QueryWithFields(int fields) {
  std::string text =
      "  object Query1: TQuery\r\n    SQL.Strings = (\r\n      'select * from T')\r\n";
  for (int i = 0; i < fields; ++i) {
    const std::string name = "Query1F" + std::to_string(i);
    text += "    object " + name + ": TStringField\r\n      FieldName = 'F" + std::to_string(i) +
            "'\r\n      Size = 20\r\n    end\r\n";
  }
  return text + "  end\r\n";
}

const std::string& Text(int fields) {
  static std::map<int, std::string> texts;
  auto found = texts.find(fields);
  if (found == texts.end())
    found = texts.emplace(fields, QueryWithFields(fields)).first;
  return found->second;
}

void ParseAndBuild(TFormParser& parser, const std::string& text) {
  parser.SetNewClassName("TVRXQuery");
  int position = 3;
  if (!parser.Parse(text, "<object>", position))
    throw std::runtime_error("the benchmark object did not parse");
  std::string objectText;
  parser.BuildObjectText(1, objectText);
  benchmark::DoNotOptimize(objectText.data());
}

void Scan(const std::string& text) {
  TPasParser scanner(text);
  int tokens = 0;
  while (scanner.GetNext() != TokenEnd)
    ++tokens;
  benchmark::DoNotOptimize(tokens);
}

void BM_Parse(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  auto parser = TVRXFormParser::Create(TFormParseState::Create);
  for (auto _ : state)
    ParseAndBuild(*parser, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

template <typename TWork>
void Fastest(double& best, TWork work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (best == 0 || seconds < best)
    best = seconds;
}

void BM_Ratios(benchmark::State& state) {
  auto parser = TVRXFormParser::Create(TFormParseState::Create);
  double parse10k = 0, parse20k = 0, scan20k = 0;
  for (auto _ : state) {
    Fastest(parse10k, [&] { ParseAndBuild(*parser, Text(10000)); });
    Fastest(parse20k, [&] { ParseAndBuild(*parser, Text(20000)); });
    Fastest(scan20k, [&] { Scan(Text(20000)); });
  }
  state.counters["time_20k_over_10k"] = parse20k / parse10k;
  state.counters["parse_vs_scan_20k"] = parse20k / scan20k;
}

BENCHMARK(BM_Parse)->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
