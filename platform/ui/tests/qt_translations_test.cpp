// Qt's own texts as a German user meets them: the context menu of an edit
// field and the standard buttons of a dialog.
#include "platform/ui/qt_translations.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace velmora::ui {
namespace {

QStringList contextMenuTexts() {
  QLineEdit edit;
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* entry : menu->actions())
    if (!entry->isSeparator()) texts << entry->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

TEST(QtGermanTranslations, QtsOwnMenusAndButtonsSpeakGerman) {
  ASSERT_TRUE(installQtGermanTranslations()) << "missing: " << qtGermanTranslationsFile().toStdString();
  EXPECT_TRUE(installQtGermanTranslations()) << "a second call changes nothing";
  const QStringList menu = contextMenuTexts();
  EXPECT_TRUE(menu.contains(QStringLiteral("&Kopieren"))) << menu.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(menu.contains(QStringLiteral("Einf&ügen"))) << menu.join(QLatin1Char('|')).toStdString();
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Schließen"));
}

}  // namespace
}  // namespace velmora::ui
