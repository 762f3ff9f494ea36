#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The parser of the tagged configuration format (".zxml": configure.zxml,
// xchange.zxml and the import engine's files). It is pure: lines in, sections
// out, values read and written in memory; files are the caller's business.
//
// A section is opened by an opening tag (<CFG:GUI>) and closed by a closing
// tag of its kind (</CFG>); sections may nest, and every content line goes to
// every section open at that line. Values are read and written through
// statements: section + "\" + key + "=" + value (an empty value reads).
namespace velmora::core {

// Receives the parser's debug texts; Names is free for the host.
class TzeltoXMLDistributor {
 public:
  QStringList Names;
  std::function<void(const QString&)> OnDebug;

  void debug(const QString& text) const {
    if (OnDebug) OnDebug(text);
  }
};

enum class TXMLWriteDistributionMode { xchangeself, addtotake };

// One section: its name ("CFG:GUI"), its lines, and the 0-based line number
// of its closing tag once it is finished.
struct TXMLCache {
  QString Name;
  QStringList Lines;
  int LineNumber = -1;
};

// A statement split into its parts: the section (short names completed to
// "CFG:" + name), the key without blanks and the value (empty: a read).
struct ZxmlStatement {
  QString section;
  QString key;
  QString value;
};

class TzeltoXMLscript {
 public:
  TzeltoXMLscript();
  ~TzeltoXMLscript();
  TzeltoXMLscript(const TzeltoXMLscript&) = delete;
  TzeltoXMLscript& operator=(const TzeltoXMLscript&) = delete;

  // The file's lines.
  QStringList SourceCode;
  // The section names collected by the last wildcard lookup.
  QStringList FromMemory;
  // Where debug texts go; not owned, may be null.
  TzeltoXMLDistributor* Distributor = nullptr;

  TXMLWriteDistributionMode FWriteDistributionMode() const { return writeMode_; }
  // Only reports the new mode through the distributor's debug event.
  void SetFWriteDistributionMode(TXMLWriteDistributionMode mode);

  // Parses SourceCode from its first line into sections, starting afresh.
  // Throws ZxmlError "expected parameter name. line:" + index for an opening
  // tag without a parameter; the sections finished before it stay.
  void Parse();

  // The first finished section of that name (letter case counts), or null. A
  // name ending in "*" fills FromMemory with the names of all finished
  // sections containing the rest, in finishing order, and gives the last.
  TXMLCache* FindSection(const QString& name);

  // Runs a statement: reads (empty value) or writes a key. Throws ZxmlError
  // for an invalid statement.
  QString Execute(const QString& statement);

  // The value of the first line of the section whose key is key; empty when
  // there is no such section or line.
  QString ReadKey(const QString& section, const QString& key);
  // Replaces the first line of key (result: the new line) or inserts the line
  // at the top of the section (result: empty); nothing without the section.
  // An empty value is written as well.
  QString WriteKey(const QString& section, const QString& key, const QString& value);

  // The file text of every finished section whose name holds ":".
  QStringList BuildText();

  // Splits a statement; throws ZxmlError when it is invalid.
  static ZxmlStatement SplitStatement(const QString& statement);

  // Finished sections in finishing order; the first is "PROTOCOL".
  const std::vector<std::unique_ptr<TXMLCache>>& FinishedSections() const { return finished_; }

 private:
  void reset();
  void open(const QString& name);
  TXMLCache* close(const QString& keyword, int lineNumber);
  void addToOpenSections(const QString& line);

  std::vector<std::unique_ptr<TXMLCache>> finished_;
  std::vector<std::unique_ptr<TXMLCache>> open_;
  TXMLWriteDistributionMode writeMode_ = TXMLWriteDistributionMode::xchangeself;
};

}  // namespace velmora::core
