/*
 * Writes a query state as lines of text and reads such lines back. A header line comes first, then
 * the bracket tree as nested BRACKET and END lines with COND lines between, then the RESULT lines
 * and END-QUERY. Reading splits a line into tokens, which the parser checks against the stage it
 * has reached; the first error ends the reading and leaves a fresh state. Writer and reader each
 * spell out the words and escapes, so a change to one needs the same change in the other. Whether
 * the model has the named tables and fields is not checked here.
 */
#include "platform/querybuilder/saved_state.h"

#include "platform/querybuilder/structure.h"

#include <QSet>

#include <algorithm>

namespace velmora::querybuilder {

namespace {

// The quoted flag keeps a value apart from a keyword: "END" in quotes is text, a bare END closes a
// bracket.
struct Token {
  QString text;
  bool quoted = false;
};

// Splits a line into bare words and quoted texts; nothing when a quote is
// not closed, an escape is unknown, or a quoted text touches the next token.
std::optional<std::vector<Token>> tokenize(const QString& line) {
  std::vector<Token> tokens;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    if (line[i].isSpace()) {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == u'"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = line[i++];
        if (c == u'"') {
          closed = true;
          break;
        }
        if (c != u'\\') {
          token.text += c;
          continue;
        }
        if (i >= n) return std::nullopt;
        switch (line[i++].unicode()) {
          case u'"': token.text += u'"'; break;
          case u'\\': token.text += u'\\'; break;
          case u'n': token.text += u'\n'; break;
          case u'r': token.text += u'\r'; break;
          case u't': token.text += u'\t'; break;
          default: return std::nullopt;
        }
      }
      // After the closing quote must come a space or the line's end, so "a""b" is refused rather
      // than read as two texts.
      if (!closed || (i < n && !line[i].isSpace())) return std::nullopt;
    } else {
      while (i < n && !line[i].isSpace()) {
        if (line[i] == u'"') return std::nullopt;
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Escaping line breaks keeps a value on its one line, which the parser relies on as it reads line
// by line. The text a"b becomes "a\"b".
QString quote(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'"': out += QStringLiteral("\\\""); break;
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      case u'\r': out += QStringLiteral("\\r"); break;
      case u'\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  return out + u'"';
}

QString onOff(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }
QString logicWord(Logic logic) { return logic == Logic::Or ? QStringLiteral("OR") : QStringLiteral("AND"); }

QString sortWord(SortOrder sort) {
  switch (sort) {
    case SortOrder::Ascending: return QStringLiteral("ASC");
    case SortOrder::Descending: return QStringLiteral("DESC");
    case SortOrder::None: break;
  }
  return QStringLiteral("NONE");
}

// Names, aliases and operators are written bare, so they must hold no space or quote to be read
// back.
void writeBracket(const Bracket& b, QStringList& lines) {
  lines << QStringLiteral("BRACKET %1 %2 %3").arg(b.name, logicWord(b.logic), onOff(b.enabled));
  for (const Node& row : b.rows) {
    if (const Condition* c = row.condition()) {
      // One arg call with all the texts fills the places in a single pass, so a value that holds
      // "%1" itself stays as it is; chained calls would fill it.
      lines << QStringLiteral("COND %1 %2 %3.%4 %5 %6 %7")
                   .arg(c->name, onOff(c->enabled), c->table, c->field, c->op, quote(c->value1), quote(c->value2));
    } else {
      writeBracket(*row.bracket(), lines);
    }
  }
  lines << QStringLiteral("END");
}

// Reads one text per object: line_, names_ and results_ build up while it runs and are not reset
// for another, so parseSavedState makes a new one per call.
class Parser {
 public:
  StateParseResult run(const QStringList& lines) {
    StateParseResult result;
    try {
      parse(lines, result.state);
    } catch (const StateParseError& error) {
      // The main bracket may be filled already when a RESULT line fails, so the state is emptied.
      result.state = {};
      result.error = error;
    }
    return result;
  }

 private:
  [[noreturn]] void fail(const QString& message) const { throw StateParseError{line_, message}; }

  bool word(const Token& t, const char* expected) const { return !t.quoted && t.text == QLatin1String(expected); }

  // Conditions and brackets share names_, so a bracket cannot take a condition's name. The
  // reference returned points into the token and lasts as long as that does.
  const QString& name(const Token& t) {
    if (t.quoted || !isStateName(t.text)) fail(QStringLiteral("ungültiger Name \"%1\"").arg(t.text));
    if (names_.contains(t.text)) fail(QStringLiteral("Name doppelt: %1").arg(t.text));
    names_.insert(t.text);
    return t.text;
  }

  bool flag(const Token& t) {
    if (word(t, "ON")) return true;
    if (word(t, "OFF")) return false;
    fail(QStringLiteral("ON oder OFF erwartet"));
  }

  const QString& text(const Token& t) {
    if (!t.quoted) fail(QStringLiteral("Text in Anführungszeichen erwartet"));
    return t.text;
  }

  void expectCount(const std::vector<Token>& tokens, size_t count) {
    if (tokens.size() != count) fail(QStringLiteral("falsche Anzahl von Angaben"));
  }

  Bracket bracket(const std::vector<Token>& t) {
    expectCount(t, 4);
    Bracket b;
    b.name = name(t[1]);
    if (word(t[2], "AND")) {
      b.logic = Logic::And;
    } else if (word(t[2], "OR")) {
      b.logic = Logic::Or;
    } else {
      fail(QStringLiteral("AND oder OR erwartet"));
    }
    b.enabled = flag(t[3]);
    return b;
  }

  Condition condition(const std::vector<Token>& t) {
    expectCount(t, 7);
    Condition c;
    c.name = name(t[1]);
    c.enabled = flag(t[2]);
    const QString ref = t[3].quoted ? QString() : t[3].text;
    const qsizetype dot = ref.indexOf(u'.');
    c.table = ref.left(dot);
    c.field = ref.mid(dot + 1);
    // Without a dot, left(-1) and mid(0) both give the whole text, and the two parts could look
    // valid; the test of dot catches that. ADRESSE.FIRMA has its dot at 7.
    if (dot < 0 || !isRegularIdentifier(c.table) || !isRegularIdentifier(c.field)) {
      fail(QStringLiteral("Feld als TABELLE.FELD erwartet"));
    }
    if (t[4].quoted || !isStateName(t[4].text)) fail(QStringLiteral("ungültiger Operatorname"));
    c.op = t[4].text;
    c.value1 = text(t[5]);
    c.value2 = text(t[6]);
    return c;
  }

  ResultField result(const std::vector<Token>& t) {
    expectCount(t, 5);
    ResultField r;
    r.expression = text(t[1]);
    r.name = text(t[2]);
    if (r.expression.trimmed().isEmpty() || r.name.isEmpty()) fail(QStringLiteral("leeres Ergebnisfeld"));
    if (word(t[3], "0")) {
      r.grouping = Grouping::Plain;
    } else if (word(t[3], "2")) {
      r.grouping = Grouping::Grouped;
    } else {
      fail(QStringLiteral("Gruppierung 0 oder 2 erwartet"));
    }
    if (word(t[4], "NONE")) {
      r.sort = SortOrder::None;
    } else if (word(t[4], "ASC")) {
      r.sort = SortOrder::Ascending;
    } else if (word(t[4], "DESC")) {
      r.sort = SortOrder::Descending;
    } else {
      fail(QStringLiteral("NONE, ASC oder DESC erwartet"));
    }
    // Without regard to case, as uniqueResultName compares when it hands out names.
    for (const ResultField& other : results_) {
      if (other.name.compare(r.name, Qt::CaseInsensitive) == 0) fail(QStringLiteral("Ergebnisname doppelt"));
    }
    return r;
  }

  void parse(const QStringList& lines, QueryState& state) {
    enum class Stage { Header, Main, Brackets, Results, Done } stage = Stage::Header;
    std::vector<Bracket> open;  // the brackets not yet closed, outermost first
    for (const QString& raw : lines) {
      // Blank lines count too, so the number in an error fits the lines as given.
      ++line_;
      // Trimming cannot shorten a value, since its quotes enclose its outer spaces.
      const QString l = raw.trimmed();
      if (l.isEmpty()) continue;
      if (stage == Stage::Done) fail(QStringLiteral("Text nach END-QUERY"));
      const std::optional<std::vector<Token>> tokens = tokenize(l);
      if (!tokens || tokens->empty()) fail(QStringLiteral("unlesbare Zeile"));
      const std::vector<Token>& t = *tokens;
      switch (stage) {
        case Stage::Header:
          expectCount(t, 2);
          if (!word(t[0], kSavedStateHeader)) fail(QStringLiteral("kein gespeicherter Abfragezustand"));
          if (!word(t[1], "1")) fail(QStringLiteral("Version %1 wird nicht unterstützt").arg(t[1].text));
          stage = Stage::Main;
          break;
        case Stage::Main:
          if (!word(t[0], "BRACKET")) fail(QStringLiteral("Hauptklammer erwartet"));
          open.push_back(bracket(t));
          stage = Stage::Brackets;
          break;
        case Stage::Brackets:
          if (word(t[0], "BRACKET")) {
            // The main bracket counts as the first level. The limit also bounds the recursion of
            // the functions that walk the parsed tree later.
            if (int(open.size()) >= kMaxBracketDepth) fail(QStringLiteral("Klammern zu tief verschachtelt"));
            open.push_back(bracket(t));
          } else if (word(t[0], "COND")) {
            // In this stage open holds at least the main bracket, since closing that one moves on
            // to the results.
            open.back().rows.push_back({condition(t)});
          } else if (word(t[0], "END")) {
            expectCount(t, 1);
            // Taken off the stack first, so that back() is then the parent it belongs to.
            Bracket closed = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
              state.main = std::move(closed);
              stage = Stage::Results;
            } else {
              open.back().rows.push_back({std::move(closed)});
            }
          } else {
            fail(QStringLiteral("BRACKET, COND oder END erwartet"));
          }
          break;
        case Stage::Results:
          if (word(t[0], "RESULT")) {
            results_.push_back(result(t));
          } else if (word(t[0], "END-QUERY")) {
            expectCount(t, 1);
            stage = Stage::Done;
          } else {
            fail(QStringLiteral("RESULT oder END-QUERY erwartet"));
          }
          break;
        case Stage::Done: break;
      }
    }
    if (stage != Stage::Done) {
      line_ = 0;
      fail(QStringLiteral("der Text ist unvollständig (END-QUERY fehlt)"));
    }
    state.results = std::move(results_);
  }

  int line_ = 0;
  QSet<QString> names_;
  std::vector<ResultField> results_;
};

}  // namespace

// Letters are ASCII ones alone, so "Größe" is refused. No space, quote or dot gets in, which lets
// a name stand bare as one token.
bool isStateName(const QString& name) {
  return !name.isEmpty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
  });
}

StateParseResult parseSavedState(const QStringList& lines) { return Parser().run(lines); }

StateParseResult parseSavedState(const QString& text) {
  // A line feed at the end of the text gives an empty last line, which the parser skips.
  QStringList lines = text.split(u'\n');
  for (QString& l : lines) {
    if (l.endsWith(u'\r')) l.chop(1);
  }
  return parseSavedState(lines);
}

QStringList writeSavedState(const QueryState& state) {
  QStringList lines{QStringLiteral("%1 %2").arg(QLatin1String(kSavedStateHeader)).arg(kSavedStateVersion)};
  writeBracket(state.main, lines);
  for (const ResultField& r : state.results) {
    lines << QStringLiteral("RESULT %1 %2 %3 %4")
                 .arg(quote(r.expression), quote(r.name), QString::number(int(r.grouping)), sortWord(r.sort));
  }
  lines << QStringLiteral("END-QUERY");
  return lines;
}

}  // namespace velmora::querybuilder
