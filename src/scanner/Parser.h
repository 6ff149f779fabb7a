// TParser: the general lexer that the Pascal token scanner is built on.
//
// A lexer cuts a text into tokens: runs of blanks, comments, string literals,
// identifiers and keywords, numbers, and single symbol or other characters.
// What counts as a blank, a letter, a symbol, a number character or a string
// quote is decided by virtual character tests, so that a subclass can tune
// them; the tests are evaluated once into 256-entry lookup tables before the
// first token, so that scanning makes no virtual call per character.
//
// The lexer does not copy its text: it keeps a view, and the caller keeps the
// text alive (and unchanged) while the lexer is used. Symbol and keyword
// tables are borrowed the same way.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/StringList.h"

namespace migwizard {

// Token codes of the lexer. Symbol and keyword tables supply their own codes,
// which must differ from these.
constexpr int TokenEnd = 0;         // end of the text; its text is empty
constexpr int TokenBlank = -100;    // a run of blanks and line breaks
constexpr int TokenIdent = -103;    // an identifier that is not a keyword
constexpr int TokenNumber = -104;   // a number: 12, $FF, 1.5e3, 2E-4
constexpr int TokenSymbol = -105;   // a symbol character without a table entry
constexpr int TokenString = -106;   // a string literal
constexpr int TokenChar = -107;     // any other single character
constexpr int TokenComment = -108;  // a comment, its delimiters included

// How the bytes above 0x7F of a text are told apart: which of them are
// letters, that go on a word, and which are other characters, that end it.
enum class TLetterSet {
  // Every byte above 0x7F is a letter: text whose encoding is not known,
  // where a word is never cut inside a character.
  HighBytes,
  // 8-bit text in Windows-1252: its letters (IsCharAlphaA) go on a word, its
  // punctuation, spaces and symbols are characters of their own.
  Ansi,
  // UTF-8 text: each character is read whole; letters (IsUnicodeLetter) go
  // on a word, any other character is a token of its own, all its bytes.
  Utf8,
};

// Option flags: which token kinds GetNext returns instead of skipping.
enum TParserOption : unsigned {
  poReturnBlanks = 1u << 0,
  poReturnComments = 1u << 1,
  // Quote characters are ordinary symbols: no string literals (for the text
  // inside a comment, where an apostrophe is just a character).
  poPlainQuotes = 1u << 2,
};

class TParser {
 public:
  explicit TParser(std::string_view text);
  virtual ~TParser() = default;
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;

  // Scans the next token, puts its text into `lexem` and returns its code.
  // At the end of the text returns TokenEnd and leaves `lexem` empty.
  int GetNext(std::string& lexem);
  // Scans the next token without copying its text; Token() then views it.
  int GetNext();
  // The last token exactly as it stands in the text (quotes always included).
  std::string_view Token() const { return {FText.data() + FTokenStart, FPos - FTokenStart}; }

  // 0-based offset in the text of the first character of the last token
  // (the text's length after TokenEnd).
  std::size_t PrevPos() const { return FTokenStart; }
  // 0-based offset right after the last token: where the next scan starts.
  std::size_t Position() const { return FPos; }
  std::string_view Text() const { return FText; }
  // False when the last string token ended at its line's end (or the text's)
  // without its closing quote.
  bool StringClosed() const { return FStringClosed; }

  // Replaces the text; the next token is the first token of `text`.
  void SetText(std::string_view text);
  // Continues scanning the current text from a 0-based offset (at most its
  // length); offsets stay relative to the whole text.
  void SetPosition(std::size_t offset);

  unsigned Options() const { return FOptions; }
  void SetOptions(unsigned options) { FOptions = options; }
  // On: a string literal's text includes its quotes. Off: the text is the
  // string's value, without the enclosing quotes and with doubled quotes
  // inside read as one.
  bool KeepQuotes() const { return FKeepQuotes; }
  void SetKeepQuotes(bool keep) { FKeepQuotes = keep; }

  // Which bytes above 0x7F are letters; HighBytes unless set.
  TLetterSet LetterSet() const { return FLetterSet; }
  void SetLetterSet(TLetterSet letters);

  // The block comment delimiters ("{" and "}", say); an empty begin turns
  // block comments off. A comment without its end runs to the end of the text.
  const std::string& CommentBegin() const { return FCommentBegin; }
  const std::string& CommentEnd() const { return FCommentEnd; }
  void SetComment(std::string begin, std::string end);
  // A second kind of block comment ("(*" and "*)"); empty begin: none.
  void SetAltComment(std::string begin, std::string end);
  // A comment that runs to the end of its line, the line break not included
  // ("//"); empty: none.
  void SetLineComment(std::string begin);

  // Borrows the table of one-character symbols (sorted, the code as each
  // entry's integer) and the set of characters it holds; null: no symbols.
  void SetSymbolTable(const TStringList* table, const std::bitset<256>& symbolChars);
  // Borrows the sorted, case-insensitive table of keywords (the code as each
  // entry's integer); null: no keywords.
  void SetKeywordTable(const TStringList* table);

  // The character tests. By default: blanks are the space and the control
  // characters but NUL; symbol characters are the ASCII punctuation; letters
  // are the ASCII letters and the bytes above 0x7F the letter set names as
  // letters (in UTF-8 text none: its characters are read whole while
  // scanning, and only on bytes above 0x7F); identifier characters
  // are letters, digits and "_" (an identifier does not start with a digit);
  // number characters are the digits; string quotes are ' and ".
  virtual bool IsBlank(unsigned char c) const;
  virtual bool IsSymbolChar(unsigned char c) const;
  virtual bool IsAlpha(unsigned char c) const;
  virtual bool IsIdentChar(unsigned char c) const;
  virtual bool IsNumberChar(unsigned char c) const;
  virtual bool IsStringQuote(unsigned char c) const;

 protected:
  // What the character tests, the comment openers and the tables come to,
  // looked up by character while scanning.
  struct TLookupTables {
    std::array<std::uint8_t, 256> CharClass{};
    std::array<int, 256> SymbolCode{};
    std::bitset<256> KeywordFirst;
    std::size_t KeywordMin = 1;
    std::size_t KeywordMax = 0;
    // A small keyword table held here in upper case, compared by length
    // first: most identifiers of a keyword's length and first letter are
    // told apart without a search of the table (empty when it does not fit).
    struct TShortKeyword {
      std::array<char, 16> Upper{};
      std::uint8_t Size = 0;
      int Code = 0;
    };
    std::array<TShortKeyword, 16> ShortKeywords{};
    std::size_t ShortKeywordCount = 0;
    bool Wide = false;  // some byte is ccWide: the text is read as UTF-8
  };

  // Evaluates the character tests, comment openers and tables into the
  // lookup tables. Runs before the first token and again after a setting
  // that the lookup depends on changed.
  virtual void InitParser();
  const TLookupTables& LookupTables() const { return FLookup; }
  // Installs lookup tables built before by a lexer of the same class and
  // settings, which saves evaluating the tests again.
  void SetLookupTables(const TLookupTables& tables);
  // Counts the changes of the settings the lookup depends on, the letter set
  // apart, so that a subclass can tell whether its lookup tables still fit.
  unsigned SettingsVersion() const { return FSettingsVersion; }

 private:
  enum TCharClass : std::uint8_t {
    ccBlank = 1,
    ccIdentStart = 2,
    ccIdent = 4,
    ccNumber = 8,
    ccQuote = 16,
    ccCommentStart = 32,
    ccSymbol = 64,
    ccWide = 128,  // a byte of a UTF-8 character above U+007F
  };

  void SettingsChanged();
  void InitCharClasses();
  void InitSymbolCodes();
  void InitKeywordFilter();
  void InitShortKeywords();
  int ScanToken();
  void ScanRun(std::uint8_t mask);
  bool ScanComment();
  bool ScanBlockComment(const std::string& begin, const std::string& end);
  int ScanString();
  int ScanIdent();
  void ScanWideLetters();
  int ScanWideChar();
  int ScanNumber();
  int KeywordCode(std::string_view ident) const;
  void AssignString(std::string& lexem) const;

  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FTokenStart = 0;
  bool FStringClosed = false;

  unsigned FOptions = 0;
  bool FKeepQuotes = true;
  TLetterSet FLetterSet = TLetterSet::HighBytes;
  std::string FCommentBegin;
  std::string FCommentEnd;
  std::string FAltCommentBegin;
  std::string FAltCommentEnd;
  std::string FLineComment;
  const TStringList* FSymbolTable = nullptr;
  std::bitset<256> FSymbolChars;
  const TStringList* FKeywordTable = nullptr;

  unsigned FSettingsVersion = 0;
  bool FReady = false;
  TLookupTables FLookup;
};

// The scanning of one token, inline: a unit's scanner takes millions of
// tokens one call each, and most are blanks, symbols and names.
inline int TParser::GetNext() {
  if (!FReady)
    InitParser();
  for (;;) {
    FTokenStart = FPos;
    const int code = ScanToken();
    if (code == TokenBlank && !(FOptions & poReturnBlanks))
      continue;
    if (code == TokenComment && !(FOptions & poReturnComments))
      continue;
    return code;
  }
}

inline int TParser::ScanToken() {
  if (FPos >= FText.size())
    return TokenEnd;
  const auto c = static_cast<unsigned char>(FText[FPos]);
  const std::uint8_t cls = FLookup.CharClass[c];
  if ((cls & ccCommentStart) && ScanComment())
    return TokenComment;
  if ((cls & ccQuote) && !(FOptions & poPlainQuotes))
    return ScanString();
  if (cls & ccBlank) {
    ScanRun(ccBlank);
    return TokenBlank;
  }
  if (cls & ccIdentStart)
    return ScanIdent();
  if (cls & ccNumber)
    return ScanNumber();
  if (FLookup.SymbolCode[c] != 0) {
    ++FPos;
    return FLookup.SymbolCode[c];
  }
  // Only a byte above 0x7F of UTF-8 text gets here with ccWide.
  if (cls & ccWide)
    return ScanWideChar();
  ++FPos;
  return (cls & ccSymbol) ? TokenSymbol : TokenChar;
}

inline void TParser::ScanRun(std::uint8_t mask) {
  const std::size_t size = FText.size();
  const char* text = FText.data();
  std::size_t pos = FPos;
  while (pos < size && (FLookup.CharClass[static_cast<unsigned char>(text[pos])] & mask))
    ++pos;
  FPos = pos;
}

}  // namespace migwizard
