#pragma once

#include <QFrame>
#include <QHash>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;

// A side panel of the address-list window: a bold caption over a column of
// links, each of which carries a command word. A link may be disabled (its
// feature is not part of the program); it stays visible as grey text. A
// click on the caption collapses the panel to its caption and opens it again.
namespace velmora::contacts {

class CommandPanel : public QFrame {
  Q_OBJECT

 public:
  CommandPanel(const QString& caption, QWidget* parent = nullptr);

  void addLink(const QString& text, const QString& word, bool enabled = true);
  QString caption() const { return caption_; }
  // The label of a word's link, null when the panel has none.
  QLabel* link(const QString& word) const { return links_.value(word); }
  bool linkEnabled(const QString& word) const;
  QStringList words() const { return order_; }
  void setCollapsed(bool collapsed);
  bool collapsed() const { return collapsed_; }

 Q_SIGNALS:
  void command(const QString& word);

 private:
  QString caption_;
  QVBoxLayout* layout_ = nullptr;
  QHash<QString, QLabel*> links_;
  QStringList order_;
  QLabel* title_ = nullptr;
  bool collapsed_ = false;
};

}  // namespace velmora::contacts
