#include "core/controls/icon_holder.h"

#include "core/controls/drawn_art.h"
#include "core/forms/software_pictures.h"

#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace velmora::core {

namespace {

constexpr int kBlinkInterval = 1500;

TIconHolder*& current() {
  static TIconHolder* holder = nullptr;
  return holder;
}

QTimer* blinkTimer(QObject* owner, const char* name) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(kBlinkInterval);
  return timer;
}

QPixmap pixmap(const QImage& image) { return QPixmap::fromImage(image); }

}  // namespace

TIconHolder::TIconHolder(QObject* owner)
    : QObject(owner),
      btn_neteng_timer(blinkTimer(this, "btn_neteng_timer")),
      btn_contact_timer(blinkTimer(this, "btn_contact_timer")) {
  setObjectName(QStringLiteral("IconHolder"));
  SoftwarePictures.insert(QStringLiteral("DLGLOGO"), pixmap(detail::dialogLogo()));
  SoftwarePictures.insert(QStringLiteral("SPLHOR"), pixmap(detail::horizontalSplitter()));
  SoftwarePictures.insert(QStringLiteral("SPLVERT"), pixmap(detail::verticalSplitter()));
  SoftwarePictures.insert(QStringLiteral("DESKPIC"), pixmap(detail::desktopPicture()));
  SoftwarePictures.insert(QStringLiteral("ASSIST"), pixmap(detail::assistantPicture()));
  SoftwarePictures.insert(QStringLiteral("SPLASH"), pixmap(detail::splashPicture()));
  SoftwarePictures.insert(QStringLiteral("SPLVERT2"), pixmap(detail::verticalSplitterGrip()));
  SoftwarePictures.insert(QStringLiteral("A.bmp"), pixmap(detail::listExclusionMarker()));
  SoftwarePictures.insert(QStringLiteral("N.bmp"), pixmap(detail::newAddressPin()));

  btn_neteng_res = {pixmap(detail::reminderBell(false)), pixmap(detail::reminderBell(true))};
  btn_contact_res = {pixmap(detail::contactPeople(false)), pixmap(detail::contactPeople(true))};
  for (int kind = 0; kind < detail::kAppointmentSymbolCount; ++kind) {
    trm_images.append(pixmap(detail::appointmentSymbol(kind)));
  }

  connect(btn_neteng_timer, &QTimer::timeout, this, &TIconHolder::btn_neteng_timerTimer);
  connect(btn_contact_timer, &QTimer::timeout, this, &TIconHolder::btn_contact_timerTimer);

  current() = this;
  setSoftwarePictureLookup([this](const QString& name) { return GetPicture(name); });
  // Rich texts name the pictures as files (<IMG src="A.bmp">); a picture no
  // file gives comes from here.
  QTextDocument::setDefaultResourceProvider([this](const QUrl& url) -> QVariant {
    const QPixmap picture = GetPicture(url.fileName());
    return picture.isNull() ? QVariant() : QVariant(picture);
  });
}

TIconHolder::~TIconHolder() {
  if (current() != this) return;
  current() = nullptr;
  setSoftwarePictureLookup({});
  QTextDocument::setDefaultResourceProvider({});
}

QPixmap TIconHolder::GetPicture(const QString& name) const { return SoftwarePictures.value(name); }

quint8 TIconHolder::nextBlinkPhase() {
  blinkPhase_ = !blinkPhase_;
  return blinkPhase_ ? 1 : 0;
}

void TIconHolder::btn_neteng_timerTimer() { Q_EMIT reminderBlinkStep(nextBlinkPhase()); }

void TIconHolder::btn_contact_timerTimer() { Q_EMIT contactBlinkStep(nextBlinkPhase()); }

TIconHolder* IconHolder() { return current(); }

}  // namespace velmora::core
