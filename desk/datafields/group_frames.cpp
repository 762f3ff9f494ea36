#include "desk/datafields/group_frames.h"

#include "core/controls/band_bar.h"
#include "core/controls/speed_button.h"
#include "core/log/velmconsole.h"
#include "platform/os/folders.h"
#include "platform/ui/translate.h"

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

core::TbnqSpeedButton* stripButton(QWidget* strip, const char* name, const char* icon, const char* hint) {
  auto* button = new core::TbnqSpeedButton(strip);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setGlyph(QPixmap(QDir(os::programFolder()).filePath(QStringLiteral("Icons/Tango/") + QLatin1String(icon))));
  button->setToolTip(ui::translate(hint));
  button->setFixedSize(20, 20);
  return button;
}

QWidget* captionStrip(QWidget* parent, QLabel*& name, const char* text) {
  auto* strip = new QWidget(parent);
  strip->setObjectName(QStringLiteral("Panel2"));
  strip->setAutoFillBackground(true);
  strip->setBackgroundRole(QPalette::Midlight);
  name = new QLabel(ui::translate(text), strip);
  name->setObjectName(QStringLiteral("groupname"));
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(4, 1, 1, 1);
  row->setSpacing(1);
  row->addWidget(name, 1);
  return strip;
}

}  // namespace

bool startNewRow(QWidget& frame) {
  core::TBandBar* bar = core::TBandBar::holding(&frame);
  return bar != nullptr && bar->startRowAt(&frame);
}

// ---- data-field group ------------------------------------------------------------------

TGruppenModul::TGruppenModul(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  Panel2 = captionStrip(this, groupname, "Bezeichnung der Gruppe");
  btncopy = stripButton(Panel2, "btncopy", "edit-copy.png", "Datenfeldgruppe anderer Adresse zuweisen");
  btnclose = stripButton(Panel2, "btnclose", "list-remove.png", "Datenfeldgruppe ausblenden");
  SpeedButton1 = stripButton(Panel2, "SpeedButton1", "go-bottom.png", "Gruppe in neuer Zeile anordnen");
  for (QWidget* button :
       {static_cast<QWidget*>(btncopy), static_cast<QWidget*>(btnclose), static_cast<QWidget*>(SpeedButton1)})
    Panel2->layout()->addWidget(button);
  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->installEventFilter(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(Panel2);
  column->addWidget(Panel3, 1);
  connect(btncopy, &core::TbnqSpeedButton::OnClick, this, &TGruppenModul::btncopyClick);
  connect(btnclose, &core::TbnqSpeedButton::OnClick, this, &TGruppenModul::btncloseClick);
  connect(SpeedButton1, &core::TbnqSpeedButton::OnClick, this, &TGruppenModul::SpeedButton1Click);
}

int TGruppenModul::containerTag() const {
  const QVariant tag = parentWidget() != nullptr ? parentWidget()->property("Tag") : QVariant();
  return tag.isValid() ? tag.toInt() : -1;
}

QSize TGruppenModul::sizeHint() const { return {320, Panel2->sizeHint().height() + ContentHeight}; }

bool TGruppenModul::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel3 && event->type() == QEvent::Resize) Panel3Resize();
  return QFrame::eventFilter(watched, event);
}

void TGruppenModul::Panel3Resize() {
  if (ResizeAllowed && FrameResizeHook) FrameResizeHook();
}

void TGruppenModul::btncloseClick() {
  if (CloseGroupHook) CloseGroupHook(containerTag());
}

void TGruppenModul::SpeedButton1Click() {
  if (startNewRow(*this) && NewRowHook) NewRowHook();
}

void TGruppenModul::btncopyClick() {
  if (CopyGroupHook) CopyGroupHook(*this);
}

// ---- order figures ---------------------------------------------------------------------

Tdf_frameinfo::Tdf_frameinfo(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Tdf_frameinfo"));
  try {
    setFrameShape(QFrame::StyledPanel);
    QWidget* strip = captionStrip(this, groupname, "Infos");
    SpeedButton1 = stripButton(strip, "SpeedButton1", "go-bottom.png", "Gruppe in neuer Zeile anordnen");
    btnclose = stripButton(strip, "btnclose", "list-remove.png", "Datenfeldgruppe ausblenden");
    strip->layout()->addWidget(SpeedButton1);
    strip->layout()->addWidget(btnclose);
    auto* figures = new QFormLayout;
    const struct {
      const char* caption;
      QLineEdit** edit;
      const char* name;
    } rows[] = {{"Ges. Umsatz", &info_umsatz, "info_umsatz"},
                {"letzte Bestellung", &info_lastorder, "info_lastorder"},
                {"durchs. Bestellzyklus", &info_avgorder, "info_avgorder"},
                {"nächste Bestellung*", &info_nextorder, "info_nextorder"},
                {"Anzahl Bestellungen", &info_countorder, "info_countorder"}};
    for (const auto& row : rows) {
      *row.edit = new QLineEdit(this);
      (*row.edit)->setObjectName(QLatin1String(row.name));
      (*row.edit)->setReadOnly(true);
      figures->addRow(ui::translate(row.caption), *row.edit);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(strip);
    column->addLayout(figures);
    column->addWidget(new QLabel(ui::translate("* Prognosse lt. Bestellzyklus"), this));
    column->addStretch();
    connect(SpeedButton1, &core::TbnqSpeedButton::OnClick, this, &Tdf_frameinfo::SpeedButton1Click);
    connect(btnclose, &core::TbnqSpeedButton::OnClick, this, &Tdf_frameinfo::btncloseClick);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tdf_frameinfo.FormCreate"));
  }
}

void Tdf_frameinfo::SpeedButton1Click() {
  if (!startNewRow(*this)) return;
  if (core::TBandBar* bar = core::TBandBar::holding(this)) bar->requestRearrange();
}

void Tdf_frameinfo::btncloseClick() {
  if (CloseHook) CloseHook();
}

}  // namespace velmora::desk
