#pragma once
// Formula text preparation and the token scanner. Both the compiler and the
// reference evaluator read formulas through this one scanner, so the bounded
// buffer and the literal rules behave the same on every path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Token kinds; the codes index the parse table.
enum TokenKind : std::uint8_t {
  TokPlus = 0,
  TokMinus = 1,
  TokTimes = 2,
  TokDivide = 3,
  TokPower = 4,
  TokColon = 5,
  TokOpen = 6,
  TokClose = 7,
  TokNumber = 8,
  TokName = 9,
  TokFunction = 10,
  TokEnd = 11,
  TokBad = 12,
};

// The functions, in the order in which their names are tried.
enum class FuncId : std::uint8_t {
  Abs, Atan, Tan, Cos, Acos, Exp, Int, Ln, Log, Round,
  Sin, Asin, Sqrt, Sqr, Trunc, Fac, U, Y, Z,
};
inline constexpr int kFunctionCount = 19;
const char* FunctionName(FuncId id);

// The names a formula may use.
enum class NameId : std::uint8_t { T, A, B, C, D, E, F, P, X1, X2, X3, X4, X5 };

inline constexpr std::size_t kScanTextLimit = 250;
inline constexpr std::size_t kLiteralLimit = 80;

// Upper-cases a..z and rewrites minus signs: a leading "-" becomes "(-1)*";
// from position 3 on, a "-" not followed by a digit or "." becomes "+(-1)*",
// or "(-1)*" right after "(". Runs in one pass over the text.
std::string PrepareFormulaText(std::string_view text);

// The first kScanTextLimit characters of PrepareFormulaText(text), without
// preparing the rest of an arbitrarily long text.
std::string PrepareScanText(std::string_view text);

// How many characters at the front of text an evaluation reads: those whose
// prepared form begins within the first kScanTextLimit characters. The rest
// of a longer text has no effect.
std::size_t ScannedLength(std::string_view text);

// What a token carries besides its kind. Fields a token kind does not use
// keep their previous contents.
struct TokenPayload {
  double Value = 0;  // TokNumber
  NameId Name = NameId::T;  // TokName
  FuncId Func = FuncId::Abs;  // TokFunction
};

// Reads tokens from the front of ScanText, a prepared text of at most
// kScanTextLimit characters.
class Scanner {
 public:
  explicit Scanner(std::string_view scanText);

  // Removes one token from the front and returns its kind. A number literal
  // that does not convert sets `undefined` and reads as 0.
  TokenKind ScanToken(TokenPayload& payload, bool& undefined);

 private:
  TokenKind ScanNumber(TokenPayload& payload, bool& undefined);
  std::size_t Length() const { return end_ - begin_; }
  char At(std::size_t i) const { return buf_[begin_ + i]; }

  // ScanText is buf_[begin_, end_). One spare character in front lets a "0"
  // be put before a leading "." without moving the text.
  char buf_[kScanTextLimit + 2];
  std::size_t begin_ = 1;
  std::size_t end_ = 1;
};

