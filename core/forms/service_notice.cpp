#include "core/forms/service_notice.h"

#include "core/forms/software_pictures.h"
#include "core/log/velmconsole.h"
#include "platform/ui/message_types.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmora::core {

namespace {

std::function<void()>& abandonStartHandler() {
  static std::function<void()> handler;
  return handler;
}

QLabel* newLabel(const QString& text, QWidget* parent, bool heading) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (heading) {
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
  }
  return label;
}

}  // namespace

Tqa_update_dlg::Tqa_update_dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Image1(new QLabel(this)),
      scr(new QStackedWidget(this)),
      btn_weiter(new QPushButton(this)),
      Button2(new QPushButton(this)) {
  setObjectName(QStringLiteral("qa_update_dlg"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Image1->setObjectName(QStringLiteral("Image1"));
  scr->setObjectName(QStringLiteral("scr"));
  btn_weiter->setObjectName(QStringLiteral("btn_weiter"));
  Button2->setObjectName(QStringLiteral("Button2"));

  auto* body = new QHBoxLayout;
  body->addWidget(Image1, 0, Qt::AlignTop);
  body->addWidget(scr, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_weiter);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons);

  connect(Button2, &QPushButton::clicked, this, &Tqa_update_dlg::Button2Click);
  try {
    FormCreate();
  } catch (const std::exception& e) {
    ConsoleLogException(e, QStringLiteral(" Tqa_update_dlg.FormCreate"));
  }
}

void Tqa_update_dlg::FormCreate() {
  setWindowTitle(ui::translate("Desktop Service benötigt"));
  btn_weiter->setText(ui::translate("Weiter"));
  Button2->setText(ui::translate("Beenden"));
  const QPixmap logo = softwarePicture(QStringLiteral("DLGLOGO"));
  if (!logo.isNull()) Image1->setPixmap(logo);

  auto* empty = new QWidget(scr);
  empty->setObjectName(QStringLiteral("Empty"));
  scr->addWidget(empty);
  addPage("VersionInfoInvalid", "Versionsinformation ungültig.",
          ui::translate("Beim lesen der Versionskennung der Datenbank ist ein Fehler aufgetreten. Bitte informiere "
                        "Deinen Administrator."));
  addPage("NewerVersion", "Neue Version erkannt.",
          ui::translate("Dieser Mandant wurde mit einer neueren Version erstellt. Der Mandant kann nicht mit dieser "
                        "Version verwendet werden. Bitte informiere Deinen Administrator oder besorge Dir ein "
                        "Upgrade."));
  addPage("IbNotRun", "SQL Server nicht bereit.",
          ui::translate("Der InterBase/Firebird Server konnte nicht gefunden werden. Der InterBase/Firebird Server "
                        "wird benötigt, um die Software auszuführen.") +
              QStringLiteral("\n\n") + ui::translate("Ein Neustart Ihres Computers kann das Problem beheben."));
}

QWidget* Tqa_update_dlg::addPage(const char* name, const char* heading, const QString& text) {
  auto* page = new QWidget(scr);
  page->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(newLabel(ui::translate(heading), page, true));
  layout->addWidget(newLabel(text, page, false));
  layout->addStretch();
  scr->addWidget(page);
  return page;
}

void Tqa_update_dlg::selectKind(unsigned char kind) {
  // Page 0 is the empty page; the pages of the kinds follow in kind order.
  const bool known = kind >= snVersionInfoInvalid && kind <= snServerNotRunning;
  scr->setCurrentIndex(known ? kind : 0);
}

void Tqa_update_dlg::Button2Click() {
  if (const auto& handler = abandonStartHandler()) handler();
  done(ui::mrCancel);
  ui::requestTermination();
}

void Tqa_update_dlg::reject() {}

void Tqa_update_dlg::closeEvent(QCloseEvent* event) {
  // Only "Beenden" closes the notice (through done(), which sends no close event).
  event->ignore();
}

bool ShowUpdateDialog(unsigned char Kind) {
  // Owned by the application, so it stands centred on the screen.
  Tqa_update_dlg notice;
  notice.selectKind(Kind);
  notice.btn_weiter->hide();
  return notice.exec() == ui::mrOk;
}

void setAbandonStartHandler(std::function<void()> handler) { abandonStartHandler() = std::move(handler); }

}  // namespace velmora::core
