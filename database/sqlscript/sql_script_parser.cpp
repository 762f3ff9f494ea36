#include "database/sqlscript/sql_script_parser.h"

#include "platform/text/cp1252.h"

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

// Walks the text once. State per statement: inside a quoted text (which
// quote), at the beginning (leading blanks are dropped), a blank owed where
// a comment separated two words. Comments are never inside quoted text and
// vice versa, so the two states exclude each other.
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
    QChar quote;
    int quoteLine = 0;

    while (!atEnd()) {
      const QChar c = text_[pos_];
      if (!quote.isNull()) {
        buffer += c;
        ++pos_;
        if (c == QLatin1Char('\n')) {
          ++line_;
          lineStart = buffer.size();
        } else if (c == quote) {
          quote = QChar();
        }
        continue;
      }
      if (startsWith(u"/*")) {
        skipBlockComment();
        blankOwed = true;
        continue;
      }
      if (startsWith(u"--")) {
        skipLineComment();
        continue;
      }
      if (startsWith(terminator)) {
        pos_ += terminator.size();
        break;
      }
      ++pos_;
      if (atBeginning) {
        if (c.isSpace()) {
          if (c == QLatin1Char('\n')) ++line_;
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
        continue;
      }
      if (blankOwed && !c.isSpace() && !buffer.isEmpty() && !buffer.back().isSpace()) {
        buffer += QLatin1Char(' ');
      }
      blankOwed = false;
      if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        quoteLine = line_;
      }
      buffer += c;
    }

    if (!quote.isNull()) {
      throw SqlScriptError(
          QStringLiteral("Der Text in Anführungszeichen ab Zeile %1 wird nicht geschlossen.")
              .arg(quoteLine),
          quoteLine);
    }
    const QString trimmed = buffer.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return RawStatement{trimmed, statementLine};
  }

 private:
  bool startsWith(QStringView what) const {
    return QStringView(text_).mid(pos_).startsWith(what);
  }

  void skipBlockComment() {
    const int startLine = line_;
    const qsizetype end = text_.indexOf(QLatin1String("*/"), pos_ + 2);
    if (end < 0) {
      throw SqlScriptError(
          QStringLiteral("Der Kommentar ab Zeile %1 wird nicht geschlossen.").arg(startLine),
          startLine);
    }
    line_ += static_cast<int>(QStringView(text_).mid(pos_, end - pos_).count(QLatin1Char('\n')));
    pos_ = end + 2;
  }

  // Up to, not including, the line break: the break still ends the line.
  void skipLineComment() {
    const qsizetype end = text_.indexOf(QLatin1Char('\n'), pos_);
    pos_ = end < 0 ? text_.size() : end;
  }

  const QString& text_;
  qsizetype pos_ = 0;
  int line_ = 1;
};

StatementKind classify(const QString& statement) {
  static const QRegularExpression firstWords(
      QStringLiteral("^(\\w+)(?:\\s+(\\w+))?"), QRegularExpression::UseUnicodePropertiesOption);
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
    throw SqlScriptError(
        QStringLiteral("SET TERM in Zeile %1 nennt kein neues Abschlusszeichen.").arg(statement.line),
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

QString sqlScriptFromFileBytes(const QByteArray& cp1252Bytes) {
  return text::fromCp1252(cp1252Bytes);
}

}  // namespace velmora::database
