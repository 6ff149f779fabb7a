// Form files (.dfm, .nfm): reading a text or binary form into form text,
// rewriting the text object by object, and building the bytes of the output
// in the kind and encoding the form came in.
//
// A binary form is a resource: FF 0A 00, the resource name and a zero byte,
// two bytes of memory flags, the 32-bit data size, then the component stream.
// Its text is spelled with exact floats, so that objects the conversion leaves
// alone come back byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FormHeaderLines.h"
#include "forms/PropertyChange.h"
#include "formstream/FormStream.h"
#include "rtl/Encoding.h"

namespace migwizard {

class TFormParser;

// The resource header of a binary form.
struct TRCData {
  std::string Name;
  std::uint32_t Size = 0;  // as read; the writer computes its own
};

// A form file read into form text.
struct TFormFileContent {
  TRCData RCData;
  std::string Text;
  TEncoding Enc;
  bool IsBinary = false;
};

// How the text of a form read in an encoding holds its quoted text.
TFormCharset FormCharsetOf(const TEncoding& enc);

// True when the bytes begin with FF 0A 00, the mark of a binary form.
bool IsBinaryForm(std::string_view bytes);

// Reads a form file's bytes. A binary form is converted to text (exact float
// spelling); a text form is read with ReadTextFile. Throws an Exception naming
// `fileName` when a binary form's header or data is damaged.
TFormFileContent ReadFormFile(std::string_view bytes, const std::string& fileName);
// The same for bytes that are not needed afterwards: a text form's bytes
// become its text in place, without a copy.
TFormFileContent ReadFormFileInPlace(std::string&& bytes, const std::string& fileName);
// Reads a binary form file's bytes as ReadFormFile does and throws the same
// Exception when they are damaged, building no text.
void CheckBinaryFormFile(std::string_view bytes, const std::string& fileName);

// The text of a binary form: a resource-wrapped form file or a bare "TPF0"
// component stream. Throws an Exception naming `fileName` when the bytes are
// neither, or are damaged.
std::string BinaryFormToText(std::string_view bytes, const std::string& fileName,
                             TFloatSpelling spelling);

// The bytes of a form file holding `text`: as text in the encoding (with its
// mark), or as a binary form with the resource name, flags 30 10 and the size
// of the new binary data (text held in a Unicode encoding is read as UTF-8).
std::string BuildFormFileBytes(std::string_view text, const TEncoding& enc, bool isBinary,
                               const TRCData& rcData);
// The same for text that is not needed afterwards: 8-bit and UTF-8 text
// becomes the file's bytes in place, without a copy.
std::string BuildFormFileBytesInPlace(std::string&& text, const TEncoding& enc, bool isBinary,
                                      const TRCData& rcData);

// What a spot left to finish or check by hand is.
enum class TSpotKind {
  // An object of a convertible type that the form grammar could not parse:
  // its header got the new type, the rest stayed as it was.
  NotConverted,
  // An object opened by "inherited" or "inline" with a convertible type: it
  // keeps its type, but its ancestor's conversion changes the class under it.
  CheckByHand,
  // Text the readers do not accept (a string without its closing quote, an
  // "end" without an object); the conversion went on past it.
  Damaged,
};

// A spot of a converted file that needs the user's hand: an object (name and
// type) or a damaged place (what is wrong with it in Detail).
struct TNotConvertedObject {
  std::string File;  // the form or unit file, set by the job
  std::string Name;
  std::string Type;
  int Line = 0;  // 1-based line of the object's keyword or of the damage
  TSpotKind Kind = TSpotKind::NotConverted;
  std::string Detail;     // Damaged: what is wrong
  std::string Rule = {};  // the class move behind an object's new type, set by the replacer
  int ConvertedLine = 0;  // the line in the converted file, set by the job when it moved
};

// An object whose type the conversion changed.
struct TConvertedObject {
  std::string File;  // the form file, set by the job
  std::string Name;
  std::string OldType;
  std::string NewType;
  int Line = 0;           // 1-based line of the object's keyword
  std::string Rule = {};  // the class move behind the new type, set by the replacer
  // What the rules did with the object's properties (ConvertFormText).
  std::vector<TPropertyChange> Properties = {};
};

// What the rewriting of one form text produced.
struct TFormConversion {
  std::string Output;  // the rewritten form text
  int Changes = 0;     // objects converted
  std::vector<TNotConvertedObject> NotConverted;
  std::vector<TConvertedObject> Converted;
  // The lines of the object headers of the text (as FindObjectHeaders finds
  // them), and the headers of the converted text with their offsets in
  // Output (as FindObjectHeaders finds them), gathered by the walk
  // (HeadersFound: it read the whole text); a form's follow-ups are placed
  // by them.
  bool HeadersFound = false;
  std::vector<int> HeaderLines;
  TObjectHeaders ConvertedHeaders;
};

// The type map's lookup: true and the new type when `type` is to be replaced.
using TTypeLookup = std::function<bool(const std::string& type, std::string& newType)>;

// Rewrites every object opened by "object" whose type the lookup knows, with
// the form parser's rules; nested objects of a converted object are carried
// over unchanged. An object the rules cannot parse gets the new type in its
// header (a change too, so that the form keeps matching its unit). Objects
// opened by "inherited" or "inline" keep their type; those of a convertible
// type, objects left unconverted and damaged text are listed in the result.
// On an exception `result` holds what was done until then.
void ConvertFormText(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                     TFormConversion& result);
// The same, using up `text`: the converted text is written over it, so that
// a large form's text and its converted text are not held at once.
void ConvertFormTextInPlace(std::string&& text, const TTypeLookup& findType, TFormParser& parser,
                            TFormConversion& result);

// The log line of a converted file: "n change(s)" or "No changes".
std::string ChangesLogLine(int changes);
// What a spot is, without its place: "Not converted: Query1: TQuery",
// "Check by hand: Query1: TQuery" or "Damaged: <detail>".
std::string SpotText(const TNotConvertedObject& spot);
// The log line of a spot: its text and "(line n)".
std::string NotConvertedLogLine(const TNotConvertedObject& object);

}  // namespace migwizard
