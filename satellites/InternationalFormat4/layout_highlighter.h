#pragma once

#include <QStringList>
#include <QSyntaxHighlighter>

// Shows the field names in an address layout in bold, so that the user sees
// which words the mail merge fills.
namespace velmora::intaddrfmt {

class TLayoutHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  TLayoutHighlighter(QTextDocument* document, QStringList fieldNames);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QStringList fieldNames_;
};

}  // namespace velmora::intaddrfmt
