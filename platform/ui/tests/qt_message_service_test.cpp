#include "platform/ui/qt_message_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace velmora::ui {
namespace {

// Runs `inspect` on the message box once its modal loop runs (a modal box
// can only be driven from inside the loop it runs).
void whenBoxShows(std::function<void(QMessageBox&)> inspect) {
  QTimer::singleShot(0, [inspect]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box is open";
    inspect(*box);
  });
}

QPushButton* buttonWithCaption(QMessageBox& box, const QString& caption) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == caption) return qobject_cast<QPushButton*>(b);
  return nullptr;
}

QStringList captionsOf(QMessageBox& box) {
  QStringList captions;
  for (QAbstractButton* b : box.buttons()) captions << b->text();
  captions.sort();
  return captions;
}

TEST(QtMessageService, ShowsGermanCaptionsAndGivesTheClickedButtonsResult) {
  struct Case {
    Buttons buttons;
    QStringList captions;  // sorted
    QString click;
    ModalResult expected;
  };
  const Case cases[] = {
      {Button::Yes | Button::No, {"Ja", "Nein"}, "Nein", mrNo},
      {Button::Yes | Button::No | Button::Cancel, {"Abbrechen", "Ja", "Nein"}, "Ja", mrYes},
      {Button::Ok | Button::Cancel, {"Abbrechen", "OK"}, "Abbrechen", mrCancel},
      {Button::Abort | Button::Retry | Button::Ignore,
       {"Abbruch", "Ignorieren", "Wiederholen"},
       "Wiederholen",
       mrRetry},
      {Button::Abort | Button::Retry | Button::Ignore,
       {"Abbruch", "Ignorieren", "Wiederholen"},
       "Ignorieren",
       mrIgnore},
      {Button::Abort, {"Abbruch"}, "Abbruch", mrAbort},
      {Button::Ok | Button::Help, {"Hilfe", "OK"}, "OK", mrOk},
  };
  QtMessageService service;
  for (const Case& c : cases) {
    QStringList seen;
    whenBoxShows([&](QMessageBox& box) {
      seen = captionsOf(box);
      QPushButton* b = buttonWithCaption(box, c.click);
      ASSERT_NE(b, nullptr) << c.click.toStdString();
      b->click();
    });
    EXPECT_EQ(
        service.show(MessageKind::Warning, QStringLiteral("Titel"), QStringLiteral("Text"), c.buttons, Button::None),
        c.expected)
        << c.click.toStdString();
    EXPECT_EQ(seen, c.captions) << c.click.toStdString();
  }
}

TEST(QtMessageService, ShowsTheKindsIconAndTheApplicationNameAsDefaultTitle) {
  struct Case {
    MessageKind kind;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {MessageKind::Warning, QMessageBox::Warning},
      {MessageKind::Error, QMessageBox::Critical},
      {MessageKind::Information, QMessageBox::Information},
      {MessageKind::Confirmation, QMessageBox::Question},
      {MessageKind::Plain, QMessageBox::NoIcon},
  };
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
  QtMessageService service;
  for (const Case& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    whenBoxShows([&](QMessageBox& box) {
      icon = box.icon();
      title = box.windowTitle();
      text = box.text();
      box.buttons().first()->click();
    });
    service.show(c.kind, QString(), QStringLiteral("Straße gesperrt"), Button::Ok, Button::None);
    EXPECT_EQ(icon, c.icon) << int(c.kind);
    EXPECT_EQ(title, QStringLiteral("Velmora"));
    EXPECT_EQ(text, QStringLiteral("Straße gesperrt"));
  }
}

// A short text gave a box too narrow for its title: the window manager cut
// "Velmora CRM - Kundenpflege für den Vertrieb" to "Velmora CRM - ... für den Vertrieb".
TEST(QtMessageService, TheBoxIsWideEnoughForItsTitle) {
  const QString name = QStringLiteral("Velmora CRM - Kundenpflege für den Vertrieb");
  QGuiApplication::setApplicationDisplayName(name);
  QtMessageService service;
  int width = 0;
  QFont bold;
  whenBoxShows([&](QMessageBox& box) {
    width = box.width();
    bold = box.font();
    box.buttons().first()->click();
  });
  service.show(MessageKind::Confirmation, QString(), QStringLiteral("Änderungen zurücksetzen?"), Button::Ok,
               Button::None);
  bold.setBold(true);
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(name) + 100);
  QGuiApplication::setApplicationDisplayName(QString());
}

TEST(QtMessageService, EnterAndEscapePressTheDefaultAndTheCancellingButton) {
  QtMessageService service;
  QString defaultCaption;
  whenBoxShows([&](QMessageBox& box) {
    defaultCaption = box.defaultButton() ? box.defaultButton()->text() : QString();
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  EXPECT_EQ(service.show(MessageKind::Confirmation, {}, QStringLiteral("?"), Button::Yes | Button::No | Button::Cancel,
                         Button::No),
            mrCancel);
  EXPECT_EQ(defaultCaption, QStringLiteral("Nein"));
}

TEST(QtMessageService, HelpLeavesTheBoxOpen) {
  QtMessageService service;
  int shows = 0;
  std::function<void(QMessageBox&)> clickHelpThenOk = [&](QMessageBox& box) {
    ++shows;
    if (shows == 1) {
      buttonWithCaption(box, QStringLiteral("Hilfe"))->click();
      whenBoxShows(clickHelpThenOk);
    } else {
      buttonWithCaption(box, QStringLiteral("OK"))->click();
    }
  };
  whenBoxShows(clickHelpThenOk);
  EXPECT_EQ(service.show(MessageKind::Warning, {}, QStringLiteral("Word antwortet nicht"), Button::Ok | Button::Help,
                         Button::None),
            mrOk);
  EXPECT_EQ(shows, 2);
}

}  // namespace
}  // namespace velmora::ui
