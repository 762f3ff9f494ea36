#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A Windows-style INI file in memory, read and changed with the operations of
// the Windows profile API, and written back without losing what it does not
// understand.
//
// Rules:
// - The file text is code page 1252; CR LF and LF line breaks are read, and
//   the document writes the line break of the file it was parsed from, as
//   its first line break shows (CR LF for a new one). Characters outside the
//   code page are written as "?".
// - A section starts at a line "[name]" (blanks around it allowed; the name
//   ends at the last "]"). Section and key names are compared without regard
//   to case and keep the spelling of the file.
// - "key=value" lines are entries; blanks around keys and values are trimmed.
//   Lines starting with ";", blank lines, lines without "=" and entries before
//   the first section are kept as they are but are no entries.
// - The first of duplicate sections and the first of duplicate keys in it are
//   the ones read and written; lists name each section and key once.
// - Values are read as written, with one exception taken from the profile API:
//   a value enclosed in a pair of the same quote (" or ') is read without them.
//   WriteString adds such a pair where a value would otherwise not read back
//   the same (blanks at its ends, or its own enclosing quotes), so that every
//   value written is read back unchanged.
// - Names and values with line breaks, and keys that would not read back as
//   keys, are refused with an IniError; the document is then unchanged.
namespace velmora::ini {

enum class LineEnding { CrLf, Lf };

class IniDocument {
 public:
  IniDocument();

  // Never fails: whatever the bytes hold, the result keeps every line.
  static IniDocument parse(const QByteArray& bytes);
  QByteArray toBytes() const;
  LineEnding lineEnding() const { return ending_; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
  // Decimal, or hexadecimal with "$" or "0x"; the default for anything else or
  // a number outside 32 bits.
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
  // An integer value other than 0 is true.
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

  QStringList ReadSection(const QString& section) const;        // key names, in file order
  QStringList ReadSections() const;                             // section names, in file order
  QStringList ReadSectionValues(const QString& section) const;  // "key=value", values as ReadString gives them
  // As the system's INI class: true when the section holds at least one key.
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;

  // Changes the first entry of the key, or adds it after the section's last
  // line (and the section at the end of the file).
  void WriteString(const QString& section, const QString& ident, const QString& value);
  void WriteInteger(const QString& section, const QString& ident, int value);
  void WriteBool(const QString& section, const QString& ident, bool value);
  // Removes every section of the name with all its lines.
  void EraseSection(const QString& section);
  // Removes every entry of the key from the section.
  void DeleteKey(const QString& section, const QString& ident);

 private:
  struct Line {
    QString text;   // the line as it stands in the file
    QString key;    // empty for a line that is no entry
    QString value;  // trimmed, quotes kept
  };
  struct Section {
    QString name;
    QString header;  // the header line as it stands in the file
    QList<Line> lines;
  };

  const Section* findSection(const QString& name) const;
  Section* findSection(const QString& name);
  static qsizetype findEntry(const Section& section, const QString& ident);

  QList<Section> sections_;  // the first holds the lines before any header
  LineEnding ending_ = LineEnding::CrLf;
};

}  // namespace velmora::ini
