#include "core/help/help_window.h"

#include "core/help/html_help.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::core {

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("THelpWindow"));
  setWindowTitle(QStringLiteral("Velmora Hilfe"));
  resize(720, 560);
  browser = new QTextBrowser(this);
  browser->setObjectName(QStringLiteral("browser"));
  browser->setOpenExternalLinks(true);
  browser->setSearchPaths({helpFolder()});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  connect(browser, &QTextBrowser::sourceChanged, this, [this] {
    setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("Velmora Hilfe") : browser->documentTitle());
  });
}

bool THelpWindow::showPage(const QString& pageFile) {
  const QFileInfo page(helpFolder() + QLatin1Char('/') + QFileInfo(pageFile).fileName());
  if (!page.isFile()) return false;
  browser->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
  return true;
}

QString THelpWindow::currentPage() const { return QFileInfo(browser->source().toLocalFile()).fileName(); }

}  // namespace velmora::core
