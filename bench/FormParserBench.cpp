// Speed of the form parser: parsing one object and building its new text,
// in bytes per second, with the token scanner over the same text as the
// baseline. Two objects: a typical query (ten properties, a twenty-line SQL
// list, two field objects) and one query with a very long SQL list. Parsing
// one object must be linear in its size: BM_Ratios reports the time of a
// 200,000-line list over that of a 100,000-line one (at most 2.5), and how
// many times faster the scanner reads the same text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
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

std::string SqlLines(int count) {
  std::string text = "    SQL.Strings = (";
  for (int i = 0; i < count; ++i) {
    text += "\r\n      'select ID, NAME, PRICE from PRODUCTS where ID = " + std::to_string(i) + "'";
  }
  return text + ")\r\n";
}

std::string FieldObject(const std::string& name, const std::string& type) {
  return "    object " + name + ": " + type + "\r\n      FieldName = '" + name +
         "'\r\n      Required = True\r\n    end\r\n";
}

// A query as the IDE writes it inside a form, at level 1.
std::string QueryObject(int sqlLines) {
  return "  object Query1: TQuery\r\n"
         "    DatabaseName = 'MyAlias'\r\n"
         "    CachedUpdates = True\r\n"
         "    RequestLive = True\r\n"
         "    UpdateObject = UpdateSQL1\r\n" +
         SqlLines(sqlLines) +
         "    Filter = 'PRICE > 10'\r\n"
         "    Filtered = False\r\n"
         "    Options = [foCaseInsensitive]\r\n"
         "    Left = 40\r\n"
         "    Top = 16\r\n" +
         FieldObject("Query1ID", "TIntegerField") + FieldObject("Query1NAME", "TStringField") +
         "  end\r\n";
}

const std::string& Text(int sqlLines) {
  static std::map<int, std::string> texts;
  auto found = texts.find(sqlLines);
  if (found == texts.end())
    found = texts.emplace(sqlLines, QueryObject(sqlLines)).first;
  return found->second;
}

// What the form rewriting does per object: parse it and build its new text.
void ParseAndBuild(TFormParser& parser, const std::string& text) {
  parser.SetNewClassName("TVRXQuery");
  int position = 3;  // the keyword, after the indentation
  if (!parser.Parse(text, "<object>", position))
    throw std::runtime_error("the benchmark object did not parse");
  std::string objectText;
  parser.BuildObjectText(1, objectText);
  benchmark::DoNotOptimize(objectText.data());
}

void Scan(const std::string& text) {
  std::string lexem;
  TPasParser scanner(text);
  int tokens = 0;
  while (scanner.GetNext(lexem) != TokenEnd)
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

void BM_Scan(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state)
    Scan(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The fastest of the runs so far of `work`, in seconds.
template <typename TWork>
void Fastest(double& best, TWork work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (best == 0 || seconds < best)
    best = seconds;
}

// Ratios measured side by side in one run, each from the fastest of its
// runs, so that other load on the machine disturbs them least.
void BM_Ratios(benchmark::State& state) {
  auto parser = TVRXFormParser::Create(TFormParseState::Create);
  const std::string& typical = Text(20);
  double parseTypical = 0, scanTypical = 0, parse100k = 0, parse200k = 0, scan100k = 0;
  for (auto _ : state) {
    Fastest(parseTypical, [&] {
      for (int i = 0; i < 200; ++i)
        ParseAndBuild(*parser, typical);
    });
    Fastest(scanTypical, [&] {
      for (int i = 0; i < 200; ++i)
        Scan(typical);
    });
    Fastest(parse100k, [&] { ParseAndBuild(*parser, Text(100000)); });
    Fastest(parse200k, [&] { ParseAndBuild(*parser, Text(200000)); });
    Fastest(scan100k, [&] { Scan(Text(100000)); });
  }
  state.counters["typical_parse_vs_scan"] = parseTypical / scanTypical;
  state.counters["large_parse_vs_scan"] = parse100k / scan100k;
  state.counters["time_200k_over_100k"] = parse200k / parse100k;
}

// Wall-clock time: a parse of deep text runs on a helper thread.
BENCHMARK(BM_Scan)->Arg(20)->Arg(100000)->Arg(200000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse)->Arg(20)->Arg(100000)->Arg(200000)->UseRealTime()->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_Ratios)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
