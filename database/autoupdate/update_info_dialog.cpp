#include "database/autoupdate/update_info_dialog.h"

#include "core/branding/brand_string.h"
#include "platform/os/programs.h"
#include "platform/ui/translate.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

QWidget* headPanel(QWidget* parent, QLabel*& caption) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QVBoxLayout(panel);
  auto* service = new QLabel(ui::translate("Software Service"), panel);
  QFont bold = service->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  service->setFont(bold);
  caption = new QLabel(ui::translate("Softwareaktualisierung über das Internet"), panel);
  caption->setObjectName(QStringLiteral("updatecaption"));
  caption->setWordWrap(true);
  layout->addWidget(service);
  layout->addWidget(caption);
  return panel;
}

}  // namespace

Tdlg_updateinfo::Tdlg_updateinfo(TUpdateInf& info, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), info_(info) {
  setObjectName(QStringLiteral("dlg_updateinfo"));
  setWindowTitle(QStringLiteral("%1 Aktualisierung").arg(core::GetBrandString(7, QStringLiteral("velmora"))));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  resize(520, 420);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headPanel(this, updatecaption));

  HTMLabel1 = new QLabel(this);
  HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
  HTMLabel1->setTextFormat(Qt::RichText);
  HTMLabel1->setWordWrap(true);
  HTMLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  HTMLabel1->setTextInteractionFlags(Qt::TextBrowserInteraction);
  HTMLabel1->setOpenExternalLinks(false);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setWidgetResizable(true);
  scroll->setWidget(HTMLabel1);
  layout->addWidget(scroll, 1);

  Button1 = new QPushButton(ui::translate("Update starten"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(ui::translate("Abbrechen"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  if (!info_.Caption.isEmpty()) updatecaption->setText(info_.Caption);
  Button1->setVisible(!info_.File.isEmpty());
  HTMLabel1->setText(info_.Descr);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(HTMLabel1, &QLabel::linkActivated, this, &Tdlg_updateinfo::HTMLabel1LinkClick);
}

void Tdlg_updateinfo::HTMLabel1LinkClick(const QString& link) {
  const qsizetype marker = link.indexOf(QLatin1String("FILE:"));
  if (marker < 0) {
    os::openDocument(link);
    return;
  }
  info_.File = link.mid(marker + 5);
  accept();
}

bool ShowUpdateInfoDialog(TUpdateInf& info, QWidget* parent) {
  Tdlg_updateinfo dialog(info, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora::database
