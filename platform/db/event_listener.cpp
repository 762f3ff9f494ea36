#include "platform/db/event_listener.h"

#include "platform/db/connection.h"
#include "platform/db/detail/connection_core.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <mutex>

namespace velmora::db {

namespace detail {

namespace {

constexpr char kEventBlockVersion = 1;  // EPB_version1

// The event parameter block: version, then per name its length, the name and
// a 4-byte little-endian count (the count last seen; 0 at first).
QByteArray eventBlock(const QStringList& names, const ConnectionCore& core) {
  QByteArray block(1, kEventBlockVersion);
  for (const QString& name : names) {
    const QByteArray bytes = core.encodeText(name).left(255);
    block.append(char(bytes.size()));
    block.append(bytes);
    block.append(4, '\0');
  }
  return block;
}

quint32 countAt(const QByteArray& block, qsizetype pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(block.constData() + pos);
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

}  // namespace

// The object Firebird calls back from its own thread. It only copies the
// counts and queues them to the listener's thread; detach() (under the lock)
// makes later calls do nothing.
class EventCallback : public Firebird::IEventCallbackImpl<EventCallback, Status> {
 public:
  EventCallback(EventListener* listener, int generation) : listener_(listener), generation_(generation) {}

  void addRef() { refs_.fetch_add(1); }
  int release() {
    const int left = refs_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }

  void eventCallbackFunction(unsigned length, const unsigned char* events) {
    std::lock_guard lock(mutex_);
    if (!listener_ || length == 0 || !events) return;  // cancelled, or the connection went away
    const QByteArray counts(reinterpret_cast<const char*>(events), qsizetype(length));
    EventListener* target = listener_;
    const int generation = generation_;
    QMetaObject::invokeMethod(
        target, [target, counts, generation] { target->deliver(counts, generation); }, Qt::QueuedConnection);
  }

  void detach() {
    std::lock_guard lock(mutex_);
    listener_ = nullptr;
  }

 private:
  std::atomic<int> refs_{1};
  std::mutex mutex_;
  EventListener* listener_;
  int generation_;
};

class EventRegistration : public Resource {
 public:
  EventRegistration(std::shared_ptr<ConnectionCore> core, EventListener& listener, const QStringList& names,
                    int generation)
      : Resource(std::move(core), EventsOrder),
        names_(names),
        block_(eventBlock(names, *this->core())),
        callback_(new EventCallback(&listener, generation)) {}

  ~EventRegistration() override {
    closeResource();
    callback_->release();
  }

  void queue() {
    Firebird::IAttachment* attachment = core()->attachmentForUse();
    events_ = EventsHandle(call([&](Status* s) {
      return attachment->queEvents(s, callback_, unsigned(block_.size()),
                                   reinterpret_cast<const unsigned char*>(block_.constData()));
    }));
  }

  bool active() const { return bool(events_); }

  // Takes one answer of the server: returns the events whose counts grew
  // since the last answer (none for the first answer after registering,
  // which only reports the counts of the past). The fired request is done;
  // queue() must follow to hear the next posts.
  QList<QPair<QString, int>> takeAnswer(const QByteArray& counts) {
    QList<QPair<QString, int>> fired;
    if (!events_ || counts.size() != block_.size()) return fired;
    qsizetype pos = 1;
    for (const QString& name : names_) {
      pos += 1 + static_cast<unsigned char>(block_[pos]);
      const quint32 before = countAt(block_, pos);
      const quint32 after = countAt(counts, pos);
      if (!first_ && after > before) fired.append({name, int(after - before)});
      pos += 4;
    }
    first_ = false;
    block_ = counts;
    events_.reset();
    return fired;
  }

  void closeResource() noexcept override {
    callback_->detach();
    closeQuietly(events_, "Abmelden der Datenbank-Ereignisse fehlgeschlagen:", [](Firebird::IEvents* e, Status* s) {
      e->cancel(s);
    });
  }

 private:
  QStringList names_;
  QByteArray block_;
  EventCallback* callback_;
  EventsHandle events_;
  bool first_ = true;
};

}  // namespace detail

EventListener::EventListener(Connection& connection, QObject* parent) : QObject(parent), core_(connection.core()) {}

EventListener::~EventListener() { unregisterEvents(); }

void EventListener::setEvents(const QStringList& names) { names_ = names; }
const QStringList& EventListener::events() const { return names_; }

void EventListener::registerEvents() {
  unregisterEvents();
  if (names_.isEmpty()) return;
  registration_ = std::make_shared<detail::EventRegistration>(core_, *this, names_, ++generation_);
  try {
    registration_->queue();
  } catch (...) {
    registration_.reset();
    throw;
  }
}

void EventListener::unregisterEvents() { registration_.reset(); }

bool EventListener::isRegistered() const { return registration_ && registration_->active(); }

void EventListener::deliver(const QByteArray& counts, int generation) {
  if (!registration_ || generation != generation_ || !registration_->active()) return;
  const QList<QPair<QString, int>> fired = registration_->takeAnswer(counts);
  try {
    registration_->queue();
  } catch (const DatabaseError& e) {
    qWarning().noquote() << "Erneutes Anmelden der Datenbank-Ereignisse fehlgeschlagen:" << e.message();
  }
  for (const auto& [name, count] : fired) Q_EMIT eventFired(name, count);
}

}  // namespace velmora::db
