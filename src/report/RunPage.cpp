/*
 * Writes the run report as one HTML page through a TAtomicFileStream. WriteRunPage checks what
 * lies at the path, opens the stream and hands it to WritePage, which writes the head, the
 * outcome, the figures, the chart, the objects not converted, the follow-ups and the diffs, in
 * that order. Every piece passes through one TPageOutput: Raw writes markup as it is and Text
 * escapes it first. One TShownPaths, made from the base folder, serves every place cell on the
 * page. An EInOutError raised while writing comes out again naming the report's path.
 */
#include "report/RunPage.h"

#include <algorithm>
#include <map>

#include "engine/FollowUpGroups.h"
#include "engine/Replace.h"
#include "report/ConvertedTally.h"
#include "report/HtmlText.h"
#include "rtl/AtomicFileStream.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// The style is inline so the page needs no other file; the class names here (ok, failed, bar,
// place, rule, followUpGroup, and the a, d, k and h spans inside diff blocks) are the ones the
// page's markup uses.
const char* const PageStyle = R"(<style>
body{font:15px/1.45 system-ui,sans-serif;margin:0 auto;max-width:70em;padding:1em 2em;color:#1d2430;background:#fff}
h1{font-size:1.6em;margin:.2em 0}h2{font-size:1.25em;border-bottom:2px solid #d8dee8;padding-bottom:.2em;margin-top:1.6em}
h3{font-size:1.05em;margin:1.1em 0 .4em}.count{color:#5b6578;font-weight:normal}
.outcome{font-size:1.1em;padding:.5em .8em;border-radius:4px}.ok{background:#e5f4e8}.failed{background:#fbe4e4}
dl.figures{display:flex;flex-wrap:wrap;gap:.8em;margin:0}dl.figures div{border:1px solid #d8dee8;border-radius:4px;padding:.5em 1em;min-width:9em}
dl.figures dt{color:#5b6578;font-size:.9em}dl.figures dd{margin:0;font-size:1.6em;font-weight:600}
table{border-collapse:collapse;width:100%}td,th{text-align:left;vertical-align:top;padding:.25em .5em;border-bottom:1px solid #eef1f5}
table.options th{width:10em;color:#5b6578;font-weight:normal}
table.chart th{font-weight:normal;white-space:nowrap;width:1%}table.chart td.n{width:3em;text-align:right}
.bar{background:#3d7bd9;height:1em;border-radius:2px;min-width:2px}
td.place{white-space:nowrap;font-family:monospace;width:12em}td.rule{color:#5b6578;font-size:.9em;width:16em}
tr.followUpGroup td{font-weight:600}td.places{white-space:nowrap;width:12em}tr.place td.place{padding-left:1.5em}
pre.diff{background:#f7f8fa;border:1px solid #e2e6ec;padding:.5em;overflow-x:auto;font-size:13px;line-height:1.3}
pre.diff .a{background:#e3f6e5;color:#14532d}pre.diff .d{background:#fde8e8;color:#7f1d1d}
pre.diff .k{color:#6b3fa0}pre.diff .h{font-weight:600}
</style>
)";

const char* const TextReplaceFailed = "Replace failed.";

// The page's text as it goes to the file: markup as it is, text escaped.
class TPageOutput {
 public:
  explicit TPageOutput(TAtomicFileStream& out) : FOut(out) {}
  // Each writer returns the object, so one statement can chain several pieces of markup and text.
  TPageOutput& Raw(std::string_view markup) {
    FOut.Write(markup);
    return *this;
  }
  // One buffer is reused for every escape; it is cleared first so no earlier text comes out again.
  TPageOutput& Text(std::string_view text) {
    FEscaped.clear();
    AppendEscaped(FEscaped, text);
    return Raw(FEscaped);
  }
  TPageOutput& Number(std::size_t number) { return Raw(std::to_string(number)); }

 private:
  TAtomicFileStream& FOut;
  std::string FEscaped;
};

// Failure is checked before the dry-run flag, so a failed dry run still reads "Replace failed.". A
// dry run with ChangeCount 1 reads "1 file would change.", and with 3 it reads "3 files".
std::string OutcomeText(const TReportedRun& run, const TRunOutcome& outcome) {
  if (!outcome.Success)
    return TextReplaceFailed;
  if (!run.Request.Options.DryRun)
    return TextReplacePerformed;
  const int count = run.Result.ChangeCount;
  return "Dry run: no file was changed. " + std::to_string(count) +
         (count == 1 ? " file" : " files") + " would change.";
}

void WriteHead(TPageOutput& page, const std::string& title) {
  page.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n")
      .Raw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>")
      .Text(title)
      .Raw("</title>\n")
      .Raw(PageStyle)
      .Raw("</head>\n<body>\n");
}

void WriteOutcome(TPageOutput& page, const TReportedRun& run, const TRunOutcome& outcome,
                  const std::string& title) {
  page.Raw("<header><h1>").Text(title).Raw("</h1>\n<p id=\"outcome\" class=\"outcome ");
  page.Raw(outcome.Success ? "ok" : "failed").Raw("\">").Text(OutcomeText(run, outcome));
  // The error goes on its own line inside the same outcome paragraph, under the outcome text.
  if (!outcome.Error.empty())
    page.Raw("<br>").Text(outcome.Error);
  page.Raw("</p></header>\n");
}

void WriteFigure(TPageOutput& page, const char* id, const char* label, std::size_t value) {
  page.Raw("<div><dt>").Raw(label).Raw("</dt><dd id=\"").Raw(id).Raw("\">").Number(value);
  page.Raw("</dd></div>");
}

void WriteOption(TPageOutput& page, const char* label, const std::string& value) {
  // An empty value drops its row entirely: an empty Project, for instance, leaves no Project row.
  if (!value.empty())
    page.Raw("<tr><th>").Raw(label).Raw("</th><td>").Text(value).Raw("</td></tr>\n");
}

void WriteFigures(TPageOutput& page, const TReportedRun& run, const TRunOutcome& outcome,
                  const TConvertedTally& converted) {
  // Follow-ups are counted by places, as the follow-up section's heading counts them, so the
  // figure and the section agree.
  const std::size_t followUps = PlaceCount(GroupFollowUpPlaces(run.Result.FollowUps));
  page.Raw("<section id=\"figures\"><h2>Figures</h2>\n<dl class=\"figures\">");
  WriteFigure(page, "filesChanged", "Files changed",
              static_cast<std::size_t>(run.Result.ChangeCount));
  WriteFigure(page, "objectsConverted", "Objects converted", converted.Total());
  WriteFigure(page, "objectsNotConverted", "Objects not converted", run.Result.NotConverted.size());
  WriteFigure(page, "followUpCount", "Left to do by hand", followUps);
  // Damaged files are counted as skipped too.
  WriteFigure(page, "filesSkipped", "Files skipped",
              run.Result.Skipped.size() + run.Result.Damaged.size());
  page.Raw("</dl>\n<table class=\"options\">\n");
  const TReplaceOptions& options = run.Request.Options;
  WriteOption(page, "Converted from", outcome.From);
  WriteOption(page, "Project", outcome.Project);
  WriteOption(page, "Folder", options.Directory);
  WriteOption(page, "Undo file", run.Result.UndoPath);
  WriteOption(page, "Log file", run.Result.LogPath);
  page.Raw("</table></section>\n");
}

void WriteChart(TPageOutput& page, const TConvertedTally& converted) {
  const auto rows = converted.PerClass();
  page.Raw("<section id=\"chart\"><h2>Objects converted per class</h2>\n");
  if (rows.empty())
    page.Raw("<p>No object was converted.</p>\n");
  else
    page.Raw("<table class=\"chart\">\n");
  // The first row's count is the full-width bar. With 40 first and 10 later, the later bar is
  // 10*100/40 = 25%. The 1 only keeps front() from being read on an empty list, where the loop
  // runs no times.
  const std::size_t most = rows.empty() ? 1 : rows.front().second;
  for (const auto& [classes, count] : rows) {
    page.Raw("<tr><th>").Text(classes).Raw("</th><td><div class=\"bar\" style=\"width:");
    page.Number(count * 100 / most).Raw("%\"></div></td><td class=\"n\">").Number(count);
    page.Raw("</td></tr>\n");
  }
  page.Raw(rows.empty() ? "</section>\n" : "</table></section>\n");
}

void WritePlace(TPageOutput& page, TShownPaths& paths, const std::string& file, int line) {
  page.Raw("<td class=\"place\">")
      .Text(paths.Of(file))
      .Raw(":")
      .Number(static_cast<std::size_t>(std::max(line, 0)));
  page.Raw("</td>");
}

void WriteNotConverted(TPageOutput& page, const std::vector<TNotConvertedObject>& spots,
                       TShownPaths& paths) {
  // No section at all is written when the list is empty. The chart and the follow-ups, by
  // contrast, state that nothing is there.
  if (spots.empty())
    return;
  page.Raw("<section id=\"notConverted\"><h2>Objects not converted <span class=\"count\">(");
  page.Number(spots.size()).Raw(")</span></h2>\n<table>\n");
  for (const TNotConvertedObject& spot : spots) {
    page.Raw("<tr>");
    WritePlace(page, paths, spot.File, spot.Line);
    page.Raw("<td>").Text(spot.Name).Raw(": ").Text(spot.Type);
    if (!spot.Detail.empty())
      page.Raw(" ").Text(spot.Detail);
    page.Raw("</td><td class=\"rule\">").Text(spot.Rule).Raw("</td></tr>\n");
  }
  page.Raw("</table></section>\n");
}

void WriteCategoryHeading(TPageOutput& page, const std::string& category, std::size_t count) {
  page.Raw("<h3>").Text(category).Raw(" <span class=\"count\">(").Number(count);
  page.Raw(")</span></h3>\n<table>\n");
}

void WriteRule(TPageOutput& page, const std::string& rule) {
  page.Raw("<td class=\"rule\">");
  if (!rule.empty())
    page.Raw("rule: ").Text(rule);
  page.Raw("</td></tr>\n");
}

// A group of one place is its item's row; a larger one a row with what to
// do and the number of places, then a row per place naming its object.
void WriteGroup(TPageOutput& page, const TFollowUpPlaces& group, TShownPaths& paths) {
  // A single place needs no group row: its reason and rule sit on the place's own row.
  if (group.Places.size() == 1) {
    const TFollowUp item = group.Place(0);
    page.Raw("<tr class=\"followUp\">");
    WritePlace(page, paths, item.File, item.Line);
    page.Raw("<td>").Text(item.Reason).Raw("</td>");
    // WriteRule closes the row, so both branches end the group's first row through it.
    return WriteRule(page, item.Rule);
  }
  page.Raw("<tr class=\"followUpGroup\"><td class=\"places\">");
  page.Number(group.Places.size()).Raw(" places</td><td>").Text(group.Title).Raw("</td>");
  WriteRule(page, group.Rule);
  for (std::size_t k = 0; k < group.Places.size(); ++k) {
    const TFollowUp item = group.Place(k);
    page.Raw("<tr class=\"place\">");
    WritePlace(page, paths, item.File, item.Line);
    // Place rows leave the rule cell empty; the rule is shown once, on the group row.
    page.Raw("<td>").Text(item.Object).Raw("</td><td></td></tr>\n");
  }
}

// The follow-ups as the printed list groups them: a heading per category
// with its count, then its groups.
void WriteFollowUps(TPageOutput& page, const TFollowUpList& items, TShownPaths& paths) {
  const std::vector<TFollowUpPlaces> groups = GroupFollowUpPlaces(items);
  page.Raw("<section id=\"followUps\"><h2>Left to do by hand <span class=\"count\">(");
  page.Number(PlaceCount(groups)).Raw(")</span></h2>\n");
  if (groups.empty())
    page.Raw("<p>Nothing is left to do by hand.</p>\n");
  // A category's groups must lie together. find_if stops at the first group of another category,
  // so a category that comes back later gets a second heading. Groups of 2 and 1 places under one
  // category give a heading of (3).
  for (auto group = groups.begin(); group != groups.end();) {
    const auto end = std::find_if(group, groups.end(), [&](const TFollowUpPlaces& other) {
      return other.Category != group->Category;
    });
    std::size_t places = 0;
    for (auto counted = group; counted != end; ++counted)
      places += counted->Places.size();
    WriteCategoryHeading(page, group->Category, places);
    for (; group != end; ++group)
      WriteGroup(page, *group, paths);
    // This closes the table that WriteCategoryHeading opened for this category.
    page.Raw("</table>\n");
  }
  page.Raw("</section>\n");
}

void WriteDiffs(TPageOutput& page, const TDiffSpool& diffs) {
  page.Raw("<section id=\"diffs\"><h2>Changes <span class=\"count\">(");
  page.Number(static_cast<std::size_t>(diffs.Count())).Raw(diffs.Count() == 1 ? " file" : " files");
  page.Raw(")</span></h2>\n");
  // The spool's pieces are written with Raw, unescaped, so what the spool holds goes into the page
  // as markup.
  diffs.CopyTo([&page](std::string_view section) { page.Raw(section); });
  page.Raw("</section>\n");
}

std::string PageTitle(const TRunOutcome& outcome, const TReportedRun& run) {
  // A project run is named after its project file, a folder run after its folder.
  const std::string& source =
      outcome.Project.empty() ? run.Request.Options.Directory : outcome.Project;
  return "Conversion report: " + ExtractFileName(source);
}

void WritePage(TAtomicFileStream& out, const TReportedRun& run, const TRunOutcome& outcome,
               const std::string& baseFolder, const TPageParts& parts) {
  TPageOutput page(out);
  TShownPaths paths(baseFolder);
  const std::string title = PageTitle(outcome, run);
  WriteHead(page, title);
  WriteOutcome(page, run, outcome, title);
  WriteFigures(page, run, outcome, parts.Converted);
  WriteChart(page, parts.Converted);
  WriteNotConverted(page, run.Result.NotConverted, paths);
  WriteFollowUps(page, run.Result.FollowUps, paths);
  WriteDiffs(page, parts.Diffs);
  page.Raw("</body>\n</html>\n");
}

}  // namespace

bool IsHtmlReportPath(const std::string& path) {
  // ".htm" is checked on its own because ".html" does not end in it. The header states that any
  // letter case matches, so "Report.Html" counts.
  return EndsText(path, ".HTML") || EndsText(path, ".HTM");
}

void WriteRunPage(const std::string& path, const TReportedRun& run, const TRunOutcome& outcome,
                  const std::string& baseFolder, const TDiffSpool& diffs) {
  // The converted objects are counted from the run's own list, for a run whose result holds them.
  const TConvertedTally converted(run.Result.Converted);
  WriteRunPage(path, run, outcome, baseFolder, {diffs, converted});
}

void WriteRunPage(const std::string& path, const TReportedRun& run, const TRunOutcome& outcome,
                  const std::string& baseFolder, const TPageParts& parts) {
  TFileSystem& fs = DefaultFileSystem();
  const TFileKind kind = fs.KindOf(path);
  // This check comes before the stream is made. Nothing at the path (fkNone) is allowed, while a
  // directory or a link is refused.
  if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
    throw EInOutError("Cannot write the report \"" + path + "\": it is not a regular file.");
  try {
    TAtomicFileStream out(fs, path);
    WritePage(out, run, outcome, baseFolder, parts);
    // Commit is reached only once the whole page is written; anything thrown earlier skips it.
    out.Commit();
  } catch (const EInOutError& error) {
    throw EInOutError("Cannot write the report \"" + path + "\": " + error.what());
  }
}

}  // namespace migwizard
