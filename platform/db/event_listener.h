#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// Listens for database events (POST_EVENT) on a connection and reports them
// on the thread the listener lives in (the main thread) through the queued
// signal eventFired(name, count): count is how often the event was posted
// since the last report.
//
// Registering does not report anything: Firebird answers a new registration
// with the current counts at once, and that first answer is swallowed. After
// each answer the registration is queued again, so every later post is
// reported. The connection cancels the registration when it disconnects; so
// do unregisterEvents() and the destructor. Callbacks arriving from
// Firebird's thread after that are ignored.
namespace velmora::db {

class Connection;

namespace detail {
class EventRegistration;
class EventCallback;
struct ConnectionCore;
}  // namespace detail

class EventListener : public QObject {
  Q_OBJECT

 public:
  explicit EventListener(Connection& connection, QObject* parent = nullptr);
  ~EventListener() override;

  // The names to listen for; takes effect at the next registerEvents().
  void setEvents(const QStringList& names);
  const QStringList& events() const;

  // Registers the names with the server (again: first cancels an old
  // registration). The connection must be connected.
  void registerEvents();
  void unregisterEvents();
  bool isRegistered() const;

 Q_SIGNALS:
  void eventFired(const QString& name, int count);

 private:
  friend class detail::EventRegistration;
  friend class detail::EventCallback;
  void deliver(const QByteArray& counts, int generation);

  std::shared_ptr<detail::ConnectionCore> core_;
  QStringList names_;
  std::shared_ptr<detail::EventRegistration> registration_;
  int generation_ = 0;
};

}  // namespace velmora::db
