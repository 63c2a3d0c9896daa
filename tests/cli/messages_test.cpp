// User text in the batch tool's messages: escaped so a terminal shows it and
// obeys nothing in it, and cut to what matters.
#include <gtest/gtest.h>

#include <string>

#include "cli/messages.h"

namespace {

struct QuoteRow {
  const char* Name;
  std::string Text;
  std::string Shown;
};
void PrintTo(const QuoteRow& r, std::ostream* os) { *os << r.Name; }

class Quoting : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(Quoting, ShowsEveryByteSafely) { EXPECT_EQ(Quoted(GetParam().Text), GetParam().Shown); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Quoting,
    ::testing::Values(
        QuoteRow{"plain", "SIN(T)-X1", "'SIN(T)-X1'"},
        QuoteRow{"empty", "", "''"},
        QuoteRow{"escape sequence", "\x1b[2J", R"('\x1b[2J')"},
        QuoteRow{"line ends and tab", "a\r\nb\tc", R"('a\r\nb\tc')"},
        QuoteRow{"zero byte and delete", std::string("a\0\x7f", 3), R"('a\x00\x7f')"},
        QuoteRow{"backslash and quote", R"(a\'b)", R"('a\\\'b')"},
        QuoteRow{"utf-8 letters pass", "X\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "'X\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80'"},
        QuoteRow{"c1 control in utf-8", "\xc2\x9b" "2J", R"('\xc2\x9b2J')"},
        QuoteRow{"first printable after c1", "\xc2\xa0", "'\xc2\xa0'"},
        QuoteRow{"single c1 byte", "\x9b" "2J", R"('\x9b2J')"},
        QuoteRow{"overlong form", "\xc0\xaf", R"('\xc0\xaf')"},
        QuoteRow{"surrogate", "\xed\xa0\x80", R"('\xed\xa0\x80')"},
        QuoteRow{"past the last code point", "\xf4\x90\x80\x80", R"('\xf4\x90\x80\x80')"},
        QuoteRow{"sequence cut short", "\xe2\x82", R"('\xe2\x82')"}),
    [](const auto& info) {
      std::string s;
      for (const char* p = info.param.Name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return s;
    });

TEST(Quoting, LongTextIsCutWithAMarkAfterTheQuote) {
  EXPECT_EQ(Quoted(std::string(kQuotedLimit, 'a')), "'" + std::string(kQuotedLimit, 'a') + "'");
  EXPECT_EQ(Quoted(std::string(120'000, 'a')), "'" + std::string(kQuotedLimit, 'a') + "'...");
  EXPECT_EQ(Quoted("abcdef", 3), "'abc'...");
  // A cut through a character leaves its first bytes, escaped.
  EXPECT_EQ(Quoted("ab\xc3\xa4", 3), R"('ab\xc3'...)");
}

// A formula is cut where an evaluation stops reading it: rewritten minus
// signs take more room than they had.
TEST(Quoting, FormulaAsFarAsAnEvaluationReadsIt) {
  std::string minus;
  for (int k = 0; k < 100; ++k) minus += "-X1";
  EXPECT_EQ(QuotedFormula(minus), "'" + minus.substr(0, 94) + "'...");
  EXPECT_EQ(QuotedFormula("LN(X1)"), "'LN(X1)'");
}

}  // namespace
