/*
 * Splits clipboard text into a list of lines that exists only between Start and Stop, and builds
 * menu items that carry those lines as data. Loading goes through setText, so a stopped service
 * ignores it. FillMenu works on a copy of the list, and lineOf gets the line back from a clicked
 * item.
 */
#include "desk/dragdrop/direct_import_assistent.h"

#include "core/services/velm_services.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>

namespace velmora::desk {

void TDirectImportAssistent::Start() {
  StdSysService::Start();
  lines_.emplace();
}

void TDirectImportAssistent::Stop() {
  StdSysService::Stop();
  lines_.reset();
}

void TDirectImportAssistent::setText(const QString& text) {
  if (!lines_) return;
  // CR LF stands first in the pattern: with a lone CR tried first, "a\r\nb" would give "a", "" and
  // "b".
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList split = text.split(lineBreak);
  // "a\nb\n" is two lines, as a text file's last line break ends its line.
  if (!split.isEmpty() && split.last().isEmpty()) split.removeLast();
  *lines_ = split;
}

void TDirectImportAssistent::LoadFromClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  setText(clipboard != nullptr ? clipboard->text() : QString());
}

void TDirectImportAssistent::FillMenu(QMenu& Item, const std::function<void(QAction*)>& OnClick, QWidget*) {
  Item.clear();
  const QStringList offered = lines();
  for (int i = 0; i < offered.size() && i < kMenuLines; ++i) {
    const QString& line = offered.at(i);
    if (line.isEmpty()) continue;
    // A caption's "&" marks a shortcut key; the line shows as it is.
    QAction* entry = Item.addAction(QString(line).replace(QLatin1Char('&'), QStringLiteral("&&")));
    entry->setData(line);
    QObject::connect(entry, &QAction::triggered, &Item, [OnClick, entry] {
      if (OnClick) OnClick(entry);
    });
  }
}

QString TDirectImportAssistent::lineOf(const QAction& item) {
  const QVariant line = item.data();
  return line.isValid() ? line.toString() : item.text();
}

// The cast gives null both when no service is registered and when the registered one has another
// type.
TDirectImportAssistent* GetDirectImportAssistent() {
  return dynamic_cast<TDirectImportAssistent*>(core::GetDirectImportService());
}

}  // namespace velmora::desk
