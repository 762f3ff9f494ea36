#include "platform/mail/caldav_calendar.h"

#include "platform/mail/detail/curl_session.h"
#include "platform/mail/ical_event.h"
#include "platform/mail/mail_error.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <algorithm>

#include <pugixml.hpp>

namespace velmora::mail {
namespace {

// Resource names this client builds into URLs: one plain path segment.
bool isPlainResource(const QString& name) {
  static const QRegularExpression kResource(QStringLiteral("^[A-Za-z0-9@._%+-]+$"));
  return kResource.match(name).hasMatch() && name != QStringLiteral(".") && name != QStringLiteral("..");
}

QString resourceOf(const CalendarEvent& event) {
  const QString resource = event.resource.isEmpty() ? event.uid + QStringLiteral(".ics") : event.resource;
  if (!isPlainResource(resource))
    throw MailError(MailErrorKind::NotFound, QStringLiteral("Der Termin \"%1\" wurde nicht gefunden.").arg(event.uid));
  return resource;
}

[[noreturn]] void httpFailure(long status, const QString& host) {
  if (status == 401)
    throw MailError(MailErrorKind::Login,
                    QStringLiteral("Der Kalender-Server %1 hat die Anmeldung abgelehnt: Benutzername oder Kennwort ist "
                                   "falsch.")
                        .arg(host));
  if (status == 404 || status == 410)
    throw MailError(MailErrorKind::NotFound, QStringLiteral("Der Termin wurde nicht gefunden (er wurde gelöscht)."));
  if (status == 412)
    throw MailError(MailErrorKind::Conflict,
                    QStringLiteral("Der Termin wurde inzwischen von einem anderen Programm geändert."));
  throw MailError(MailErrorKind::Rejected,
                  QStringLiteral("Der Kalender-Server %1 hat den Auftrag abgelehnt (HTTP %2).").arg(host).arg(status));
}

bool isSuccess(long status) { return status >= 200 && status < 300; }

// The version condition of a write; a version text that could end the
// header line counts as no version the server gave.
QByteArray ifMatch(const QString& etag) {
  for (const QChar ch : etag)
    if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
      throw MailError(MailErrorKind::Conflict,
                      QStringLiteral("Der Termin wurde inzwischen von einem anderen Programm geändert."));
  return "If-Match: " + etag.toLatin1();
}

QString localName(const char* name) {
  const QString full = QString::fromUtf8(name);
  return full.section(u':', -1);
}

pugi::xml_node child(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_node item : node.children())
    if (localName(item.name()) == QLatin1String(name)) return item;
  return {};
}

QByteArray timeRange(const QDateTime& from, const QDateTime& to) {
  if (!from.isValid() && !to.isValid()) return {};
  auto stamp = [](const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
  };
  QByteArray range = "<C:time-range";
  if (from.isValid()) range += " start=\"" + stamp(from) + '"';
  if (to.isValid()) range += " end=\"" + stamp(to) + '"';
  return range + "/>";
}

}  // namespace

CalDavCalendar::CalDavCalendar(CalendarAccount account)
    : account_(std::move(account)), session_(std::make_unique<detail::CurlSession>()) {}

CalDavCalendar::~CalDavCalendar() = default;

QByteArray CalDavCalendar::collectionUrl() const {
  const QUrl url(account_.url, QUrl::StrictMode);
  const bool https = url.scheme() == QStringLiteral("https");
  if (!url.isValid() || (!https && url.scheme() != QStringLiteral("http")) || url.host().isEmpty() ||
      !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
    throw MailError(MailErrorKind::NotConfigured,
                    QStringLiteral("\"%1\" ist keine gültige Adresse eines Kalenders.").arg(account_.url));
  QByteArray encoded = url.toEncoded();
  if (!encoded.endsWith('/')) encoded += '/';
  return encoded;
}

detail::CurlRequest CalDavCalendar::request(const QByteArray& resource) const {
  detail::CurlRequest request;
  request.url = collectionUrl() + resource;
  const QUrl url(account_.url);
  request.host = url.host();
  request.security = url.scheme() == QStringLiteral("https") ? TransportSecurity::Tls : TransportSecurity::Plain;
  request.user = account_.user;
  request.password = account_.password;
  request.caFile = account_.caFile;
  request.protocols = "http,https";
  return request;
}

void CalDavCalendar::ensureCollection() {
  if (collectionChecked_) return;
  detail::CurlRequest probe = request({});
  probe.customRequest = "PROPFIND";
  probe.httpHeaders = {"Depth: 0", "Content-Type: application/xml; charset=utf-8"};
  probe.requestBody =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><D:propfind xmlns:D=\"DAV:\"><D:prop>"
      "<D:resourcetype/></D:prop></D:propfind>";
  const long status = session_->perform(probe).responseCode;
  if (status == 404) {
    detail::CurlRequest make = request({});
    make.customRequest = "MKCALENDAR";
    const long made = session_->perform(make).responseCode;
    if (!isSuccess(made)) httpFailure(made, make.host);
  } else if (!isSuccess(status)) {
    httpFailure(status, probe.host);
  }
  collectionChecked_ = true;
}

CalendarEvent CalDavCalendar::readResource(const QString& resource) {
  ensureCollection();
  detail::CurlRequest get = request(resource.toUtf8());
  const detail::CurlResponse response = session_->perform(get);
  if (!isSuccess(response.responseCode)) httpFailure(response.responseCode, get.host);
  CalendarEvent event = fromICalendar(response.body);
  event.resource = resource;
  event.etag = QString::fromUtf8(response.header("ETag"));
  return event;
}

CalendarEvent CalDavCalendar::writeResource(const CalendarEvent& event, const QByteArray& condition) {
  ensureCollection();
  const QString resource = resourceOf(event);
  detail::CurlRequest put = request(resource.toUtf8());
  put.upload = toICalendar(event);
  put.httpHeaders = {"Content-Type: text/calendar; charset=utf-8", condition};
  const detail::CurlResponse response = session_->perform(put);
  if (!isSuccess(response.responseCode)) httpFailure(response.responseCode, put.host);
  // Read back: the server's ETag names exactly what it stored.
  return readResource(resource);
}

CalendarEvent CalDavCalendar::createEvent(const CalendarEvent& event) {
  CalendarEvent created = event;
  created.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
  created.resource = created.uid + QStringLiteral(".ics");
  created.etag.clear();
  return writeResource(created, "If-None-Match: *");
}

CalendarEvent CalDavCalendar::event(const QString& uid) {
  CalendarEvent wanted;
  wanted.uid = uid;
  return readResource(resourceOf(wanted));
}

std::vector<CalendarEvent> CalDavCalendar::events(const QDateTime& from, const QDateTime& to) {
  ensureCollection();
  detail::CurlRequest report = request({});
  report.customRequest = "REPORT";
  report.httpHeaders = {"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
  report.requestBody =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
      "<D:prop><D:getetag/><C:calendar-data/></D:prop>"
      "<C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VEVENT\">" +
      timeRange(from, to) + "</C:comp-filter></C:comp-filter></C:filter></C:calendar-query>";
  const detail::CurlResponse response = session_->perform(report);
  if (!isSuccess(response.responseCode)) httpFailure(response.responseCode, report.host);

  pugi::xml_document document;
  if (!document.load_buffer(response.body.constData(), size_t(response.body.size())))
    throw MailError(MailErrorKind::Protocol, QStringLiteral("Die Antwort des Kalender-Servers ist nicht lesbar."));
  std::vector<CalendarEvent> result;
  for (pugi::xml_node item : child(document, "multistatus").children()) {
    if (localName(item.name()) != QLatin1String("response")) continue;
    const QString href = QString::fromUtf8(child(item, "href").text().get());
    for (pugi::xml_node propstat : item.children()) {
      if (localName(propstat.name()) != QLatin1String("propstat")) continue;
      const pugi::xml_node prop = child(propstat, "prop");
      const QByteArray data = child(prop, "calendar-data").text().get();
      if (data.isEmpty()) continue;
      CalendarEvent event = fromICalendar(data);
      event.resource = href.section(u'/', -1, -1, QString::SectionSkipEmpty);
      event.etag = QString::fromUtf8(child(prop, "getetag").text().get());
      result.push_back(std::move(event));
    }
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const CalendarEvent& a, const CalendarEvent& b) { return a.start < b.start; });
  return result;
}

CalendarEvent CalDavCalendar::updateEvent(const CalendarEvent& event) {
  if (event.etag.isEmpty()) return writeResource(event, "If-Match: *");
  return writeResource(event, ifMatch(event.etag));
}

void CalDavCalendar::deleteEvent(const CalendarEvent& event) {
  ensureCollection();
  detail::CurlRequest remove = request(resourceOf(event).toUtf8());
  remove.customRequest = "DELETE";
  if (!event.etag.isEmpty()) remove.httpHeaders = {ifMatch(event.etag)};
  const long status = session_->perform(remove).responseCode;
  if (!isSuccess(status)) httpFailure(status, remove.host);
}

}  // namespace velmora::mail
