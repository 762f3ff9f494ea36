#include "platform/script/stdlib/text_files.h"

#include "platform/script/script_error.h"
#include "platform/text/cp1252.h"

#include <QSaveFile>

namespace velmora::script::stdlib {

namespace {

ScriptError ioError(const QString& message) { return ScriptError(QStringLiteral("EInOutError"), message); }

QString decode(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  return text::fromCp1252(bytes);
}

}  // namespace

QStringList splitLines(const QString& text) {
  QStringList lines;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(current);
      current.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) lines.append(current);
  return lines;
}

QString readTextFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw ioError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path));
  return decode(file.readAll());
}

void writeTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text::toCp1252(text)) < 0 || !file.commit())
    throw ioError(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(path));
}

void TextFile::reset() {
  close();
  pending_ = splitLines(readTextFile(path_));
  reading_ = true;
}

void TextFile::rewrite() {
  close();
  file_ = std::make_unique<QFile>(path_);
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file_.reset();
    throw ioError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path_));
  }
}

void TextFile::append() {
  close();
  file_ = std::make_unique<QFile>(path_);
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Append)) {
    file_.reset();
    throw ioError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path_));
  }
}

void TextFile::close() {
  if (file_) file_->close();
  file_.reset();
  pending_.clear();
  reading_ = false;
}

void TextFile::requireOpen(bool forWriting) const {
  if (forWriting ? !file_ : !reading_)
    throw ioError(QStringLiteral("Datei %1 ist nicht zum %2 geöffnet")
                      .arg(path_, forWriting ? QStringLiteral("Schreiben") : QStringLiteral("Lesen")));
}

bool TextFile::eof() const {
  requireOpen(false);
  return pending_.isEmpty();
}

QString TextFile::readLine() {
  requireOpen(false);
  return pending_.isEmpty() ? QString() : pending_.takeFirst();
}

void TextFile::write(const QString& text) {
  requireOpen(true);
  if (file_->write(text::toCp1252(text)) < 0)
    throw ioError(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(path_));
}

}  // namespace velmora::script::stdlib
