#include "contacts/fulltext/html_list_controls.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrl>

namespace velmora::contacts {

HtmlListBox::HtmlListBox(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { Q_EMIT AnchorClick(url.toString(QUrl::FullyDecoded)); });
}

void HtmlListBox::Clear() {
  items_.clear();
  clear();
}

void HtmlListBox::AddItem(const QString& html) {
  items_ << html;
  render();
}

void HtmlListBox::render() {
  // The items name their link targets with "ref"; the browser follows "href".
  QString html = items_.join(QString());
  html.replace(QStringLiteral("<a ref=\""), QStringLiteral("<a href=\""));
  // Their font sizes are points; the browser reads a bare size as one of
  // its seven relative steps (10 and 7 would both be the largest).
  static const QRegularExpression pointSize(QStringLiteral("<font size=\"(\\d+)\">"));
  html.replace(pointSize, QStringLiteral("<font style=\"font-size:\\1pt\">"));
  setHtml(html);
}

HtmlComboBox::HtmlComboBox(QWidget* parent) : QComboBox(parent) {}

void HtmlComboBox::addHtmlItem(const QString& html) {
  addItem(QTextDocumentFragment::fromHtml(html).toPlainText(), html);
}

QString HtmlComboBox::htmlItem(int index) const { return itemData(index).toString(); }

}  // namespace velmora::contacts
