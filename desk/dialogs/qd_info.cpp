#include "desk/dialogs/qd_info.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/forms/help_topics.h"
#include "core/forms/software_pictures.h"
#include "desk/dialogs/not_yet_available.h"
#include "platform/ui/translate.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora::desk {

namespace {
constexpr int kAboutHelpContext = 8001;
}

Tqd_info::Tqd_info(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("qd_info"));
  setWindowTitle(ui::translate("Info"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(core::softwarePicture(QStringLiteral("ASSIST")));
  Product_Name = new QLabel(core::GetBrandString(core::brand::kProductName, QStringLiteral("Velmora")), this);
  Product_Name->setObjectName(QStringLiteral("Product_Name"));
  QFont big = Product_Name->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Product_Name->setFont(big);
  const QString version = QCoreApplication::applicationVersion();
  versionname = new QLabel(ui::translate("Version ") + (version.isEmpty() ? QStringLiteral("4.0") : version), this);
  versionname->setObjectName(QStringLiteral("versionname"));
  btn_weiter = new QPushButton(ui::translate("Weiter"), this);
  btn_weiter->setObjectName(QStringLiteral("btn_weiter"));
  btn_weiter->setDefault(true);
  btn_help = new QPushButton(ui::translate("Hilfe"), this);
  btn_help->setObjectName(QStringLiteral("btn_help"));
  // Without the help viewer "Hilfe" could show nothing.
  btn_help->setEnabled(core::HtmlHelpAvailable());
  setNotYetAvailableNotice(btn_help, !core::HtmlHelpAvailable());

  auto* grid = new QGridLayout(this);
  grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(Product_Name, 0, 1);
  grid->addWidget(versionname, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_help);
  buttons->addWidget(btn_weiter);
  grid->addLayout(buttons, 3, 0, 1, 2);

  connect(btn_weiter, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_help, &QPushButton::clicked, this, &Tqd_info::btn_helpClick);
}

void Tqd_info::btn_helpClick() { core::HelpContextCallback(kAboutHelpContext); }

}  // namespace velmora::desk
