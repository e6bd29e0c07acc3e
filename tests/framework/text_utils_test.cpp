// Text and number utilities, checked against cases worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/text_utils.h"

namespace {

std::string line80(const std::string& s) {
  std::string l = s;
  l.resize(80, ' ');
  return l;
}

TEST(TextUtils, Lentri) {
  struct Case {
    std::string text;
    int n;
    int expected;
  };
  const Case cases[] = {
      {"abc  ", 5, 3}, {"abc\0\0", 5, 3}, {"     ", 5, 1}, {"", 0, 1}, {"a b c", 5, 5}, {"abcdef", 3, 3},
  };
  for (Case c : cases) EXPECT_EQ(framework::Lentri(c.n, c.text), c.expected) << "[" << c.text << "]";
  // One control character left: it becomes a blank in the caller's text.
  std::string t("\x01   ", 4);
  EXPECT_EQ(framework::Lentri(4, t), 1);
  EXPECT_EQ(t, "    ");
  std::string nul(3, '\0');
  EXPECT_EQ(framework::Lentri(3, nul), 1);
  EXPECT_EQ(nul[0], ' ');
}

TEST(TextUtils, Idp13TokensOfALine) {
  const std::string line = line80("  12 345 ");
  EXPECT_EQ(framework::Idp13(1, 80, line), 12);
  EXPECT_EQ(framework::Idp13(2, 80, line), 345);
  EXPECT_EQ(framework::Idp13(3, 80, line), 0);
  // A run that reaches the last column without a blank is no token.
  EXPECT_EQ(framework::Idp13(2, 6, "1 2345"), 0);
  EXPECT_EQ(framework::Idp13(1, 6, "-7 234"), -7);
}

TEST(TextUtils, IdpwortRealsAndIntegers) {
  std::string line = line80("0.729 5 12.5\t3 1.23456789 ");
  EXPECT_FLOAT_EQ(framework::Idpwort(1, 80, line), 0.729f);
  EXPECT_FLOAT_EQ(framework::Idpwort(2, 80, line), 5.0f);
  EXPECT_FLOAT_EQ(framework::Idpwort(3, 80, line), 12.5f);  // the tab became a blank
  EXPECT_EQ(line[12], ' ');
  EXPECT_FLOAT_EQ(framework::Idpwort(4, 80, line), 3.0f);
  EXPECT_FLOAT_EQ(framework::Idpwort(9, 80, line), 0.0f);
}

TEST(TextUtils, IdpputReplacesAToken) {
  // Token 345 becomes 7: the rest moves two columns left.
  std::string line = line80("  12 345 67 ");
  framework::Idpput(7, 2, 80, line);
  EXPECT_EQ(line, line80("  12 7 67 "));
  // Same number of digits: in place.
  line = line80("1 22 333 ");
  framework::Idpput(99, 2, 80, line);
  EXPECT_EQ(line, line80("1 99 333 "));
  // More digits: the rest moves right and is cut at n.
  line = "1 2 3456";
  framework::Idpput(12345, 2, 8, line);
  EXPECT_EQ(line, "1 12345 ");
}

TEST(TextUtils, SubstrLenvorLenpktIndzei) {
  std::string target = "XXXXXXXXXXXX";
  framework::Substr(target, 2, 11, "abcdefgh", 3, 6);  // target range of 10, source range of 4
  EXPECT_EQ(target, "Xcdef      X");

  EXPECT_EQ(framework::Lenvor(5, std::string("ab\x01"
                                             "cd")),
            2);
  EXPECT_EQ(framework::Lenvor(5, std::string("abcde")), 5);

  EXPECT_EQ(framework::Lenpkt(5, "ab..."), 2);
  EXPECT_EQ(framework::Lenpkt(5, "a.b.c"), 5);
  EXPECT_EQ(framework::Lenpkt(4, "...."), 1);
  EXPECT_EQ(framework::Lenpkt(0, ""), 1);

  EXPECT_EQ(framework::Indzei(5, "ab.c.", '.'), 3);
  EXPECT_EQ(framework::Indzei(2, "ab.c.", '.'), 0);
}

TEST(TextUtils, SignsComparisonsAndBits) {
  struct SignCase {
    float x;
    int expected;
  };
  const SignCase tol[] = {{0.000009f, 0}, {-0.00001f, -1}, {0.00001f, 1}, {0.0f, 0}, {-3.0f, -1}, {2.0f, 1}};
  for (const SignCase& c : tol) EXPECT_EQ(framework::Sgntol(c.x), c.expected) << c.x;
  EXPECT_EQ(framework::Sgntod(0.0000009), 0);
  EXPECT_EQ(framework::Sgntod(-0.000001), -1);
  EXPECT_EQ(framework::Sgntod(0.5), 1);

  EXPECT_EQ(framework::Rgleich(1.0f, 1.00005f), 1);
  EXPECT_EQ(framework::Rgleich(1.0f, 1.0002f), 0);
  EXPECT_EQ(framework::Irr(3, 3), 1);
  EXPECT_EQ(framework::Irr(3, 4), 0);

  EXPECT_EQ(framework::Bittst(0b1010, 1), 1);
  EXPECT_EQ(framework::Bittst(0b1010, 2), 0);
  EXPECT_EQ(framework::Bittst(0b1010, 33), 1);  // low five bits of n: 33 -> 1
  EXPECT_EQ(framework::Bitnot(0b1010, 0), 1);
  EXPECT_EQ(framework::Bittst(static_cast<int>(0x80000000u), 31), 1);
  EXPECT_EQ(framework::Bitsetz(0b1010, 1, 0), 0b1011);
  EXPECT_EQ(framework::Bitsetz(0b1010, 0, 3), 0b0010);
  EXPECT_EQ(framework::Bitsetz(0b1010, 2, 1), 0b1000);
}

}  // namespace
