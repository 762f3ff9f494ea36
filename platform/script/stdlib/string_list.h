#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The lines behind the TStrings methods of scripts: the string list a
// script makes (TStringList) and the lines of controls (a list box's
// Items, a memo's Lines), which are bound to the control.
namespace velmora::script::stdlib {

class StringsAccess {
 public:
  virtual ~StringsAccess() = default;

  virtual int count() const = 0;
  virtual QString get(int index) const = 0;
  virtual void set(int index, const QString& text) = 0;
  // Inserts at `index` and answers where the line went (a sorted list
  // decides itself).
  virtual int insert(int index, const QString& text) = 0;
  virtual void remove(int index) = 0;
  virtual void clear() = 0;
  virtual QObject* objectAt(int) const { return nullptr; }
  virtual void setObjectAt(int, QObject*) {}
  // Lines compare without regard to case unless the list says otherwise.
  virtual bool caseSensitive() const { return false; }

  QStringList lines() const;
  void setLines(const QStringList& lines);
  // Raises EStringListError when the index is outside the list.
  void checkIndex(int index) const;

  // Text settings of the list (DelimitedText, Values).
  QChar delimiter = u',';
  QChar quoteChar = u'"';
  QChar nameValueSeparator = u'=';
  bool strictDelimiter = false;
};

// TStringList: lines with an object each, optionally sorted.
class StringList : public QObject, public StringsAccess {
  Q_OBJECT

 public:
  enum Duplicates { dupIgnore = 0, dupAccept = 1, dupError = 2 };

  explicit StringList(QObject* parent = nullptr) : QObject(parent) {}

  int count() const override { return int(lines_.size()); }
  QString get(int index) const override;
  void set(int index, const QString& text) override;
  int insert(int index, const QString& text) override;
  void remove(int index) override;
  void clear() override;
  QObject* objectAt(int index) const override;
  void setObjectAt(int index, QObject* object) override;
  bool caseSensitive() const override { return caseSensitive_; }

  // Adds at the end, or at its place when sorted (duplicates as set).
  int add(const QString& text);
  // In a sorted list: the index of the text, or where it would go.
  bool find(const QString& text, int* index) const;
  void sort();
  bool sorted() const { return sorted_; }
  void setSorted(bool on);
  int duplicates() const { return duplicates_; }
  void setDuplicates(int d) { duplicates_ = d; }
  void setCaseSensitive(bool on);

 private:
  int compare(const QString& a, const QString& b) const;
  struct Line {
    QString text;
    QPointer<QObject> object;
  };
  std::vector<Line> lines_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  int duplicates_ = dupIgnore;
};

// The lines of something else (a control), reached through functions.
class BoundStrings : public QObject, public StringsAccess {
  Q_OBJECT

 public:
  struct Backend {
    std::function<int()> count;
    std::function<QString(int)> get;
    std::function<void(int, const QString&)> set;
    std::function<void(int, const QString&)> insert;
    std::function<void(int)> remove;
    std::function<void()> clear;
  };
  BoundStrings(Backend backend, QObject* parent) : QObject(parent), backend_(std::move(backend)) {}

  int count() const override { return backend_.count(); }
  QString get(int index) const override;
  void set(int index, const QString& text) override;
  int insert(int index, const QString& text) override;
  void remove(int index) override;
  void clear() override { backend_.clear(); }

 private:
  Backend backend_;
};

// The lines an object holds; raises ScriptError when it holds none.
StringsAccess& stringsOf(QObject* object);

// Text forms of the lines.
QString linesText(const StringsAccess& strings);  // each line followed by CR LF
void setLinesText(StringsAccess& strings, const QString& text);
QString delimitedText(const StringsAccess& strings, QChar delimiter, QChar quote, bool strict);
void setDelimitedText(StringsAccess& strings, const QString& text, QChar delimiter, QChar quote, bool strict);

}  // namespace velmora::script::stdlib
