/*
 * Produces a unified diff of two texts and can colour one for a terminal. Lines are compared with
 * dtl, the edit script is reordered so that removals come before additions in each run of changes,
 * and changes close enough are joined into hunks with three lines of context, their ranges and the
 * missing-newline marker written as diff writes them. The edits hold string_views into the
 * caller's texts only while the diff is built; the result is a new string.
 */
#include "engine/UnifiedDiff.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace migwizard {

namespace {

constexpr std::ptrdiff_t ContextLines = 3;
// Above this many lines the difference is computed in dtl's mode that keeps
// less per step, so that memory grows with the files, not with their product.
constexpr std::size_t HugeLines = 20000;

enum class TOp : char { Common = ' ', Removed = '-', Added = '+' };

struct TEdit {
  TOp Op;
  std::string_view Line;
};

// Each piece keeps its LF and a final line without one is kept as it is; an empty text gives no
// lines, so a piece is never empty.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::vector<TEdit> EditScript(std::string_view oldText, std::string_view newText) {
  const std::vector<std::string_view> a = SplitLines(oldText);
  const std::vector<std::string_view> b = SplitLines(newText);
  dtl::Diff<std::string_view> diff(a, b);
  if (a.size() + b.size() > HugeLines)
    diff.onHuge();
  diff.compose();
  std::vector<TEdit> edits;
  // Each element pairs a line with its edit type; anything but an addition or a deletion counts as
  // common.
  for (const auto& [line, info] : diff.getSes().getSequence()) {
    const TOp op = info.type == dtl::SES_ADD      ? TOp::Added
                   : info.type == dtl::SES_DELETE ? TOp::Removed
                                                  : TOp::Common;
    edits.push_back({op, line});
  }
  // Within each run of changes the removed lines come first, as diff prints them.
  for (auto run = edits.begin(); run != edits.end();) {
    const auto end =
        std::find_if(run, edits.end(), [](const TEdit& edit) { return edit.Op == TOp::Common; });
    std::stable_partition(run, end, [](const TEdit& edit) { return edit.Op == TOp::Removed; });
    // Steps past the common edit that ended the run; a common edit at `run` itself gives an empty
    // run.
    run = end == edits.end() ? end : end + 1;
  }
  return edits;
}

// "start,count" as diff prints a range: the count left out when it is one,
// an empty range starting at the line before it.
std::string RangeText(std::ptrdiff_t start, std::ptrdiff_t count) {
  // (5, 1) gives "5", (5, 3) gives "5,3", and (5, 0) gives "4,0", naming the line after which the
  // empty range lies.
  if (count == 1)
    return std::to_string(start);
  return std::to_string(count == 0 ? start - 1 : start) + "," + std::to_string(count);
}

void AppendLine(std::string& out, char prefix, std::string_view line) {
  out += prefix;
  out += line;
  // A line without a trailing LF is the text's last line; it is ended here and followed by diff's
  // marker, so every output line ends with LF.
  if (line.empty() || line.back() != '\n')
    out += "\n\\ No newline at end of file\n";
}

// One hunk over edits [first, last).
void AppendHunk(std::string& out, const std::vector<TEdit>& edits, std::ptrdiff_t first,
                std::ptrdiff_t last) {
  // Line numbers are one-based: every edit before the hunk except an addition moves the old start,
  // and every one except a removal moves the new start. Common, Removed, Added before the hunk
  // give old start 3 and new start 3.
  std::ptrdiff_t oldStart = 1;
  std::ptrdiff_t newStart = 1;
  for (std::ptrdiff_t i = 0; i < first; ++i) {
    oldStart += edits[i].Op != TOp::Added ? 1 : 0;
    newStart += edits[i].Op != TOp::Removed ? 1 : 0;
  }
  std::ptrdiff_t oldCount = 0;
  std::ptrdiff_t newCount = 0;
  for (std::ptrdiff_t i = first; i < last; ++i) {
    oldCount += edits[i].Op != TOp::Added ? 1 : 0;
    newCount += edits[i].Op != TOp::Removed ? 1 : 0;
  }
  out += "@@ -" + RangeText(oldStart, oldCount) + " +" + RangeText(newStart, newCount) + " @@\n";
  for (std::ptrdiff_t i = first; i < last; ++i)
    AppendLine(out, static_cast<char>(edits[i].Op), edits[i].Line);
}

}  // namespace

std::string UnifiedDiff(std::string_view oldText, std::string_view newText,
                        const std::string& oldLabel, const std::string& newLabel) {
  // Equal texts give an empty string, without even the two header lines.
  if (oldText == newText)
    return std::string();
  const std::vector<TEdit> edits = EditScript(oldText, newText);
  const auto size = static_cast<std::ptrdiff_t>(edits.size());
  std::string out = "--- " + oldLabel + "\n+++ " + newLabel + "\n";
  std::ptrdiff_t i = 0;
  while (i < size) {
    if (edits[i].Op == TOp::Common) {
      ++i;
      continue;
    }
    // A hunk runs on while the next change is at most two contexts away.
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, i - ContextLines);
    std::ptrdiff_t lastChange = i;
    for (std::ptrdiff_t j = i + 1; j < size && j - lastChange <= 2 * ContextLines + 1; ++j) {
      if (edits[j].Op != TOp::Common)
        lastChange = j;
    }
    const std::ptrdiff_t last = std::min(size, lastChange + 1 + ContextLines);
    AppendHunk(out, edits, first, last);
    // Scanning goes on after the hunk's trailing context.
    i = last;
  }
  return out;
}

std::string ColourDiff(std::string_view diff) {
  std::string out;
  for (std::string_view line : SplitLines(diff)) {
    const char* colour = "";
    // The header test comes before the single - and + tests, so "--- " and "+++ " lines get the
    // header's sequence, not the removal's or the addition's.
    if (line.starts_with("--- ") || line.starts_with("+++ "))
      colour = "\x1b[1m";
    else if (line.starts_with("@@"))
      colour = "\x1b[36m";
    else if (line.starts_with("-"))
      colour = "\x1b[31m";
    else if (line.starts_with("+"))
      colour = "\x1b[32m";
    // Context lines and the no-newline marker are copied unchanged.
    if (*colour == '\0') {
      out += line;
      continue;
    }
    // The reset sequence goes before the line break, so a colour never runs into the next line.
    const bool hasBreak = line.ends_with('\n');
    out += colour;
    out += line.substr(0, line.size() - (hasBreak ? 1 : 0));
    out += "\x1b[0m";
    if (hasBreak)
      out += '\n';
  }
  return out;
}

}  // namespace migwizard
