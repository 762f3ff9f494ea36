#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Text files of scripts, in the Windows code page (a UTF-8 file with its
// byte-order mark is read as UTF-8), lines ending in CR LF when written.
// Failures raise ScriptError (EInOutError) with a German message.
namespace velmora::script::stdlib {

QString readTextFile(const QString& path);
// The lines of a text: CR LF, LF and CR end a line; a last line break adds
// no empty line.
QStringList splitLines(const QString& text);
// Writes the whole file at once: a failed write leaves the old file.
void writeTextFile(const QString& path, const QString& text);

// The file variable of AssignFile, Reset, Rewrite, Append, ReadLn, WriteLn,
// Eof and CloseFile.
class TextFile : public QObject {
  Q_OBJECT

 public:
  explicit TextFile(QString path, QObject* parent = nullptr) : QObject(parent), path_(std::move(path)) {}

  void reset();    // open for reading
  void rewrite();  // create or empty, open for writing
  void append();   // open for writing at the end
  void close();
  bool eof() const;
  QString readLine();
  void write(const QString& text);

 private:
  void requireOpen(bool forWriting) const;
  QString path_;
  std::unique_ptr<QFile> file_;
  QStringList pending_;  // lines not yet read
  bool reading_ = false;
};

}  // namespace velmora::script::stdlib
