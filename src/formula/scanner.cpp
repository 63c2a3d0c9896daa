#include "formula/scanner.h"

#include <cstring>

#include "base/numbers.h"

namespace {

const char* const kFunctionNames[kFunctionCount] = {
    "ABS", "ATAN", "TAN", "COS",   "ACOS", "EXP", "INT", "LN", "LOG", "ROUND",
    "SIN", "ASIN", "SQRT", "SQR", "TRUNC", "FAC", "U",   "Y",  "Z",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Shared by both preparations: appends the prepared form of text to out and
// stops once out holds `limit` characters or more. Returns how many
// characters of text it prepared.
std::size_t PrepareInto(std::string_view text, std::string& out, std::size_t limit) {
  const std::size_t n = text.size();
  std::size_t j = 0;
  for (; j < n && out.size() < limit; ++j) {
    const char c = Upper(text[j]);
    if (c != '-') {
      out += c;
    } else if (j == 0) {
      out += "(-1)*";
    } else {
      // The rewrite looks at the position this "-" has now (earlier
      // insertions moved it right), its successor in the original text and
      // whatever now stands before it.
      const std::size_t position = out.size() + 1;
      const bool hasNext = j + 1 < n;
      const char next = hasNext ? text[j + 1] : '\0';
      if (position >= 3 && hasNext && !IsDigit(next) && next != '.') {
        out += (out.back() == '(') ? "(-1)*" : "+(-1)*";
      } else {
        out += '-';
      }
    }
  }
  return j;
}

}  // namespace

const char* FunctionName(FuncId id) { return kFunctionNames[static_cast<int>(id)]; }

std::string PrepareFormulaText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  PrepareInto(text, out, static_cast<std::size_t>(-1));
  return out;
}

std::string PrepareScanText(std::string_view text) {
  std::string out;
  out.reserve(kScanTextLimit + 8);
  PrepareInto(text, out, kScanTextLimit);
  if (out.size() > kScanTextLimit) out.resize(kScanTextLimit);
  return out;
}

std::size_t ScannedLength(std::string_view text) {
  std::string out;
  out.reserve(kScanTextLimit + 8);
  return PrepareInto(text, out, kScanTextLimit);
}

Scanner::Scanner(std::string_view scanText) {
  const std::size_t n = scanText.size() < kScanTextLimit ? scanText.size() : kScanTextLimit;
  std::memcpy(buf_ + 1, scanText.data(), n);
  begin_ = 1;
  end_ = 1 + n;
}

TokenKind Scanner::ScanToken(TokenPayload& payload, bool& undefined) {
  while (begin_ < end_ && buf_[begin_] == ' ') ++begin_;
  if (begin_ == end_) return TokEnd;
  const char c = At(0);
  if (IsDigit(c) || c == '.') return ScanNumber(payload, undefined);
  if (c >= 'A' && c <= 'Z') {
    const std::string_view rest(buf_ + begin_, Length());
    for (int f = 0; f < kFunctionCount; ++f) {
      const std::string_view name = kFunctionNames[f];
      if (rest.substr(0, name.size()) == name) {
        begin_ += name.size();
        payload.Func = static_cast<FuncId>(f);
        return TokFunction;
      }
    }
    switch (c) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F':
        payload.Name = static_cast<NameId>(static_cast<int>(NameId::A) + (c - 'A'));
        ++begin_;
        return TokName;
      case 'P':
        payload.Name = NameId::P;
        ++begin_;
        return TokName;
      case 'T':
        payload.Name = NameId::T;
        ++begin_;
        return TokName;
      default:
        break;
    }
    if (c == 'X' && Length() >= 2 && At(1) >= '1' && At(1) <= '5') {
      payload.Name = static_cast<NameId>(static_cast<int>(NameId::X1) + (At(1) - '1'));
      begin_ += 2;
      return TokName;
    }
    return TokBad;  // nothing removed; no state accepts it
  }
  ++begin_;
  switch (c) {
    case '+': return TokPlus;
    case '-': return TokMinus;
    case '*': return TokTimes;
    case '/': return TokDivide;
    case '^': return TokPower;
    case ':': return TokColon;
    case '(': return TokOpen;
    case ')': return TokClose;
    default: return TokBad;
  }
}

TokenKind Scanner::ScanNumber(TokenPayload& payload, bool& undefined) {
  // A "0" in front of a leading "."; the bound still holds, so a full buffer
  // loses its last character.
  // begin_ is at least 1 here: every earlier number took one character or
  // more, so the spare slot is always free again.
  if (At(0) == '.') {
    buf_[--begin_] = '0';
    if (Length() > kScanTextLimit) --end_;
  }
  // A text ending in "." gets a "0" after it, if there is room.
  if (buf_[end_ - 1] == '.' && Length() < kScanTextLimit) buf_[end_++] = '0';

  char literal[kLiteralLimit];
  std::size_t taken = 0;
  auto take = [&](char ch) {
    if (taken < kLiteralLimit) literal[taken++] = ch;
  };
  std::size_t i = 0;
  const std::size_t n = Length();
  bool dot = false;
  while (i < n && (IsDigit(At(i)) || (At(i) == '.' && !dot))) {
    if (At(i) == '.') dot = true;
    take(At(i));
    ++i;
  }
  if (i < n && At(i) == 'E') {
    take('E');
    ++i;
    if (i < n && (At(i) == '+' || At(i) == '-')) {
      take(At(i));
      ++i;
    }
    for (int d = 0; d < 3 && i < n && IsDigit(At(i)); ++d) {
      take(At(i));
      ++i;
    }
  }
  double value = 0;
  if (!ParseDecimal(std::string_view(literal, taken), value)) {
    undefined = true;
    value = 0;
  }
  payload.Value = value;
  begin_ += taken;
  return TokNumber;
}
