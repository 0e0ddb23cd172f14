/*
 * Fixes the exact text rules of the string conversions, the string list and the memory stream. The
 * conversions either return a value or raise a Convert error. The list splits text into lines and
 * joins them with CR LF, and it can travel through a memory stream, whose single position serves
 * both reading and writing.
 */
#include <gtest/gtest.h>

#include "rtl/Classes.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"
#include "tests/support/ErrorKind.h"

namespace {

using rtl::ErrorKind;

// Leading spaces are skipped, while a trailing space, a leading tab and the hex forms are errors.
TEST(Strings, StrToIntAcceptsOnlyPlainDecimal) {
  struct Case { const char* text; bool ok; int32_t value; };
  const Case cases[] = {
      {"0", true, 0},          {"  42", true, 42},       {"-1", true, -1},
      {"+7", true, 7},         {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},                  {"2147483648", false, 0},
      {"", false, 0},          {"-", false, 0},          {"12 ", false, 0},
      {"1a", false, 0},        {"$10", false, 0},        {"0x10", false, 0},
      {"\t5", false, 0},       {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_EQ(rtl::StrToInt(c.text), c.value) << c.text;
    } else {
      EXPECT_EQ(KindOf([&] { rtl::StrToInt(c.text); }), ErrorKind::Convert) << c.text;
      EXPECT_EQ(rtl::StrToIntDef(c.text, 999999), 999999) << c.text;
    }
  }
}

// A number is true when it is not 0; the words match in either case but allow no blank in front
// and no short form.
TEST(Strings, BooleansReadNumbersAndTheTwoWords) {
  struct Case { const char* text; bool value; };
  const Case cases[] = {{"-1", true}, {"0", false}, {"5", true}, {"true", true},
                        {"FALSE", false}, {"tRuE", true}};
  for (const Case& c : cases) EXPECT_EQ(rtl::StrToBool(c.text), c.value) << c.text;
  for (const char* bad : {"yes", "", "T", " true"})
    EXPECT_EQ(KindOf([&] { rtl::StrToBool(bad); }), ErrorKind::Convert) << bad;
  EXPECT_EQ(rtl::BoolToStr(true), "-1");
  EXPECT_EQ(rtl::BoolToStr(false), "0");
}

TEST(Strings, TrimAndUpperCaseTouchOnlyAscii) {
  EXPECT_EQ(rtl::Trim(std::string("\t\r\n \x01 ab c \x1f", 11)), "ab c");
  EXPECT_EQ(rtl::Trim("\xa0x\xa0"), "\xa0x\xa0");  // a no-break space is not a blank here
  // The brace follows z and the backquote precedes a in ASCII, so both ends of the letter range
  // are tested.
  EXPECT_EQ(rtl::UpperCase("abz{`\xe4\xfc"), "ABZ{`\xe4\xfc");
  EXPECT_EQ(rtl::Short(std::string(300, 'x')).size(), 255u);
}

TEST(StringList, LineEndsFollowTheTextRules) {
  struct Case { std::string text; std::vector<std::string> lines; };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},          // LF then CR are two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"\n", {""}},
      {std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}},  // NUL ends the text
      {std::string("\0abc", 4), {}},
  };
  for (const Case& c : cases) {
    rtl::TStringList list;
    // The old line shows that SetText replaces the content instead of adding to it.
    list.Add("old");
    list.SetText(c.text);
    EXPECT_EQ(list.Lines(), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(StringList, WritesEveryLineWithCrLfAndReadsItBack) {
  rtl::TStringList list;
  for (const char* l : {"one", "", "three"}) list.Add(l);
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
  rtl::TMemoryStream stream;
  list.SaveToStream(stream);
  // Reading starts at the current position, so the stream goes back to the start after the save.
  stream.SetPosition(0);
  rtl::TStringList back;
  back.LoadFromStream(stream);
  EXPECT_EQ(back.Lines(), list.Lines());
  EXPECT_EQ(rtl::TStringList().Text(), "");
}

TEST(StringList, IndexOutsideRaisesTheListIndexError) {
  rtl::TStringList list;
  list.Add("a");
  EXPECT_EQ(KindOf([&] { (void)list[1]; }), ErrorKind::ListIndex);
  EXPECT_EQ(KindOf([&] { (void)list[-1]; }), ErrorKind::ListIndex);
  EXPECT_EQ(KindOf([&] { list.Delete(1); }), ErrorKind::ListIndex);
  // With one line in the list, index 1 is still valid for Insert and appends, but 2 would leave a
  // gap.
  EXPECT_EQ(KindOf([&] { list.Insert(2, "x"); }), ErrorKind::ListIndex);
  list.Insert(1, "b");
  list.Insert(0, "c");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(list.IndexOf("b"), 2);
}

TEST(MemoryStream, ReadsAndWritesAtThePosition) {
  rtl::TMemoryStream s;
  s.Write("abcdef", 6);
  s.SetPosition(2);
  // Overwrites in place: the block becomes abXYef and stays six bytes long.
  s.Write("XY", 2);
  s.SetPosition(4);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 2u);
  EXPECT_STREQ(buf, "ef");
  EXPECT_EQ(s.Read(buf, 8), 0u);
  s.SetPosition(10);
  s.Write("z", 1);  // writing past the end grows the block
  EXPECT_EQ(s.Size(), 11u);
  // Cutting the block to 3 also pulls back the position, which stood past the new end.
  s.SetSize(3);
  EXPECT_EQ(s.Position(), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 3), "abX");
}

}  // namespace
