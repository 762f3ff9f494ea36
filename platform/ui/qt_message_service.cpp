#include "platform/ui/qt_message_service.h"

#include "platform/ui/title_width.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <map>

namespace velmora::ui {

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Plain: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(Button button) {
  switch (button) {
    case Button::Yes: return QMessageBox::YesRole;
    case Button::No: return QMessageBox::NoRole;
    case Button::Ok: return QMessageBox::AcceptRole;
    case Button::Cancel:
    case Button::Abort: return QMessageBox::RejectRole;
    case Button::Retry:
    case Button::Ignore: return QMessageBox::ActionRole;
    case Button::Help: return QMessageBox::HelpRole;
    case Button::None: break;
  }
  return QMessageBox::InvalidRole;
}

}  // namespace

QString buttonCaption(Button button) {
  switch (button) {
    case Button::Yes: return QStringLiteral("Ja");
    case Button::No: return QStringLiteral("Nein");
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("Abbrechen");
    case Button::Abort: return QStringLiteral("Abbruch");
    case Button::Retry: return QStringLiteral("Wiederholen");
    case Button::Ignore: return QStringLiteral("Ignorieren");
    case Button::Help: return QStringLiteral("Hilfe");
    case Button::None: break;
  }
  return QString();
}

ModalResult QtMessageService::show(MessageKind kind, const QString& title, const QString& text, Buttons buttons,
                                   Button defaultButton) {
  QMessageBox box(iconOf(kind), title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  std::map<QAbstractButton*, Button> buttonOfWidget;
  for (Button b : kAllButtons) {
    if (!buttons.testFlag(b)) continue;
    QPushButton* widget = box.addButton(buttonCaption(b), roleOf(b));
    buttonOfWidget[widget] = b;
    if (b == effectiveDefaultButton(buttons, defaultButton)) box.setDefaultButton(widget);
    if (b == escapeButton(buttons)) box.setEscapeButton(widget);
  }
  // The box sizes itself to its text and, a little, to its title; the
  // window manager's title bar needs more.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  // Help does not close a box: it stands for the box's help topic. The box
  // stays until another button closes it.
  for (;;) {
    box.exec();
    const auto clicked = buttonOfWidget.find(box.clickedButton());
    if (clicked == buttonOfWidget.end()) return mrNone;
    if (clicked->second != Button::Help) return resultOf(clicked->second);
  }
}

}  // namespace velmora::ui
