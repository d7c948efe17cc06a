#include "report/file_kind.h"

#include "report/fields.h"

namespace lrexplain {

namespace {

constexpr std::string_view kGrammarHeader = "Grammar";
constexpr std::string_view kPercents = "%%";

// The translations of "Grammar" in Bison's message catalogs, but the Indonesian one, which is
// "Grammar" itself.
constexpr std::string_view kTranslatedGrammar[] = {
    "Граматика",  "Gramàtica",  "Grammatik",  "Γραμματική", "Gramatiko", "Gramática",
    "Grammatika", "Kielioppi",  "Grammaire",  "Gramadach",  "Gramatika", "Grammatica",
    "文法",       "Tatabahasa", "Grammatikk", "Gramatyka",  "Gramatică", "Грамматика",
    "Основа",     "Gramer",     "Ngữ pháp",   "语法",
};

// The first words of the translations of "Terminals, with rules where they appear".
constexpr std::string_view kTranslatedTerminals[] = {
    "Терминали и правилата",
    "Terminals, amb regles",
    "Terminaler, med regler",
    "Terminale und die Regeln",
    "Τερματικά σύμβολα",
    "Terminaĵoj, kun reguloj",
    "Terminales con las reglas",
    "Terminalid, koos",
    "Terminal-symbolit",
    "Terminaux, suivis",
    "Sloinn dolaghdaithe",
    "Završni znakovi",
    "Terminal, dengan aturan",
    "Simboli terminali",
    "出現位置の規則",
    "Terminal, dengan hukum",
    "Terminaler med regler",
    "Eindsymbolen, met",
    "Symbole terminalne",
    "Terminais, com",
    "Terminale, cu reguli",
    "Терминальные символы",
    "Терминали, са",
    "Sabit simgeler",
    "Термінальні символи",
    "“Ký hiệu tận cùng”",
    "终结语词",
    "終結語詞",
};

// Lines that only the code Bison generates holds.
constexpr std::string_view kParserMarks[] = {"#define YYBISON", "A Bison parser, made by"};

// The line in UTF-8 when its bytes above 127 are Latin-1 (the older catalogs'), else as it is.
std::string as_utf8(std::string_view line) {
  std::string text;
  for (unsigned char c : line) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

bool is_translated_header(std::string_view line) {
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  for (std::string_view word : kTranslatedGrammar) {
    if (line == word) return true;
  }
  for (std::string_view header : kTranslatedTerminals) {
    if (starts_with(line, header)) return true;
  }
  return false;
}

bool has_grammar_extension(std::string_view path) {
  for (std::string_view extension : {".y", ".yy", ".ypp", ".y++"}) {
    if (path.size() > extension.size() &&
        path.substr(path.size() - extension.size()) == extension) {
      return true;
    }
  }
  return false;
}

bool is_state_line(std::string_view line) {
  if (!starts_with(line, "state ") && !starts_with(line, "State ")) return false;
  std::string_view number = line.substr(6);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool has_byte_above_127(std::string_view line) {
  for (char c : line) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// What the lines show of a report or a grammar. A report is told at its first state line,
// after its "Grammar", and the reading stops there: the state section, most of a report, is
// not read twice.
struct Marks {
  bool grammar_header = false;
  bool state_line = false;
  bool percents = false;
};

Marks read_marks(std::string_view text) {
  Marks marks;
  ReportText report{text};
  for (std::string_view line; next_line(report, LineCut::kPieces, line);) {
    marks.grammar_header = marks.grammar_header || line == kGrammarHeader;
    marks.state_line = marks.state_line || is_state_line(line);
    marks.percents = marks.percents || starts_with(line, kPercents);
    if (marks.grammar_header && marks.state_line) break;
  }
  return marks;
}

// What a text that is no report in English shows instead, read only then.
bool has_line(std::string_view text, bool (*matches)(std::string_view line)) {
  ReportText report{text};
  for (std::string_view line; next_line(report, LineCut::kPieces, line);) {
    if (matches(line)) return true;
  }
  return false;
}

bool is_translated_line(std::string_view line) {
  return is_translated_header(line) ||
         (has_byte_above_127(line) && is_translated_header(as_utf8(line)));
}

bool is_parser_line(std::string_view line) {
  for (std::string_view mark : kParserMarks) {
    if (line.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

FileKind file_kind(std::string_view text, std::string_view path) {
  if (text.empty()) return has_grammar_extension(path) ? FileKind::kGrammar : FileKind::kEmpty;
  Marks marks = read_marks(text);
  // A grammar may hold a line "Grammar" in a comment; a report holds no line beginning with
  // "%%" before its state lines, and a generated parser holds the grammar's code too.
  if (marks.grammar_header && (marks.state_line || !marks.percents)) return FileKind::kReport;
  if (has_line(text, is_parser_line)) return FileKind::kParser;
  if (marks.percents || has_grammar_extension(path)) return FileKind::kGrammar;
  if (has_line(text, is_translated_line)) return FileKind::kTranslatedReport;
  return marks.grammar_header ? FileKind::kReport : FileKind::kOther;
}

std::string unreadable_cause(FileKind kind) {
  switch (kind) {
    case FileKind::kReport:
      return "the sections Grammar, Terminals and Nonterminals are not all there, in this "
             "order: is the report cut short?";
    case FileKind::kTranslatedReport:
      return "the report is written in another language; run Bison with LC_ALL=C "
             "(LC_ALL=C bison -v grammar.y), or give lrexplain the grammar";
    case FileKind::kParser:
      return "this is a parser that Bison generated, not its report; give the .output file "
             "that bison -v writes, or the grammar";
    case FileKind::kEmpty:
      return "the file is empty";
    case FileKind::kGrammar:
      return "this is a grammar; give it as a file, and lrexplain runs Bison on it";
    case FileKind::kOther:
      break;
  }
  return "this is no report of bison -v: no line is \"Grammar\"";
}

}  // namespace lrexplain
