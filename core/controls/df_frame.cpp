#include "core/controls/df_frame.h"

#include "core/controls/band_bar.h"
#include "core/controls/speed_button.h"
#include "core/log/velmconsole.h"
#include "platform/os/folders.h"
#include "platform/ui/translate.h"

#include <QDir>

#include <exception>

namespace velmora::core {

Tdf_frame::Tdf_frame(QWidget* parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("Tdf_frame"));
  try {
    SpeedButton1 = new TbnqSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGlyph(QPixmap(QDir(os::programFolder()).filePath(QStringLiteral("Icons/Tango/go-bottom.png"))));
    SpeedButton1->setToolTip(ui::translate("Gruppe in neuer Zeile anordnen"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setFixedSize(20, 20);
    connect(SpeedButton1, &TbnqSpeedButton::OnClick, this, &Tdf_frame::SpeedButton1Click);
  } catch (const std::exception& e) {
    ConsoleLogException(e, QStringLiteral(" Tdf_frame.FormCreate"));
  }
}

void Tdf_frame::setFrames(QWidget* company, QWidget* privatePerson) {
  p1 = company;
  p2 = privatePerson;
  addWidget(company);
  addWidget(privatePerson);
  SpeedButton1->raise();
}

void Tdf_frame::show(QWidget* page) {
  if (page == nullptr || page == currentWidget()) return;
  TBandBar* bar = TBandBar::holding(this);
  if (bar != nullptr) bar->beginUpdate();
  setCurrentWidget(page);
  updateGeometry();
  if (bar != nullptr) {
    const int band = bar->bandOf(this);
    if (band >= 0) bar->setBandHeight(band, std::max(bar->bandHeight(band), sizeHint().height()));
    bar->endUpdate();
  }
}

void Tdf_frame::ShowCompany() { show(p1); }
void Tdf_frame::ShowPrivatePerson() { show(p2); }

QSize Tdf_frame::sizeHint() const {
  const QWidget* page = currentWidget();
  if (page == nullptr) return QStackedWidget::sizeHint();
  return page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
}

QSize Tdf_frame::minimumSizeHint() const {
  const QWidget* page = currentWidget();
  return page != nullptr ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QStackedWidget::minimumSizeHint();
}

void Tdf_frame::SpeedButton1Click() {
  TBandBar* bar = TBandBar::holding(this);
  if (bar != nullptr && bar->startRowAt(this)) bar->requestRearrange();
}

void Tdf_frame::resizeEvent(QResizeEvent* event) {
  QStackedWidget::resizeEvent(event);
  // Below the entry frame's last row, in its right corner.
  SpeedButton1->move(width() - SpeedButton1->width() - 2, height() - SpeedButton1->height() - 2);
}

}  // namespace velmora::core
