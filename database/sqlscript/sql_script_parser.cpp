#include "database/sqlscript/sql_script_parser.h"

#include "platform/text/cp1252.h"
#include "platform/text/sql_lexer.h"

#include <QRegularExpression>
#include <QStringView>

#include <optional>

namespace velmora::database {

namespace {

QString normalizeLineBreaks(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

bool isBlank(QStringView text) {
  for (QChar c : text) {
    if (!c.isSpace()) return false;
  }
  return true;
}

// One statement as the scanner collected it, before classification.
struct RawStatement {
  QString text;
  int line = 0;
};

// Walks the text once, by the spans of the SQL lexer: a quoted text is
// taken whole, comments are dropped. State per statement: at the beginning
// (leading blanks are dropped), a blank owed where a comment separated two
// words.
class Scanner {
 public:
  explicit Scanner(const QString& text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }

  // The next statement up to the terminator or the end of the text; nullopt
  // when only blanks and comments were left.
  std::optional<RawStatement> next(const QString& terminator) {
    QString buffer;
    qsizetype lineStart = 0;  // where the current line begins in buffer
    bool atBeginning = true;
    bool blankOwed = false;
    int statementLine = 0;

    while (!atEnd()) {
      const text::SqlSpan span = text::sqlSpanAt(text_, pos_);
      if (span.kind == text::SqlSpanKind::BlockComment) {
        if (!span.terminated) {
          throw SqlScriptError(QStringLiteral("Der Kommentar ab Zeile %1 wird nicht geschlossen.").arg(line_), line_);
        }
        line_ += lineBreaks(span);
        pos_ = span.end;
        blankOwed = true;
        continue;
      }
      if (span.kind == text::SqlSpanKind::LineComment) {
        pos_ = span.end;  // the line break still ends the line
        continue;
      }
      if (QStringView(text_).mid(pos_).startsWith(terminator)) {
        pos_ += terminator.size();
        break;
      }
      const QChar c = text_[pos_];
      if (atBeginning) {
        if (c.isSpace()) {
          if (c == QLatin1Char('\n')) ++line_;
          ++pos_;
          continue;
        }
        atBeginning = false;
        statementLine = line_;
      }
      if (c == QLatin1Char('\n')) {
        // A blank line (or one that held only a comment) is dropped.
        if (isBlank(QStringView(buffer).mid(lineStart))) {
          buffer.truncate(lineStart);
        } else {
          buffer += c;
        }
        lineStart = buffer.size();
        blankOwed = false;
        ++line_;
        ++pos_;
        continue;
      }
      if (blankOwed && !c.isSpace() && !buffer.isEmpty() && !buffer.back().isSpace()) {
        buffer += QLatin1Char(' ');
      }
      blankOwed = false;
      if (text::isQuoted(span.kind)) {
        if (!span.terminated) {
          throw SqlScriptError(
              QStringLiteral("Der Text in Anführungszeichen ab Zeile %1 wird nicht geschlossen.").arg(line_), line_);
        }
        const QStringView quoted = QStringView(text_).mid(pos_, span.end - pos_);
        buffer += quoted;
        const int breaks = lineBreaks(span);
        if (breaks > 0) lineStart = buffer.size() - (quoted.size() - quoted.lastIndexOf(QLatin1Char('\n')) - 1);
        line_ += breaks;
        pos_ = span.end;
        continue;
      }
      buffer += c;
      ++pos_;
    }

    const QString trimmed = buffer.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return RawStatement{trimmed, statementLine};
  }

 private:
  int lineBreaks(const text::SqlSpan& span) const {
    return static_cast<int>(QStringView(text_).mid(pos_, span.end - pos_).count(QLatin1Char('\n')));
  }

  const QString& text_;
  qsizetype pos_ = 0;
  int line_ = 1;
};

StatementKind classify(const QString& statement) {
  static const QRegularExpression firstWords(QStringLiteral("^(\\w+)(?:\\s+(\\w+))?"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch match = firstWords.match(statement);
  const QString first = match.captured(1).toUpper();
  const QString second = match.captured(2).toUpper();
  if (first == QLatin1String("SET")) {
    if (second == QLatin1String("TERM")) return StatementKind::SetTerminator;
    // Statements of the database's own SQL that happen to begin with SET.
    if (second == QLatin1String("GENERATOR") || second == QLatin1String("STATISTICS")) {
      return StatementKind::Execute;
    }
    return StatementKind::SessionSetting;
  }
  if (first == QLatin1String("COMMIT")) return StatementKind::Commit;
  if (first == QLatin1String("CREATE") && second == QLatin1String("DATABASE")) {
    return StatementKind::CreateDatabase;
  }
  if (first == QLatin1String("CONNECT")) return StatementKind::Connect;
  return StatementKind::Execute;
}

// The terminator named by "SET TERM x": the first word after TERM.
QString newTerminator(const RawStatement& statement) {
  static const QRegularExpression pattern(QStringLiteral("^SET\\s+TERM\\s+(\\S+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString terminator = pattern.match(statement.text).captured(1);
  if (terminator.isEmpty()) {
    throw SqlScriptError(QStringLiteral("SET TERM in Zeile %1 nennt kein neues Abschlusszeichen.").arg(statement.line),
                         statement.line);
  }
  return terminator;
}

}  // namespace

bool isExecuted(StatementKind kind) { return kind == StatementKind::Execute; }

SqlScriptError::SqlScriptError(const QString& message, int line, const QString& lineText)
    : std::runtime_error(message.toStdString()), message_(message), line_(line), lineText_(lineText) {}

void TIBScriptParser::Parse(const QString& text) {
  statements_.clear();
  const QString normalized = normalizeLineBreaks(text);
  Scanner scanner(normalized);
  QString terminator = QStringLiteral(";");
  std::vector<ScriptStatement> found;
  try {
    while (!scanner.atEnd()) {
      const std::optional<RawStatement> raw = scanner.next(terminator);
      if (!raw) continue;
      const StatementKind kind = classify(raw->text);
      if (kind == StatementKind::SetTerminator) terminator = newTerminator(*raw);
      found.push_back(ScriptStatement{raw->text, kind, raw->line});
    }
  } catch (const SqlScriptError& e) {
    throw SqlScriptError(e.message(), e.line(), normalized.section(QLatin1Char('\n'), e.line() - 1, e.line() - 1));
  }
  statements_ = std::move(found);
}

std::vector<ScriptStatement> TIBScriptParser::ExecutableStatements() const {
  std::vector<ScriptStatement> result;
  for (const ScriptStatement& statement : statements_) {
    if (isExecuted(statement.kind)) result.push_back(statement);
  }
  return result;
}

QString sqlScriptFromFileBytes(const QByteArray& cp1252Bytes) { return text::fromCp1252(cp1252Bytes); }

}  // namespace velmora::database
