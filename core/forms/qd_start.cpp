#include "core/forms/qd_start.h"

#include "core/forms/software_pictures.h"
#include "platform/ui/translate.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::core {

Tqd_start::Tqd_start(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new QLabel(this)),
      infotext(new QLabel(this)),
      wait(new QProgressBar(this)) {
  setObjectName(QStringLiteral("qd_start"));
  setWindowTitle(ui::translate("Wird geladen..."));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  infotext->setObjectName(QStringLiteral("infotext"));
  // Without a title bar the caption is the first line the user reads, until
  // a step writes its own.
  infotext->setText(windowTitle());
  infotext->setMinimumWidth(320);
  wait->setObjectName(QStringLiteral("wait"));
  wait->setRange(0, 100);
  wait->setValue(0);
  // A borderless window draws its own edge.
  auto* edge = new QFrame(this);
  edge->setFrameShape(QFrame::StyledPanel);
  edge->setFrameShadow(QFrame::Raised);
  auto* inner = new QVBoxLayout(edge);
  inner->addWidget(Image1);
  inner->addWidget(infotext);
  inner->addWidget(wait);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edge);
  FormCreate();
}

void Tqd_start::FormCreate() {
  const QPixmap splash = softwarePicture(QStringLiteral("SPLASH"));
  if (!splash.isNull()) Image1->setPixmap(splash);
}

void Tqd_start::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  QRect area;
  if (owner != nullptr && owner->isVisible()) {
    area = owner->frameGeometry();
  } else if (const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
    area = shown->availableGeometry();
  }
  if (!area.isValid()) return;
  QRect placed = frameGeometry();
  placed.moveCenter(area.center());
  move(placed.topLeft());
}

}  // namespace velmora::core
