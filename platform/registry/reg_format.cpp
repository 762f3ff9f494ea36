#include "platform/registry/reg_format.h"

#include "platform/registry/key_path.h"
#include "platform/registry/reg_tree_builder.h"

#include <QStringDecoder>

#include <utility>
#include <vector>

namespace velmora::registry {

namespace {

constexpr QChar kSeparator = u'\\';

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

// The 1-based number of the first line that is no valid UTF-8.
int firstInvalidUtf8Line(const QByteArray& bytes) {
  int lineNo = 0;
  for (const QByteArray& line : bytes.split('\n')) {
    ++lineNo;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(line);
    if (decoder.hasError()) return lineNo;
  }
  return 0;
}

QString endMarkerLine(const QString& rootName) {
  return u'[' + rootName + kSeparator + QLatin1String(kEndMarkerKey) + u']';
}

class Parser {
  using KeyId = detail::RegTreeBuilder::KeyId;

 public:
  explicit Parser(const QString& rootName) : rootName_(rootName) {}

  RegParseResult run(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
      result_.error = RegParseError{firstInvalidUtf8Line(bytes), QStringLiteral("Die Datei ist kein gültiges UTF-8.")};
      return std::move(result_);
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      lineNo_ = static_cast<int>(i + 1);
      QStringView line = lines[i];
      if (line.endsWith(u'\r')) line.chop(1);
      if (!parseLine(trimBlanks(line))) return std::move(result_);
    }
    if (!endSeen_) {
      lineNo_ = 0;
      fail(QStringLiteral("Die Endmarke „%1“ fehlt; die Datei ist unvollständig.").arg(endMarkerLine(rootName_)));
      return std::move(result_);
    }
    result_.root = tree_.take();
    return std::move(result_);
  }

 private:
  bool fail(const QString& message) {
    result_.error = RegParseError{lineNo_, message};
    return false;
  }

  bool parseLine(QStringView line) {
    if (line.isEmpty()) return true;
    if (endSeen_) return fail(QStringLiteral("Nach der Endmarke folgen weitere Zeilen."));
    if (!headerSeen_) {
      if (line != QLatin1String(kRegFileHeader)) {
        return fail(QStringLiteral("Die Kopfzeile „%1“ fehlt.").arg(QLatin1String(kRegFileHeader)));
      }
      headerSeen_ = true;
      return true;
    }
    if (line.startsWith(u';')) return true;
    if (line.startsWith(u'[')) return parseSection(line);
    return parseValue(line);
  }

  bool parseSection(QStringView line) {
    if (!line.endsWith(u']')) return fail(QStringLiteral("Die Schlüsselzeile endet nicht mit „]“."));
    const QStringView path = line.sliced(1, line.size() - 2);
    const qsizetype rootLength = rootName_.size();
    const bool belowRoot = path.startsWith(rootName_, Qt::CaseInsensitive) &&
                           (path.size() == rootLength || path[rootLength] == kSeparator);
    if (!belowRoot) return fail(QStringLiteral("Der Schlüssel liegt nicht unter %1.").arg(rootName_));

    QStringList names;
    if (path.size() > rootLength) {
      for (QStringView name : path.sliced(rootLength + 1).split(kSeparator)) names.append(name.toString());
    }
    if (names.size() > kMaxKeyDepth) return fail(QStringLiteral("Der Schlüssel ist zu tief verschachtelt."));
    if (!names.isEmpty() && sameName(names[0], QLatin1String(kEndMarkerKey))) {
      if (names.size() > 1) {
        return fail(QStringLiteral("Der Schlüssel „%1“ ist der Endmarke vorbehalten.").arg(names[0]));
      }
      endSeen_ = true;
      return true;
    }
    current_ = keyOf(names);
    return true;
  }

  // The key of a section's path. Consecutive sections mostly share all but
  // their last name (the store writes them in tree order), so the names the
  // previous section already resolved are taken from it.
  KeyId keyOf(const QStringList& names) {
    qsizetype shared = 0;
    while (shared < names.size() && shared < static_cast<qsizetype>(lastPath_.size()) &&
           names[shared] == lastPath_[shared].first) {
      ++shared;
    }
    lastPath_.resize(shared);
    KeyId key = shared > 0 ? lastPath_.back().second : detail::RegTreeBuilder::kRoot;
    for (qsizetype i = shared; i < names.size(); ++i) {
      key = tree_.subkey(key, names[i]);
      lastPath_.emplace_back(names[i], key);
    }
    return key;
  }

  bool parseValue(QStringView line) {
    if (!current_) return fail(QStringLiteral("Ein Wert steht vor dem ersten Schlüssel."));
    qsizetype pos = 0;
    QString name;
    if (line[0] == u'@') {
      pos = 1;
    } else if (line[0] == u'"') {
      if (!readQuoted(line, pos, name)) return false;
    } else {
      return fail(QStringLiteral("Die Zeile ist weder Schlüssel noch Wert."));
    }

    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != u'=') return fail(QStringLiteral("Nach dem Wertnamen fehlt „=“."));
    ++pos;
    skipBlanks(line, pos);

    RegValue value;
    if (pos < line.size() && line[pos] == u'"') {
      QString text;
      if (!readQuoted(line, pos, text)) return false;
      value = RegValue::string(name, text);
    } else if (line.sliced(pos).startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      pos += 6;
      std::uint32_t number = 0;
      if (!readDword(line, pos, number)) return false;
      value = RegValue::integer(name, number);
    } else {
      return fail(QStringLiteral("Nicht unterstützter Werttyp (nur Texte und dword)."));
    }

    skipBlanks(line, pos);
    if (pos != line.size()) return fail(QStringLiteral("Nach dem Wert folgen weitere Zeichen."));
    tree_.setValue(*current_, value);
    return true;
  }

  static void skipBlanks(QStringView line, qsizetype& pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
  }

  // Reads a quoted string starting at the quote at pos; pos ends behind the
  // closing quote.
  bool readQuoted(QStringView line, qsizetype& pos, QString& out) {
    ++pos;
    while (pos < line.size()) {
      const QChar c = line[pos];
      if (c == u'"') {
        ++pos;
        return true;
      }
      if (c != u'\\') {
        out.append(c);
        ++pos;
        continue;
      }
      if (pos + 1 >= line.size()) break;
      switch (line[pos + 1].unicode()) {
        case u'\\': out.append(u'\\'); break;
        case u'"': out.append(u'"'); break;
        case u'n': out.append(u'\n'); break;
        case u'r': out.append(u'\r'); break;
        default: return fail(QStringLiteral("Ungültige Escape-Sequenz „\\%1“.").arg(line[pos + 1]));
      }
      pos += 2;
    }
    return fail(QStringLiteral("Das schließende Anführungszeichen fehlt."));
  }

  bool readDword(QStringView line, qsizetype& pos, std::uint32_t& out) {
    const qsizetype begin = pos;
    while (pos < line.size() && pos - begin < 9 && isHexDigit(line[pos])) ++pos;
    const qsizetype digits = pos - begin;
    if (digits == 0 || digits > 8) return fail(QStringLiteral("Ein dword hat ein bis acht Hexadezimalziffern."));
    out = line.sliced(begin, digits).toUInt(nullptr, 16);
    return true;
  }

  static bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  }

  const QString rootName_;
  RegParseResult result_;
  detail::RegTreeBuilder tree_;
  std::optional<KeyId> current_;                     // the key of the current section
  std::vector<std::pair<QString, KeyId>> lastPath_;  // the names of the previous section and their keys
  bool headerSeen_ = false;
  bool endSeen_ = false;
  int lineNo_ = 0;
};

QString escaped(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': out += QLatin1String("\\\\"); break;
      case u'"': out += QLatin1String("\\\""); break;
      case u'\n': out += QLatin1String("\\n"); break;
      case u'\r': out += QLatin1String("\\r"); break;
      default: out += c;
    }
  }
  return out;
}

void writeValues(QString& out, const RegKey& key) {
  for (const RegValue& value : key.values) {
    out += value.name.isEmpty() ? QStringLiteral("@") : u'"' + escaped(value.name) + u'"';
    out += u'=';
    if (value.kind == ValueKind::Dword) {
      out += QStringLiteral("dword:%1").arg(value.dword, 8, 16, QLatin1Char('0'));
    } else {
      out += u'"' + escaped(value.text) + u'"';
    }
    out += u'\n';
  }
}

void writeSection(QString& out, const RegKey& key, const QString& path) {
  out += u'[' + path + QStringLiteral("]\n");
  writeValues(out, key);
  out += u'\n';
}

void writeKeyTree(QString& out, const RegKey& key, const QString& path) {
  writeSection(out, key, path);
  for (const RegKey& subkey : key.subkeys) writeKeyTree(out, subkey, path + kSeparator + subkey.name);
}

}  // namespace

RegParseResult parseRegFile(const QByteArray& bytes, const QString& rootName) { return Parser(rootName).run(bytes); }

QByteArray serializeRegFile(const RegKey& root, const QString& rootName) {
  QString out = QLatin1String(kRegFileHeader) + QStringLiteral("\n\n");
  // The root always exists; it gets a section only when it holds values.
  if (!root.values.empty()) writeSection(out, root, rootName);
  for (const RegKey& subkey : root.subkeys) writeKeyTree(out, subkey, rootName + kSeparator + subkey.name);
  out += endMarkerLine(rootName) + u'\n';
  return out.toUtf8();
}

}  // namespace velmora::registry
