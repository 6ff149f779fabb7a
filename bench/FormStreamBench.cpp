// Speed of the component-stream conversions on generated forms, in bytes per
// second of text, against the token scanner over the same text (the baseline,
// in the same run): text to binary, binary to text in Delphi's spelling and in
// the exact spelling, and the check of each form that reads it as those do and
// builds nothing (the read-back of a converted form). BM_Walk is the form walk's pass over the
// text that finds the objects to convert: its scanner asks for every token while a header is read
// and for the keywords and open strings only in between; it converts nothing. The 8 MB and 16 MB
// cases show how the time grows with the form; under /usr/bin/time -v a single case shows the peak
// memory. Each iteration's work is one function of its own, so that an instruction count can take
// it alone, without building the form:
//   valgrind --tool=callgrind --toggle-collect='*TextToBinaryOnce*' FormStreamBench
//     --benchmark_filter='BM_TextToBinary/8$' --benchmark_min_time=0.000001
#include <benchmark/benchmark.h>

#include "FormCorpus.h"
#include "forms/FormHeaderScanner.h"
#include "forms/FormWalkScanner.h"
#include "formstream/FormStream.h"
#include "scanner/PasParser.h"

namespace {

using namespace migwizard;

struct TForm {
  std::string Text;
  std::string Binary;
};

const TForm& Form(int megabytes) {
  static TForm cached;
  static int cachedSize = 0;
  if (cachedSize != megabytes) {
    cached = TForm{};
    cached.Text = ObjectBinaryToText(
        ObjectTextToBinary(bench::GenerateFormText(static_cast<std::size_t>(megabytes) << 20, 9)));
    cached.Binary = ObjectTextToBinary(cached.Text);
    cachedSize = megabytes;
  }
  return cached;
}

[[gnu::noinline]] int ScanOnce(const std::string& text) {
  TPasParser scanner(text);
  int tokens = 0;
  while (scanner.GetNext() != TokenEnd)
    ++tokens;
  return tokens;
}

// The headers the walk completes over the whole text.
[[gnu::noinline]] int WalkOnce(const std::string& text) {
  TFormWalkScanner scanner(text);
  TFormHeaderScanner header;
  int headers = 0;
  for (int code = scanner.Next(false); code != TokenEnd; code = scanner.Next(header.Reading())) {
    if (header.Take(code, scanner.Token(), scanner.PrevPos()) == THeaderStep::Complete)
      ++headers;
  }
  return headers;
}

[[gnu::noinline]] std::string TextToBinaryOnce(const std::string& text) {
  return ObjectTextToBinary(text);
}

[[gnu::noinline]] void CheckTextOnce(const std::string& text) {
  CheckObjectText(text);
}

[[gnu::noinline]] void CheckBinaryOnce(const std::string& binary) {
  CheckObjectBinary(binary, TFloatSpelling::Exact);
}

[[gnu::noinline]] std::string BinaryToTextOnce(const std::string& binary, TFloatSpelling spelling) {
  return ObjectBinaryToText(binary, spelling);
}

void BM_Scan(benchmark::State& state) {
  const std::string& text = Form(static_cast<int>(state.range(0))).Text;
  for (auto _ : state)
    benchmark::DoNotOptimize(ScanOnce(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Walk(benchmark::State& state) {
  const std::string& text = Form(static_cast<int>(state.range(0))).Text;
  for (auto _ : state)
    benchmark::DoNotOptimize(WalkOnce(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_TextToBinary(benchmark::State& state) {
  const TForm& form = Form(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(TextToBinaryOnce(form.Text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * form.Text.size()));
}

void BM_CheckText(benchmark::State& state) {
  const TForm& form = Form(static_cast<int>(state.range(0)));
  for (auto _ : state)
    CheckTextOnce(form.Text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * form.Text.size()));
}

void BM_CheckBinary(benchmark::State& state) {
  const TForm& form = Form(static_cast<int>(state.range(0)));
  for (auto _ : state)
    CheckBinaryOnce(form.Binary);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * form.Text.size()));
}

void BinaryToText(benchmark::State& state, TFloatSpelling spelling) {
  const TForm& form = Form(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(BinaryToTextOnce(form.Binary, spelling));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * form.Text.size()));
}

void BM_BinaryToText(benchmark::State& state) {
  BinaryToText(state, TFloatSpelling::Delphi);
}
void BM_BinaryToTextExact(benchmark::State& state) {
  BinaryToText(state, TFloatSpelling::Exact);
}

BENCHMARK(BM_Scan)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextToBinary)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckText)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryToText)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryToTextExact)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckBinary)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
