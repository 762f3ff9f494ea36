#include "desk/forecast/forecast_addon.h"

#include "core/log/velmconsole.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QUuid>

#include <utility>

namespace velmora::desk {

namespace {

// Clears the flag when the call ends, also when it ends by an error.
class RunningFlagRelease {
 public:
  explicit RunningFlagRelease(std::atomic<bool>& flag) : flag_(flag) {}
  ~RunningFlagRelease() { flag_.store(false); }
  RunningFlagRelease(const RunningFlagRelease&) = delete;
  RunningFlagRelease& operator=(const RunningFlagRelease&) = delete;

 private:
  std::atomic<bool>& flag_;
};

bool call(QDBusInterface& addOn, const char* method, const QVariantList& arguments = {}) {
  const QDBusMessage reply = addOn.callWithArgumentList(QDBus::Block, QLatin1String(method), arguments);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool put(QDBusInterface& addOn, const char* property, const QVariant& value) {
  QDBusInterface properties(addOn.service(), addOn.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                            addOn.connection());
  const QDBusMessage reply = properties.call(QStringLiteral("Set"), QLatin1String(kForecastInterface),
                                             QLatin1String(property), QVariant::fromValue(QDBusVariant(value)));
  return reply.type() == QDBusMessage::ReplyMessage;
}

void talkToAddOn(QDBusInterface& addOn, const ForecastRequest& request) {
  if (request.mode == ForecastMode::List) {
    if (!put(addOn, "AddressName", request.addressName) || !put(addOn, "AddressID", request.addressId)) return;
  }
  if (!put(addOn, "DatabasePath", request.databasePath) || !call(addOn, "Init")) return;
  bool opened = false;
  switch (request.mode) {
    case ForecastMode::List: opened = call(addOn, "OpenList"); break;
    case ForecastMode::Pipeline: opened = call(addOn, "OpenPipeline"); break;
    case ForecastMode::OpenOffers: opened = call(addOn, "OpenDetails", {1}); break;
    case ForecastMode::ClosedSales: opened = call(addOn, "OpenDetails", {2}); break;
  }
  if (opened) call(addOn, "Close");
}

}  // namespace

TbnqForecastAddOn::TbnqForecastAddOn(ForecastRequest request, std::atomic<bool>& running, QObject* parent)
    : QThread(parent), request_(std::move(request)), running_(running) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TbnqForecastAddOn::run() {
  RunningFlagRelease release(running_);
  // A connection of this worker's own: calls block this thread only.
  const QString name = QStringLiteral("velmora-forecast-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (bus.isConnected()) {
      QDBusInterface addOn(QLatin1String(kForecastService), QLatin1String(kForecastPath),
                           QLatin1String(kForecastInterface), bus);
      if (addOn.isValid()) talkToAddOn(addOn, request_);
    }
  }
  QDBusConnection::disconnectFromBus(name);
}

std::atomic<bool>& forecastCallRunning() {
  static std::atomic<bool> running{false};
  return running;
}

bool ForecastAddOnInstalled() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return false;
  const QString service = QLatin1String(kForecastService);
  if (bus.interface()->isServiceRegistered(service).value()) return true;
  const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(service);
}

bool StartForecastCall(const ForecastRequest& request) {
  std::atomic<bool>& running = forecastCallRunning();
  if (running.exchange(true)) return false;
  if (!ForecastAddOnInstalled()) {
    running.store(false);
    ui::messageDlg(ui::translate("Forecast AddOn nicht installiert oder Fehler beim Laden./Forecast AddOn not "
                                 "installed or error while loading addon."),
                   ui::MessageKind::Error, ui::Button::Ok);
    return false;
  }
  auto* worker = new TbnqForecastAddOn(request, running);
  worker->start();
  return true;
}

}  // namespace velmora::desk
