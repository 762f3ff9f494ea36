#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: one page of the program's HTML help in a browser whose
// links lead to the other pages. There is one such window; a help request
// while it is open shows the new page in it and brings it to the front.
namespace velmora::core {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows the page (a file of the help folder); false when it does not exist.
  bool showPage(const QString& pageFile);
  // The file name of the page shown, empty before the first page.
  QString currentPage() const;

  QTextBrowser* browser = nullptr;
};

}  // namespace velmora::core
