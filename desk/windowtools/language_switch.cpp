/*
 * Changes the language of windows that are already open. Each caption is traced back to its German
 * source, translated again and written back, with source and result remembered as dynamic
 * properties on the widget. The full switch sets the language first, then treats the main window's
 * lists, then all top-level widgets.
 */
#include "desk/windowtools/language_switch.h"

#include "core/controls/speed_button.h"
#include "core/log/velmconsole.h"
#include "core/startup/translation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/translation_catalogue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

#include <exception>

namespace velmora::desk {

namespace {

// The German source of a caption: the one this switch set last, while the
// caption still shows what it set (two sources may share a translation);
// else the source the translation layer knows for the shown text.
QString again(QObject& holder, const QString& slot, const QString& shown) {
  // The slot keeps several texts of one holder apart, such as the items of a box or the tabs of a
  // tab widget.
  const QByteArray sourceKey = ("velmoraSource." + slot).toUtf8();
  const QByteArray shownKey = ("velmoraShown." + slot).toUtf8();
  // Example: "Hilfe" was set as "Help". While the caption still reads "Help", the remembered
  // "Hilfe" is translated; if the program has changed the caption since, the remembered source is
  // stale and the shown text is looked up instead.
  const bool unchanged = holder.property(shownKey.constData()).toString() == shown;
  const QString source = unchanged ? holder.property(sourceKey.constData()).toString() : ui::sourceOfShownText(shown);
  const QString translated = ui::translate(source);
  holder.setProperty(sourceKey.constData(), source);
  holder.setProperty(shownKey.constData(), translated);
  return translated;
}

QString again(QObject& holder, const QString& shown) { return again(holder, QStringLiteral("text"), shown); }

void retranslateItems(QComboBox* box) {
  if (box == nullptr) return;
  for (int i = 0; i < box->count(); ++i) box->setItemText(i, again(*box, QString::number(i), box->itemText(i)));
}

}  // namespace

void RetranslateWidget(QWidget& widget) {
  // An action that opens a submenu is left out because its text is the menu's title, handled in
  // the next loop.
  for (QAction* action : widget.findChildren<QAction*>())
    if (!action->isSeparator() && action->menu() == nullptr) action->setText(again(*action, action->text()));
  for (QMenu* menu : widget.findChildren<QMenu*>()) menu->setTitle(again(*menu, menu->title()));
  for (QAbstractButton* button : widget.findChildren<QAbstractButton*>())
    button->setText(again(*button, button->text()));
  for (core::TbnqSpeedButton* button : widget.findChildren<core::TbnqSpeedButton*>())
    button->setCaption(again(*button, button->Caption()));
  for (QGroupBox* box : widget.findChildren<QGroupBox*>()) box->setTitle(again(*box, box->title()));
  for (QTabWidget* tabs : widget.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, again(*tabs, QString::number(i), tabs->tabText(i)));
}

void TranslateDesktop(Tfrm_kdr1& window) {
  try {
    if (QTreeWidget* list = window.list_engaging) {
      QTreeWidgetItem* header = list->headerItem();
      // Header items are no QObjects and cannot hold properties, so the tree keeps them, one slot
      // per column.
      for (int i = 0; i < header->columnCount(); ++i)
        header->setText(i, again(*list, QString::number(i), header->text(i)));
    }
    retranslateItems(window.trm_view);
    retranslateItems(window.ap_sort);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.TranslateDesktop"));
  }
}

void ReTranslateOntheFly(Tfrm_kdr1& window, const QString& language) {
  try {
    // Has to come first, since every translation below uses the current language.
    core::Translation::setCurrentLanguage(language);
    TranslateDesktop(window);
    for (QWidget* form : QApplication::topLevelWidgets()) RetranslateWidget(*form);
    window.Aktualisieren2Click();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.ReTranslateOntheFly"));
  }
}

}  // namespace velmora::desk
