/*
 * Builds the dialog for a busy line and records the user's decision as a BusyAnswer. The check box
 * enables the delay slider and decides whether the retry button means a scheduled or an immediate
 * redial. Each button stores the answer first and then ends the dialog with a result code of its
 * own, so a caller can use either.
 */
#include "contacts/telephonydialogs/qa_busy.h"

#include "platform/ui/message_types.h"
#include "platform/ui/translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {
// Fifteen minutes in milliseconds, matching the last mark under the bar; the default of 180000
// stands at the mark 3.
constexpr int kMaxDelayMs = 900000;
constexpr int kDefaultDelayMs = 180000;
constexpr int kMinuteMs = 60000;
}  // namespace

Tqa_busy::Tqa_busy(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("qa_busy"));
  setWindowTitle(ui::translate("Busy"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(ui::translate("Leitung belegt."), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  auto* text = new QLabel(ui::translate("Der Anruf kann nicht durchgestellt werden, da der Teilnehmer belegt ist. "
                                        "Versuche es gleich nochmal, entweder mit der Timer-Funktion oder manuell."),
                          this);
  text->setWordWrap(true);
  layout->addWidget(text);

  cb_autoRedial = new QCheckBox(ui::translate("autom. Wiederwahl "), this);
  cb_autoRedial->setObjectName(QStringLiteral("cb_autoRedial"));
  layout->addWidget(cb_autoRedial);
  tb_delay = new QSlider(Qt::Horizontal, this);
  tb_delay->setObjectName(QStringLiteral("tb_delay"));
  tb_delay->setRange(0, kMaxDelayMs);
  // Keys and page clicks move by whole minutes, but dragging can stop in between, so the delay
  // need not be a multiple of 60000.
  tb_delay->setSingleStep(kMinuteMs);
  tb_delay->setPageStep(kMinuteMs);
  tb_delay->setTickInterval(kMinuteMs);
  tb_delay->setTickPosition(QSlider::TicksBelow);
  tb_delay->setValue(kDefaultDelayMs);
  // Matches the unchecked box: toggled is sent only on a change, so the connection below does not
  // set the first state.
  tb_delay->setEnabled(false);
  layout->addWidget(tb_delay);
  // The minute marks under the bar, each at its place on the scale.
  auto* marks = new QGridLayout;
  const int minutes[] = {1, 3, 5, 7, 10, 13, 15};
  for (int minute : minutes) {
    const bool last = minute == 15;
    auto* mark = new QLabel(last ? ui::translate("15 Minuten") : QString::number(minute), this);
    // The minute serves as the grid column, and the longer last text spans columns 15 to 17.
    marks->addWidget(mark, 0, minute, 1, last ? 3 : 1);
  }
  layout->addLayout(marks);

  btn_retry = new QPushButton(ui::translate("Neuer Versuch"), this);
  btn_retry->setObjectName(QStringLiteral("btn_retry"));
  btn_retry->setDefault(true);
  btn_cancel = new QPushButton(ui::translate("Abbrechen"), this);
  btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_retry);
  buttons->addWidget(btn_cancel);
  layout->addLayout(buttons);

  connect(cb_autoRedial, &QCheckBox::toggled, tb_delay, &QWidget::setEnabled);
  connect(btn_retry, &QPushButton::clicked, this, &Tqa_busy::retryClick);
  connect(btn_cancel, &QPushButton::clicked, this, [this] {
    // Set before done(), which ends the dialog and sends finished, so whoever reads answer() then
    // gets the new choice.
    answer_ = {BusyAnswer::Cancel, tb_delay->value()};
    done(ui::mrCancel);
  });
}

// The delay goes along in both cases, but only Schedule comes with mrOk; an immediate redial ends
// with mrRetry.
void Tqa_busy::retryClick() {
  if (cb_autoRedial->isChecked()) {
    answer_ = {BusyAnswer::Schedule, tb_delay->value()};
    done(ui::mrOk);
  } else {
    answer_ = {BusyAnswer::Now, tb_delay->value()};
    done(ui::mrRetry);
  }
}

}  // namespace velmora::contacts
