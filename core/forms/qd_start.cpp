#include "core/forms/qd_start.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/forms/software_pictures.h"

namespace velmora::core {

Tqd_start::Tqd_start(QWidget* parent)
    : QDialog(parent),
      Image1(new QLabel(this)),
      infotext(new QLabel(this)),
      wait(new QProgressBar(this)) {
  setObjectName(QStringLiteral("qd_start"));
  setWindowTitle(QStringLiteral("Loading..."));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  infotext->setObjectName(QStringLiteral("infotext"));
  wait->setObjectName(QStringLiteral("wait"));
  wait->setRange(0, 100);
  wait->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Image1);
  layout->addWidget(infotext);
  layout->addWidget(wait);
  FormCreate();
}

void Tqd_start::FormCreate() {
  const QPixmap splash = softwarePicture(QStringLiteral("SPLASH"));
  if (!splash.isNull()) Image1->setPixmap(splash);
}

}  // namespace velmora::core
