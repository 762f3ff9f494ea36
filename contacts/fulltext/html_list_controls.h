#pragma once

#include <QComboBox>
#include <QStringList>
#include <QTextBrowser>

// The two HTML controls of the full-text search: a list of HTML items whose
// links report their anchor, and a combo box of HTML items.
namespace velmora::contacts {

// Items are HTML; a link is written <a ref="X12"> (or href) and a click on
// it reports "X12".
class HtmlListBox : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HtmlListBox(QWidget* parent = nullptr);

  void Clear();
  void AddItem(const QString& html);
  int count() const { return static_cast<int>(items_.size()); }
  const QStringList& items() const { return items_; }

 Q_SIGNALS:
  void AnchorClick(const QString& anchor);

 private:
  void render();
  QStringList items_;
};

// Items are HTML: shown as their text, the HTML kept as the item's data.
class HtmlComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit HtmlComboBox(QWidget* parent = nullptr);

  void addHtmlItem(const QString& html);
  QString htmlItem(int index) const;
};

}  // namespace velmora::contacts
