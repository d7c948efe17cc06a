/*
 * Checks how a file is classified from its text and its path, with one table of cases run through
 * file_kind. Rows that share a text but differ in path show when the name counts: "s: X;" is a
 * grammar as g.yy but kOther as g.output. Rows whose text is decisive keep their kind under a
 * misleading name, as the report called g.y does.
 */
#include "report/file_kind.h"

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

TEST(FileKind, ToldFromTheTextAndOnlyThenFromTheName) {
  struct Case {
    const char* text;
    const char* path;
    FileKind kind;
  };
  // The name is consulted even for empty text: g.ypp is a grammar, while g.output is kEmpty. A
  // bare "y" without a dot does not count as a grammar's extension.
  const Case kCases[] = {
      {"Grammar\n\n    0 $accept: s $end\n\nState 0\n", "g.output", FileKind::kReport},
      {"Grammar\n\n    0 $accept: s $end\n\nState 0\n", "g.y", FileKind::kReport},
      // A cut report, without state lines or "%%", is still a report.
      {"Grammar\n\n    0 $accept: s $end\n", "g.output", FileKind::kReport},
      // A grammar whose comment holds a line "Grammar": its "%%" decides, there being no
      // state line.
      {"/*\nGrammar\n*/\n%%\ns: 'x';\n", "g.output", FileKind::kGrammar},
      {"%token X\n%%\ns: X;\n", "grammar", FileKind::kGrammar},
      {"s: X;\n", "g.yy", FileKind::kGrammar},
      {"s: X;\n", "g.y++", FileKind::kGrammar},
      {"", "g.ypp", FileKind::kGrammar},
      {"s: X;\n", "g.output", FileKind::kOther},
      {"s: X;\n", "y", FileKind::kOther},
      {"", "g.output", FileKind::kEmpty},
      {"Grammatik\n\n    0 $accept: s $end\n", "g.output", FileKind::kTranslatedReport},
      {"\nGram\xe1tica\n\n", "g.output", FileKind::kTranslatedReport},  // Latin-1
      {"Terminaux, suivis des r\xc3\xa8gles o\xc3\xb9 ils apparaissent\n", "g.output",
       FileKind::kTranslatedReport},
      {"/* A Bison parser, made by GNU Bison 3.8.2.  */\n%%\n", "g.tab.c", FileKind::kParser},
      {"#define YYBISON 30802\n", "g.y", FileKind::kParser},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.path) + ": " + c.text);
    EXPECT_EQ(c.kind, file_kind(c.text, c.path));
  }
}

}  // namespace
}  // namespace lrexplain
