// Scanning speed of TPasParser over generated unit and form texts, in bytes
// per second; the baseline that the unit and form rewriting benchmarks are
// compared with. BM_CountLines is the memory-bound floor: one pass over the
// same bytes that only counts line breaks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "scanner/PasParser.h"

namespace {

using migwizard::TokenEnd;
using migwizard::TPasParser;

constexpr std::size_t TextSize = 4 << 20;

std::string GenerateUnit() {
  std::string text = "unit Generated;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, DBTables;\r\n\r\n";
  for (int i = 0; text.size() < TextSize; ++i) {
    const std::string n = std::to_string(i);
    text += "type\r\n  TForm" + n + " = class(TForm)\r\n    Database" + n +
            ": TDatabase;\r\n    Query" + n + ": TQuery; // the main query\r\n" +
            "    procedure Open" + n + "(Sender: TObject);\r\n  end;\r\n\r\n" +
            "{ Opens the query of form " + n + " }\r\nprocedure TForm" + n + ".Open" + n +
            "(Sender: TObject);\r\nbegin\r\n  Query" + n + ".SQL.Text := 'select * from T" + n +
            " where ID = ''' + IntToStr($FF + " + n + ") + '''';\r\n  Query" + n +
            ".Open;\r\nend;\r\n\r\n";
  }
  return text;
}

std::string GenerateForm() {
  std::string text = "object Form1: TForm1\r\n  Left = 192\r\n  Caption = 'Main'\r\n";
  for (int i = 0; text.size() < TextSize; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Query" + n + ": TQuery\r\n    DatabaseName = 'MyAlias'\r\n" +
            "    SQL.Strings = (\r\n      'select * from T" + n + "'\r\n" +
            "      'where ID = :ID')\r\n    Left = " + n + "\r\n    Top = 1.5E-3\r\n" +
            "    ParamData = <\r\n      item\r\n        DataType = ftInteger\r\n" +
            "        Name = 'ID'\r\n      end>\r\n    Data = {\r\n" +
            "      0A0B0C0D0E0F101112131415161718191A1B1C1D1E1F20212223}\r\n  end\r\n";
  }
  return text + "end\r\n";
}

const std::string& UnitText() {
  static const std::string text = GenerateUnit();
  return text;
}

const std::string& FormText() {
  static const std::string text = GenerateForm();
  return text;
}

void ScanWithLexem(benchmark::State& state, const std::string& text) {
  std::string lexem;
  for (auto _ : state) {
    TPasParser parser(text);
    int tokens = 0;
    while (parser.GetNext(lexem) != TokenEnd)
      ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CountLines(benchmark::State& state) {
  const std::string& text = FormText();
  for (auto _ : state)
    benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ScanUnit(benchmark::State& state) {
  ScanWithLexem(state, UnitText());
}

void BM_ScanForm(benchmark::State& state) {
  ScanWithLexem(state, FormText());
}

// The same scan without copying each token's text.
void BM_ScanFormNoCopy(benchmark::State& state) {
  const std::string& text = FormText();
  for (auto _ : state) {
    TPasParser parser(text);
    std::size_t bytes = 0;
    while (parser.GetNext() != TokenEnd)
      bytes += parser.Token().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Unit rewriting scans every comment again with a scanner of its own: the
// cost of a new scanner over a short text.
void BM_ScanShortComment(benchmark::State& state) {
  const std::string comment = " the main query of TForm1 }";
  std::string lexem;
  for (auto _ : state) {
    TPasParser parser(comment);
    while (parser.GetNext(lexem) != TokenEnd) {
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_CountLines);
BENCHMARK(BM_ScanUnit);
BENCHMARK(BM_ScanForm);
BENCHMARK(BM_ScanFormNoCopy);
BENCHMARK(BM_ScanShortComment);

}  // namespace

BENCHMARK_MAIN();
