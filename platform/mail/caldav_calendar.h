#pragma once

#include "platform/mail/calendar.h"
#include "platform/mail/mail_account.h"

#include <memory>

namespace velmora::mail {

namespace detail {
class CurlSession;
struct CurlRequest;
}  // namespace detail

// The calendar on a CalDAV server: one calendar collection, each event one
// iCalendar resource in it. Versions are the server's ETags: an update or
// delete names the version it read, and the server refuses it when another
// program changed the event since (Conflict). The collection is created on
// first use when the server does not have it yet.
class CalDavCalendar : public Calendar {
 public:
  explicit CalDavCalendar(CalendarAccount account);
  ~CalDavCalendar() override;

  CalendarEvent createEvent(const CalendarEvent& event) override;
  CalendarEvent event(const QString& uid) override;
  std::vector<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override;
  CalendarEvent updateEvent(const CalendarEvent& event) override;
  void deleteEvent(const CalendarEvent& event) override;

 private:
  detail::CurlRequest request(const QByteArray& resource) const;
  QByteArray collectionUrl() const;
  void ensureCollection();
  CalendarEvent readResource(const QString& resource);
  CalendarEvent writeResource(const CalendarEvent& event, const QByteArray& condition);

  CalendarAccount account_;
  std::unique_ptr<detail::CurlSession> session_;
  bool collectionChecked_ = false;
};

}  // namespace velmora::mail
