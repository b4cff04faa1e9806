#include "app/CFunc.h"

#include <gtest/gtest.h>

TEST(CFuncBase64, EncodesWithTheAppAlphabet)
{
    struct Case {
        char const* plain;
        char const* encoded;
    } cases[] = {
        {"<<?"
         "?>>?",
         "PDw|Pz4_Pw@@"}, // standard "PDw/Pz4+Pw=="
        {"", ""},
        {"a", "YQ@@"},
        {"ab", "YWI@"},
        {"abc", "YWJj"},
        {"中文", "5Lit5paH"},
        {"{\"cid\":12}", "eyJjaWQiOjEyfQ@@"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(CFunc::EncodeBase64(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(CFunc::DecodeBase64(c.encoded), c.plain) << c.encoded;
    }
}

TEST(CFuncBase64, InvalidTextComesBackSubstituted)
{
    struct Case {
        char const* text;
        char const* expected;
    } cases[] = {
        {"a_b", "a+b"},           // three characters
        {"abc", "abc"},           // not a multiple of four
        {"ab|c@", "ab/c="},       // five characters
        {"PD@w", "PD=w"},         // pad in the middle
        {"P@@@", "P==="},         // too much padding
        {"PDw*", "PDw*"},         // outside the alphabet
        {"YQ@@YQ@@", "YQ==YQ=="}, // padding before the last group
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::DecodeBase64(c.text), c.expected) << c.text;
}

TEST(CFuncBase64, BytesThatAreNotUtf8BecomeReplacementCharacters)
{
    // "/w@@" is the single byte FF; "wCE@" is C0 21, an overlong lead and "!".
    EXPECT_EQ(CFunc::DecodeBase64("|w@@"), "\xEF\xBF\xBD");
    EXPECT_EQ(CFunc::DecodeBase64("wCE@"), "\xEF\xBF\xBD!");
    // E4 B8 (a cut-off three-byte sequence) then "a": one replacement for the two bytes.
    EXPECT_EQ(CFunc::DecodeBase64("5Lhh"), "\xEF\xBF\xBD"
                                           "a");
}

TEST(CFuncDigest, Md5AsLowerCaseHex)
{
    struct Case {
        char const* text;
        char const* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"中", "aed1dfbc31703955e64806b799b67645"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(CFunc::CommonMD5(c.text), c.digest) << c.text;
        EXPECT_EQ(CFunc::Md5Sum(c.text), c.digest) << c.text;
    }
}

TEST(CFuncUrl, PercentEncodesUtf16CodeUnits)
{
    struct Case {
        char const* text;
        char const* encoded;
    } cases[] = {
        {"a b", "a%20b"},
        {"a/b?c=1", "a%2Fb%3Fc%3D1"},
        {"A-Z_0.9~", "A-Z_0.9~"},
        {"line\nfeed", "line%Afeed"},
        {"é", "%E9"},
        {"中", "%4E2D"},
        {"😀", "%D83D%DE00"},
        {"https://game.example:8080/api", "https%3A%2F%2Fgame.example%3A8080%2Fapi"},
        {"", ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(CFunc::WSQUrlEncode(c.text), c.encoded) << c.text;
}
