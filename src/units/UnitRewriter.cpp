// Unit rewriting: the conversion of one unit (.pas, .dpr) by a replacer's
// rules.
//
// The unit is scanned token by token and every token is written back, so that
// only the tokens meant to change do: type identifiers the map knows get their
// replacement text, the anchor unit of a uses clause gets the product's units
// after it, type names inside comments get the plain new name, and a resource
// directive that names a form file queues that file for the same job. The
// output is kept only when some token changed.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "rtl/FolderUtils.h"
#include "rtl/LineBreak.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"
#include "units/ClassFieldTracker.h"
#include "units/ClassMembers.h"
#include "units/FormDirectives.h"
#include "units/MemberUses.h"
#include "units/UnitCode.h"
#include "units/UnitFindings.h"
#include "units/UnitRewriter.h"
#include "units/UnitSections.h"
#include "units/UsesClause.h"
#include "units/UsesPlan.h"

namespace migwizard {

namespace {

// The unit scan's findings join the member notes, all in text order, so that
// the rewriting gives each its line in the converted unit.
void MergeNotes(std::vector<TMemberNote>& notes, std::vector<TMemberNote> findings) {
  const auto middle = static_cast<std::ptrdiff_t>(notes.size());
  notes.insert(notes.end(), std::make_move_iterator(findings.begin()),
               std::make_move_iterator(findings.end()));
  std::inplace_merge(notes.begin(), notes.begin() + middle, notes.end(),
                     [](const TMemberNote& a, const TMemberNote& b) { return a.At < b.At; });
}

const char* const TextFormNotFound = "Form file not found: %s";

// The number of line breaks (LF, CR LF or a lone CR) in a text.
int LineBreakCount(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++count;
  }
  return count;
}

// The unit's output: encodes the token texts (a token may end inside a UTF-8
// character) and hands them to the file, the encoding's mark first. Most
// tokens are written back as they stand: those that follow one another in
// the unit's text are gathered into one piece first, so that the file gets
// a few large pieces.
class TUnitOutput {
 public:
  TUnitOutput(TOutputFile& file, const TEncoding& enc)
      : FFile(file),
        FEncoder(enc),
        FPassThrough(enc.Kind != TEncodingKind::Unicode),
        FBuffer(EncodingPreamble(enc)) {}

  // A piece of the unit's own text, written back unchanged.
  void AppendOriginal(std::string_view text) {
    if (FPending.data() + FPending.size() == text.data()) {
      FPending = std::string_view(FPending.data(), FPending.size() + text.size());
      return;
    }
    TakePending();
    FPending = text;
  }

  void Append(std::string_view text) {
    TakePending();
    Take(text);
  }

  // Writes what is left; throws when the text ends inside a character.
  void Finish() {
    TakePending();
    FEncoder.Finish();
    Flush();
  }

 private:
  static constexpr std::size_t BufferSize = 64 * 1024;

  void TakePending() {
    if (!FPending.empty())
      Take(FPending);
    FPending = std::string_view();
  }

  void Take(std::string_view text) {
    // 8-bit and UTF-8 text is written as it is held (after the encoding's
    // mark); only UTF-16 is encoded, through the buffer.
    if (FPassThrough) {
      Flush();
      FFile.Write(text);
      return;
    }
    FBuffer += FEncoder.Append(text);
    if (FBuffer.size() >= BufferSize)
      Flush();
  }

  void Flush() {
    if (FBuffer.empty())
      return;
    FFile.Write(FBuffer);
    FBuffer.clear();
  }

  TOutputFile& FFile;
  TTextEncoder FEncoder;
  bool FPassThrough;
  std::string FBuffer;
  std::string_view FPending;  // unchanged text not yet taken
};

// What the rewriting of one unit reads from and adds to its replacer.
struct TUnitContext {
  const TComponentReplacer& Replacer;
  const std::string& AnchorUnit;  // upper case
  const std::string& AddUnits;
  const std::vector<std::string>& FallbackAnchors;  // upper case
  std::vector<std::string>& FormFiles;              // the form files found, for the job's file list
  const std::string& SourcePath;
  bool Utf8;  // the text is held as UTF-8
  const TMemberCandidates& Candidates;
  bool RenameProperties;      // member uses are renamed as the forms rename properties
  TFolderListings* Listings;  // the run's folder listings, or null
};

// The rewriting of one unit text, token by token.
class TUnitRewriter {
 public:
  // A punctuation mark, space or symbol above ASCII ends a name, in code and
  // in comments (a type name before a typographic apostrophe or between
  // guillemets is still that type's name).
  TUnitRewriter(const TUnitContext& context, std::string_view text)
      : FContext(context),
        FText(text),
        FLetters(context.Utf8 ? TLetterSet::Utf8 : TLetterSet::Ansi),
        FCode(text, FLetters),
        FLookAhead(text),
        FCommentParser(std::string_view()),
        FTracker(FLookAhead),
        FLines(text) {
    FTypeUse.LineBreak = LineBreakOf(text);
    FLookAhead.SetLetterSet(FLetters);
    FCommentParser.SetLetterSet(FLetters);
    // Inside a comment every identifier counts, also after a nested comment
    // opener ("{ see (* TQuery *) }", "// {TQuery}").
    FCommentParser.SetComment("", "");
    FCommentParser.SetAltComment("", "");
    FCommentParser.SetLineComment("");
    // An apostrophe in a comment ("{ Don't open TTable }") opens no string.
    FCommentParser.SetOptions(FCommentParser.Options() | poPlainQuotes);
    Plan(FCode);
  }

  void Run(TUnitOutput& output);
  int Changes() const { return FChanges; }
  bool Unchanged() const { return FUnchanged; }
  // The units and the field the rewriting added, and the forms it queued.
  TUnitAdditions& Additions() { return FAdditions; }
  // The 1-based lines of strings without their closing quote.
  const std::vector<int>& DamagedLines() const { return FDamagedLines; }
  // The resource directives whose form files were not found.
  const std::vector<TMissingForm>& MissingForms() const { return FMissingForms; }
  // The member uses renamed, and those left for the follow-up list (with
  // their lines in the converted unit).
  std::vector<TCodeRename>& MemberRenames() { return FMemberRenames; }
  const std::vector<std::pair<int, TMemberNote>>& MemberNotes() const { return FMemberNotes; }
  // The families of components the tool does not convert that the unit uses.
  std::vector<TFamilyUse>& OtherFamilies() { return FFamilies; }

 private:
  void Plan(const TUnitCode& code);
  bool ProcessToken(int code, std::string_view original, std::string& token);
  void TakeMemberNotes(std::size_t offset);
  bool RenameMember(std::string& token);
  bool ProcessIdent(std::string_view ident, std::string& token);
  bool ProcessComment(std::string_view comment, std::string& token);
  bool ReplaceCommentTypes(std::string_view comment, std::string& result);
  void QueueFormFile(const std::string& comment, const std::string& upper);
  void AddUnitsAfter(std::string& token);
  void InsertInterfaceUnits(TUnitOutput& output);
  bool Removed(std::size_t offset);
  bool IsFieldType();
  void CatchUpTracker();
  void ChooseTransactionName();
  int NextSignificantCode() const;
  // The token being rewritten, and where it starts in the unit.
  const TUnitToken& Current() const { return FCode.AllTokens()[FIndex]; }
  std::size_t At() const { return Current().At; }
  // The line of an offset of the unit in the converted unit, which the
  // lines added and taken out before it have moved.
  int ConvertedLine(std::size_t offset) { return FLines.LineAt(offset) + FLineShift; }

  TUnitContext FContext;
  std::string_view FText;
  TLetterSet FLetters;
  // The unit's tokens, read once: the plan reads the significant ones, the
  // rewriting writes back every one.
  TUnitCode FCode;
  std::size_t FIndex = 0;
  // Looks ahead for the class tracker where a "class" may have no body.
  TPasParser FLookAhead;
  TPasParser FCommentParser;
  TClassFieldTracker FTracker;
  std::size_t FTracked = 0;         // the tokens before this one the tracker has read
  std::size_t FTrackedRemoval = 0;  // the first removal not behind the tracker
  TTypeUse FTypeUse;
  int FPrevSignificant = TokenEnd;
  int FParenDepth = 0;
  bool FInUses = false;
  std::size_t FUsesStart = 0;                   // where the current uses clause's units begin
  std::size_t FFallbackAt = std::string::npos;  // where a unit without the anchor adds its units
  TUsesPlan FPlan;       // where the added units go in a unit with an interface
  TMemberPlan FMembers;  // what becomes of member uses of converted objects
  std::size_t FNextRename = 0;
  std::size_t FNextNote = 0;
  std::vector<TCodeRename> FMemberRenames;
  std::vector<std::pair<int, TMemberNote>> FMemberNotes;
  std::vector<TFamilyUse> FFamilies;
  std::size_t FNextRemoval = 0;
  int FLineShift = 0;
  int FChanges = 0;
  bool FUnchanged = true;
  std::vector<int> FDamagedLines;
  std::vector<TMissingForm> FMissingForms;
  TLineCounter FLines;
  TUnitAdditions FAdditions;
};

// Reads the whole unit once before its first token is written: where the
// added units go, what becomes of member uses and what is left to do by
// hand, all from the same tokens.
void TUnitRewriter::Plan(const TUnitCode& code) {
  const TUnitContext& context = FContext;
  const TTypeLookup findType = [&context](const std::string& oldType, std::string& newType) {
    return context.Replacer.FindType(oldType, newType);
  };
  FFallbackAt = FallbackAnchorAt(code, context.AnchorUnit, context.FallbackAnchors);
  FPlan = PlanUses(ScanUnitSections(code,
                                    [&context](std::string_view word) {
                                      std::string newType;
                                      return context.Replacer.FindType(std::string(word), newType);
                                    }),
                   context.AddUnits, context.AnchorUnit, FFallbackAt, FTypeUse.LineBreak);
  FMembers = PlanMemberUses(code, findType, context.Candidates, context.RenameProperties);
  TUnitFindings findings = ScanUnitFindings(code, findType, context.Replacer.FamilyFollowUps());
  MergeNotes(FMembers.Notes, std::move(findings.Notes));
  FFamilies = std::move(findings.Families);
}

void TUnitRewriter::Run(TUnitOutput& output) {
  std::string token;
  const std::vector<TUnitToken>& tokens = FCode.AllTokens();
  const bool removals = !FPlan.Removals.empty();
  for (FIndex = 0; FIndex < tokens.size(); ++FIndex) {
    const int code = tokens[FIndex].Code;
    // Half the tokens are blanks: one is written back as it stands unless
    // the interface's units go before it or a removal may take it. No
    // member note starts at a blank, and the class tracker skips them.
    if (code == TokenBlank && !removals && At() != FPlan.InsertAt) {
      output.AppendOriginal(tokens[FIndex].Text);
      continue;
    }
    if (At() == FPlan.InsertAt)
      InsertInterfaceUnits(output);
    if (Removed(At()))
      continue;
    TakeMemberNotes(At());
    // A view of the unit text itself.
    const std::string_view original = tokens[FIndex].Text;
    if (ProcessToken(code, original, token) && token != original) {
      FUnchanged = false;
      output.Append(token);
    } else {
      output.AppendOriginal(original);
    }
    if (code != TokenBlank && code != TokenComment)
      FPrevSignificant = code;
  }
  // A text that ends right after "interface".
  if (FPlan.InsertAt == FText.size())
    InsertInterfaceUnits(output);
}

// Writes the units that go to the interface's uses clause although it does
// not name the anchor (UsesPlan.h).
void TUnitRewriter::InsertInterfaceUnits(TUnitOutput& output) {
  const int line = ConvertedLine(FPlan.InsertAt) + FPlan.InsertLinesBefore;
  output.Append(FPlan.InsertText);
  FLineShift += FPlan.InsertLinesBefore;
  FAdditions.Uses.push_back({line, FPlan.InsertedUnits});
  FUnchanged = false;
  ++FChanges;
}

// True for a token of an implementation entry that the interface took over:
// it is left out of the output, each entry counting as a change.
bool TUnitRewriter::Removed(std::size_t offset) {
  const std::vector<TTextRange>& removals = FPlan.Removals;
  while (FNextRemoval < removals.size() && removals[FNextRemoval].End <= offset)
    ++FNextRemoval;
  if (FNextRemoval == removals.size() || offset < removals[FNextRemoval].Start)
    return false;
  const TTextRange& range = removals[FNextRemoval];
  if (offset == range.Start) {
    FLineShift -= LineBreakCount(FText.substr(range.Start, range.End - range.Start));
    FUnchanged = false;
    ++FChanges;
  }
  return true;
}

// Handles one token; true when it put a text for it in `token`, which may
// still equal the original. Most tokens are written back untouched and
// never copied.
bool TUnitRewriter::ProcessToken(int code, std::string_view original, std::string& token) {
  switch (code) {
    case TokenComment:
      return ProcessComment(original, token);
    case TokenIdent:
      return ProcessIdent(original, token);
    case SymbolSemicolon:
      FInUses = false;
      break;
    case KeywordUses:
      FInUses = true;
      FUsesStart = At() + Current().Text.size();
      break;
    case TokenString:
      // A string cut off at its line's end: the rest of the unit is read
      // as code, and the line is named to be checked by hand.
      if (!Current().Closed)
        FDamagedLines.push_back(FLines.LineAt(At()));
      break;
    case SymbolLeftParen:
      ++FParenDepth;
      break;
    case SymbolRightParen:
      if (FParenDepth > 0)
        --FParenDepth;
      break;
    default:
      break;
  }
  return false;
}

// The member uses noted up to `offset` get their lines in the converted unit.
void TUnitRewriter::TakeMemberNotes(std::size_t offset) {
  const std::vector<TMemberNote>& notes = FMembers.Notes;
  for (; FNextNote < notes.size() && notes[FNextNote].At <= offset; ++FNextNote)
    FMemberNotes.emplace_back(ConvertedLine(notes[FNextNote].At), notes[FNextNote]);
}

// Renames the member use at the scan's position when the plan says so.
bool TUnitRewriter::RenameMember(std::string& token) {
  const std::vector<TMemberRename>& renames = FMembers.Renames;
  const std::size_t at = At();
  while (FNextRename < renames.size() && renames[FNextRename].At < at)
    ++FNextRename;
  if (FNextRename == renames.size() || renames[FNextRename].At != at)
    return false;
  const TMemberRename& rename = renames[FNextRename];
  FMemberRenames.push_back(
      {{}, ConvertedLine(at), rename.Receiver, rename.Member, rename.NewName, rename.Rule});
  token = rename.NewName;
  ++FChanges;
  return true;
}

bool TUnitRewriter::ProcessIdent(std::string_view ident, std::string& token) {
  if (RenameMember(token))
    return true;
  if (FInUses && (SameText(ident, FContext.AnchorUnit) || At() == FFallbackAt)) {
    token.assign(ident);
    AddUnitsAfter(token);
    return true;
  }
  std::string newType;
  if (!FContext.Replacer.FindType(ident, newType))
    return false;
  token.assign(ident);
  FTypeUse.IsDeclaredType = IsFieldType();
  if (FTypeUse.IsDeclaredType && !FTypeUse.TransactionAdded &&
      FContext.Replacer.AddsTransactionField(token, newType)) {
    ChooseTransactionName();
  }
  const bool hadTransaction = FTypeUse.TransactionAdded;
  std::string text;
  FContext.Replacer.GetTypeReplacement(token, newType, FTypeUse, text);
  // The field goes on the line after the declaration it follows.
  if (!hadTransaction && FTypeUse.TransactionAdded) {
    FAdditions.TransactionLine = ConvertedLine(At()) + 1;
    FAdditions.TransactionName = FTypeUse.TransactionName;
    ++FLineShift;
  }
  token = std::move(text);
  ++FChanges;
  return true;
}

// Appends the units to add after an anchor, leaving out those its uses
// clause names already, so that a unit converted before stays as it is, and
// those the interface names when the clause is the implementation's.
void TUnitRewriter::AddUnitsAfter(std::string& token) {
  std::vector<std::string> named = UnitsNamedIn(FText.substr(FUsesStart));
  if (At() >= FPlan.LaterFrom)
    named.insert(named.end(), FPlan.InterfaceNames.begin(), FPlan.InterfaceNames.end());
  const std::string add = UnitsToAdd(FContext.AddUnits, named);
  if (add.empty())
    return;
  FAdditions.Uses.push_back({ConvertedLine(At()), UnitListNames(add)});
  token += add;
  ++FChanges;
}

// The identifier is the type of a field declared directly in a class's
// member list ("Database1: TDatabase;"), not of a parameter, a result, a
// property or a variable.
bool TUnitRewriter::IsFieldType() {
  if (FParenDepth != 0 || FPrevSignificant != SymbolColon)
    return false;
  CatchUpTracker();
  return FTracker.InClassField() && NextSignificantCode() == SymbolSemicolon;
}

// The class tracker reads the code tokens before the one being rewritten,
// those of a removed uses entry left out as the output leaves them out. It
// is asked only after a colon before a converted type, so it reads a unit
// only as far as that: most of a unit's code never needs it.
void TUnitRewriter::CatchUpTracker() {
  const std::vector<TUnitToken>& tokens = FCode.AllTokens();
  const std::vector<TTextRange>& removals = FPlan.Removals;
  for (; FTracked < FIndex; ++FTracked) {
    const TUnitToken& token = tokens[FTracked];
    if (!IsSignificant(token))
      continue;
    while (FTrackedRemoval < removals.size() && removals[FTrackedRemoval].End <= token.At)
      ++FTrackedRemoval;
    if (FTrackedRemoval < removals.size() && removals[FTrackedRemoval].Start <= token.At)
      continue;
    FTracker.Take(token.Code, token.Text);
  }
}

// Names the transaction field of the class the scan is in so that it clashes
// with none of the class's members. A field of that name whose class is the
// transaction's, or becomes it (a unit converted before, or an InterBase
// transaction converted in the same run), is that field already: the class
// then gets none.
void TUnitRewriter::ChooseTransactionName() {
  const TComponentReplacer& replacer = FContext.Replacer;
  const std::string name =
      FreeFieldName(ClassMembers(FText, FTracker.ClassStart(), FLetters), DefaultTransactionName,
                    [&replacer](const std::string& type) {
                      std::string newType;
                      if (!replacer.FindType(type, newType))
                        newType = type;
                      return SameText(newType, replacer.TransactionType());
                    });
  if (name.empty())
    FTypeUse.TransactionAdded = true;
  else
    FTypeUse.TransactionName = name;
}

// The code of the next token that is neither a blank nor a comment.
int TUnitRewriter::NextSignificantCode() const {
  const std::vector<TUnitToken>& tokens = FCode.AllTokens();
  for (std::size_t i = FIndex + 1; i < tokens.size(); ++i) {
    if (IsSignificant(tokens[i]))
      return tokens[i].Code;
  }
  return TokenEnd;
}

bool TUnitRewriter::ProcessComment(std::string_view comment, std::string& token) {
  // Only a comment that opens as a directive can be one ("{$R *.dfm}").
  if (comment.starts_with("{$")) {
    const std::string upper = UpperCase(comment);
    if (IsResourceDirective(upper)) {
      QueueFormFile(std::string(comment), upper);
      return false;
    }
  }
  return ReplaceCommentTypes(comment, token);
}

// Replaces the type names of a comment by their plain new names; the
// comment's first character, its opener, is kept as it is. True when it
// named a type: `result` then holds the new comment. The text before the
// first type name is taken over in one piece.
bool TUnitRewriter::ReplaceCommentTypes(std::string_view comment, std::string& result) {
  if (comment.empty() || !FContext.Replacer.MayNameType(comment))
    return false;
  FCommentParser.SetText(comment.substr(1));
  std::string newType;
  bool found = false;
  for (int code = FCommentParser.GetNext(); code != TokenEnd; code = FCommentParser.GetNext()) {
    const std::string_view token = FCommentParser.Token();
    const bool isType = code == TokenIdent && FContext.Replacer.FindType(token, newType);
    if (isType && !found) {
      result.assign(comment.substr(0, static_cast<std::size_t>(token.data() - comment.data())));
      found = true;
    }
    if (isType) {
      result += newType;
      ++FChanges;
    } else if (found) {
      result += token;
    }
  }
  return found;
}

// Queues the form file a resource directive names, under the name it has on
// disk (found without regard to case). Every directive that finds a form
// queues it, so a form that two directives name is converted twice, each time
// from its unchanged original. A form that is not found is noted: its unit
// is converted, the form cannot be.
void TUnitRewriter::QueueFormFile(const std::string& comment, const std::string& upper) {
  TDirectiveForm form = FindDirectiveForm(FContext.Replacer.FileSystem(), comment, upper,
                                          FContext.SourcePath, FContext.Utf8, FContext.Listings);
  if (form.Named.empty())
    return;
  if (form.OnDisk.empty()) {
    FMissingForms.push_back({ConvertedLine(At()), std::move(form.Shown)});
    return;
  }
  FContext.FormFiles.push_back(form.OnDisk);
  FAdditions.Forms.push_back(std::move(form.OnDisk));
}

// Each string without its closing quote is a spot to check by hand.
void NoteDamagedLines(const std::string& file, const std::vector<int>& lines,
                      TFileOutcome& outcome) {
  for (const int line : lines) {
    TNotConvertedObject spot;
    spot.File = file;
    spot.Line = line;
    spot.Kind = TSpotKind::Damaged;
    spot.Detail = "a string without its closing quote";
    outcome.LogLines.push_back(NotConvertedLogLine(spot));
    outcome.NotConverted.push_back(std::move(spot));
  }
}

// Each form file that a directive names and that is not there is logged and
// left to do by hand.
void NoteMissingForms(const std::string& file, const std::vector<TMissingForm>& forms,
                      TFileOutcome& outcome) {
  for (const TMissingForm& form : forms) {
    outcome.LogLines.push_back(FormatText(TextFormNotFound, {form.Name}));
    outcome.FollowUps.push_back(MissingFormFollowUp(file, form));
  }
}

// The member uses renamed are logged and listed; those left as they are
// and the unit scan's findings join the follow-ups.
void NoteMemberUses(const std::string& file, TUnitRewriter& rewriter, TFileOutcome& outcome) {
  for (TCodeRename& rename : rewriter.MemberRenames()) {
    rename.File = file;
    outcome.LogLines.push_back(CodeRenameLogLine(rename));
    outcome.CodeRenames.push_back(std::move(rename));
  }
  for (const auto& [line, note] : rewriter.MemberNotes())
    outcome.FollowUps.push_back(
        MemberUseFollowUp(file, line, note.Reason, note.Rule, note.Category));
  for (TFamilyUse& use : rewriter.OtherFamilies()) {
    use.File = file;
    outcome.OtherFamilies.push_back(std::move(use));
  }
}

// What a unit got added joins the outcome, when anything was.
void NoteAdditions(const std::string& file, TUnitAdditions additions, TFileOutcome& outcome) {
  if (additions.Uses.empty() && additions.TransactionLine == 0)
    return;
  additions.File = file;
  outcome.UnitAdditions.push_back(std::move(additions));
}

}  // namespace

void ConvertUnitText(const TComponentReplacer& replacer, std::string_view text,
                     const std::string& sourcePath, const TEncoding& enc, TFileOutcome& outcome,
                     const TConversionChoices& choices) {
  TMemoryOutput file;
  TUnitRewriter rewriter(
      {replacer, replacer.AnchorUnit(), replacer.AddUnits(), replacer.FallbackAnchors(),
       outcome.FormFiles, sourcePath, enc.Kind != TEncodingKind::Default,
       replacer.MemberCandidates(), choices.RenamePropertiesInCode, choices.Listings},
      text);
  // An output without changes is not kept; one with changes is counted, also
  // when an error cut it short (the job then fails as a whole).
  TScopeExit settle([&] {
    if (!rewriter.Unchanged()) {
      outcome.Changed = true;
      outcome.Output = std::move(file.Bytes());
    }
  });
  TUnitOutput output(file, enc);
  rewriter.Run(output);
  output.Finish();
  outcome.LogLines.push_back(ChangesLogLine(rewriter.Changes()));
  NoteDamagedLines(sourcePath, rewriter.DamagedLines(), outcome);
  NoteMissingForms(sourcePath, rewriter.MissingForms(), outcome);
  NoteMemberUses(sourcePath, rewriter, outcome);
  NoteAdditions(sourcePath, std::move(rewriter.Additions()), outcome);
}

}  // namespace migwizard
