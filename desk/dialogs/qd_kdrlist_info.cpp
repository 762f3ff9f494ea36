#include "desk/dialogs/qd_kdrlist_info.h"

#include "desk/dialogs/list_channel_texts.h"
#include "desk/dialogs/placeholder_text.h"
#include "platform/ui/translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora::desk {

namespace {

QLabel* addChannelRow(QGridLayout* grid, QWidget* parent, const char* caption, const char* name) {
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(ui::translate(caption), parent), row, 0, Qt::AlignTop);
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  grid->addWidget(label, row, 1);
  return label;
}

}  // namespace

Tqd_kdrlist_info::Tqd_kdrlist_info(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("qd_kdrlist_info"));
  setWindowTitle(ui::translate("Informationen über Kundenliste"));
  auto* grid = new QGridLayout(this);
  email_cap = addChannelRow(grid, this, "EMail-Marketing", "email_cap");
  tel_cap = addChannelRow(grid, this, "Telefon-Marketing", "tel_cap");
  fax_cap = addChannelRow(grid, this, "Telefax-Marketing", "fax_cap");
  brief_cap = addChannelRow(grid, this, "Brief-Marketing", "brief_cap");
  brief_cap1 = addChannelRow(grid, this, "Brief-Marketing", "brief_cap1");
  brief_cap2 = addChannelRow(grid, this, "Brief-Marketing", "brief_cap2");
  db_rec = new QLabel(this);
  db_rec->setObjectName(QStringLiteral("db_rec"));
  grid->addWidget(db_rec, grid->rowCount(), 0, 1, 2);
  auto* okay = new QPushButton(ui::translate("Okay"), this);
  okay->setObjectName(QStringLiteral("btn_ok"));
  okay->setDefault(true);
  grid->addWidget(okay, grid->rowCount(), 1, Qt::AlignRight);
  connect(okay, &QPushButton::clicked, this, &QDialog::accept);
  setMinimumWidth(560);
}

void Tqd_kdrlist_info::showStatistics(const ListChannelStatistics& s, int addressCount) {
  email_cap->setText(channelText(ListChannel::EMail, s.email));
  tel_cap->setText(channelText(ListChannel::Phone, s.tel));
  fax_cap->setText(channelText(ListChannel::Fax, s.fax));
  brief_cap->setText(channelText(ListChannel::Street, s.street));
  brief_cap1->setText(channelText(ListChannel::City, s.city));
  brief_cap2->setText(channelText(ListChannel::Zip, s.zip));
  db_rec->setText(fillPlaceholders(ui::translate("Die Liste enthält %d Adressen."), {QString::number(addressCount)}));
}

}  // namespace velmora::desk
