/*
 * Shows two vertical bars for the phone's volume and tone, filled from the add-on's current
 * information. Moving a bar has no effect of its own, since neither is connected to anything; the
 * values are read once, when "Weiter" is clicked, and passed to the add-on together. Closing the
 * dialog any other way leaves the levels as they were.
 */
#include "contacts/telephonydialogs/qa_voldlg.h"

#include "contacts/telephonyaddon/tapi_addon.h"
#include "contacts/telephonydialogs/qd_about.h"
#include "platform/ui/translate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace velmora::contacts {

namespace {
QSlider* levelBar(QWidget* parent, const char* name, int value) {
  auto* bar = new QSlider(Qt::Vertical, parent);
  bar->setObjectName(QLatin1String(name));
  // Set before the value, because QSlider cuts a value to the range in force at that moment. A
  // configured level outside 0 to PhoneLevelMax therefore shows as the nearest end, and "Weiter"
  // would hand on that end value.
  bar->setRange(0, telephony::PhoneLevelMax);
  bar->setPageStep(telephony::PhoneLevelMax / 10);
  bar->setValue(value);
  bar->setMinimumHeight(120);
  return bar;
}
}  // namespace

Tqa_voldlg::Tqa_voldlg(TvelmTapiAddon& addon, QWidget* parent) : QDialog(parent), addon_(addon) {
  setObjectName(QStringLiteral("qa_voldlg"));
  setWindowTitle(ui::translate("Lautstärke"));
  auto* layout = new QGridLayout(this);
  auto* heading = new QLabel(ui::translate("Lautstärke und Ton einstellen..."), this);
  // Works on a copy of the label's font, so family and size stay those of the application and only
  // the weight changes.
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading, 0, 0, 1, 2);
  auto* text = new QLabel(ui::translate("Deine Hardware unterstützt die Lautstärken und Ton-Regelung. Verwende die "
                                        "Regler, um Dein Telefon oder Headset einzustellen..."),
                          this);
  // Without wrapping, the long sentence would stretch the dialog to the width of a single line.
  text->setWordWrap(true);
  layout->addWidget(text, 1, 0, 1, 2);
  const vMTapiInfo& info = addon_.Information();
  tb_volume = levelBar(this, "tb_volume", info.Volume);
  tb_gain = levelBar(this, "tb_gain", info.Gain);
  layout->addWidget(tb_volume, 2, 0, Qt::AlignHCenter);
  layout->addWidget(tb_gain, 2, 1, Qt::AlignHCenter);
  layout->addWidget(new QLabel(ui::translate("Lautstärke"), this), 3, 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(ui::translate("Ton"), this), 3, 1, Qt::AlignHCenter);

  btn_info = new QPushButton(ui::translate("Info..."), this);
  btn_info->setObjectName(QStringLiteral("btn_info"));
  btn_weiter = new QPushButton(ui::translate("Weiter"), this);
  btn_weiter->setObjectName(QStringLiteral("btn_weiter"));
  // Enter takes over the levels, just as a click does.
  btn_weiter->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_info);
  buttons->addStretch();
  buttons->addWidget(btn_weiter);
  layout->addLayout(buttons, 4, 0, 1, 2);

  connect(btn_weiter, &QPushButton::clicked, this, &Tqa_voldlg::btn_weiterClick);
  connect(btn_info, &QPushButton::clicked, this, [this] { Tqd_about(this).exec(); });
}

// Both levels are passed on even if only one bar was moved; the other then carries its starting
// value.
void Tqa_voldlg::btn_weiterClick() {
  // The line has one phone device: its kind (PhoneType) needs no choice of
  // the level's property here.
  addon_.SetPhoneLevels(tb_volume->value(), tb_gain->value());
  // Closes after the levels have been handed over, so a caller that sees Accepted can count on the
  // add-on having received them.
  accept();
}

}  // namespace velmora::contacts
