#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// The sales-planning add-on of the maker: a program of its own that
// publishes the object "Tendix4.ForecastList4" on the session bus. The
// desktop only asks it to open its views; a short-lived worker makes the
// calls so that a slow or hanging add-on never blocks the window.
namespace velmora::desk {

inline constexpr char kForecastService[] = "org.velmora.Tendix4.ForecastList4";
inline constexpr char kForecastPath[] = "/ForecastList4";
inline constexpr char kForecastInterface[] = "org.velmora.Tendix4.ForecastList4";

enum class ForecastMode : unsigned char { List = 1, Pipeline = 2, OpenOffers = 3, ClosedSales = 4 };

// What the add-on is told, read on the main thread when the request is made.
struct ForecastRequest {
  ForecastMode mode = ForecastMode::List;
  QString addressName;
  int addressId = -1;
  QString databasePath;
};

// The worker of one call: puts the request's properties, then Init, the
// view's method and Close. Failures (no add-on, a call error) end the call
// without a message; the running flag is cleared whatever happened.
class TbnqForecastAddOn : public QThread {
  Q_OBJECT

 public:
  TbnqForecastAddOn(ForecastRequest request, std::atomic<bool>& running, QObject* parent = nullptr);

 protected:
  void run() override;

 private:
  ForecastRequest request_;
  std::atomic<bool>& running_;
};

// The launchers' flag: true while a call runs.
std::atomic<bool>& forecastCallRunning();
// True when the add-on runs on the session bus or the bus can start it.
bool ForecastAddOnInstalled();

// Starts one call unless one is running (then false, without a message).
// The flag is taken atomically here, so two quick clicks start one call.
// Without the add-on the user is told "Forecast AddOn nicht installiert ..."
// and the flag is free again.
bool StartForecastCall(const ForecastRequest& request);

}  // namespace velmora::desk
