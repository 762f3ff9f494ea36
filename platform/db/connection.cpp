#include "platform/db/connection.h"

#include "platform/db/detail/connection_core.h"
#include "platform/db/detail/xpb.h"
#include "platform/db/embedded_engine.h"
#include "platform/text/cp1252.h"

#include <QDebug>

#include <algorithm>

#include <ibase.h>

namespace velmora::db {

namespace detail {

Resource::Resource(std::shared_ptr<ConnectionCore> core, Order order) : core_(std::move(core)), order_(order) {
  core_->resources.push_back(this);
}

Resource::~Resource() {
  auto& list = core_->resources;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ConnectionCore::checkUsable() const {
  if (!attachment) throw DatabaseError(QStringLiteral("Keine Verbindung zur Datenbank."));
  if (owner != std::this_thread::get_id())
    throw DatabaseError(
        QStringLiteral("Die Datenbankverbindung gehört einem anderen Thread und darf hier nicht "
                       "benutzt werden."));
}

void ConnectionCore::closeResources(bool sparingKept) noexcept {
  const auto isKept = [this](Resource* r) {
    return std::any_of(kept.begin(), kept.end(), [r](const std::unique_ptr<Resource>& k) { return k.get() == r; });
  };
  for (const int order : {Resource::CursorOrder, Resource::StatementOrder, Resource::TransactionOrder}) {
    const std::vector<Resource*> snapshot = resources;  // closing may not unregister, but be safe
    for (Resource* r : snapshot) {
      if (r->order() == order && std::find(resources.begin(), resources.end(), r) != resources.end() &&
          !(sparingKept && isKept(r)))
        r->closeResource();
    }
  }
}

void ConnectionCore::notifyTransactionEnded(TransactionImpl* t) noexcept {
  const std::vector<Resource*> snapshot = resources;
  for (Resource* r : snapshot) r->transactionEnded(t);
}

void ConnectionCore::notifyTransactionDestroyed(TransactionImpl* t) noexcept {
  const std::vector<Resource*> snapshot = resources;
  for (Resource* r : snapshot) r->transactionDestroyed(t);
}

QByteArray ConnectionCore::encodeText(const QString& text) const { return utf8 ? text.toUtf8() : text::toCp1252(text); }

QString ConnectionCore::decodeText(const char* data, int length) const {
  const QByteArray bytes = QByteArray::fromRawData(data, length);
  return utf8 ? QString::fromUtf8(bytes) : text::fromCp1252(bytes);
}

void throwClosed(const char* what) {
  throw DatabaseError(QString::fromUtf8(what) + QStringLiteral(" ist geschlossen."));
}

namespace {

bool isUtf8Charset(const QString& charset) {
  const QString c = charset.trimmed().toUpper();
  return c == u"UTF8" || c == u"UNICODE_FSS";
}

std::vector<unsigned char> connectDpb(const ConnectionParams& p) {
  Xpb dpb(Firebird::IXpbBuilder::DPB);
  dpb.string(isc_dpb_user_name, p.user.toUtf8());
  if (!p.password.isEmpty()) dpb.string(isc_dpb_password, p.password.toUtf8());
  if (!p.charset.isEmpty()) dpb.string(isc_dpb_lc_ctype, p.charset.toUtf8());
  if (!p.role.isEmpty()) dpb.string(isc_dpb_sql_role_name, p.role.toUtf8());
  dpb.integer(isc_dpb_sql_dialect, p.dialect);
  return dpb.bytes();
}

void detachOrRelease(AttachmentHandle& attachment) noexcept {
  closeQuietly(attachment,
               "Trennen von der Datenbank fehlgeschlagen:", [](Firebird::IAttachment* a, Status* s) { a->detach(s); });
}

}  // namespace

}  // namespace detail

Connection::Connection() : core_(std::make_shared<detail::ConnectionCore>()) {}

Connection::Connection(ConnectionParams params) : Connection() { core_->params = std::move(params); }

Connection::~Connection() {
  if (core_) disconnect();
}

Connection::Connection(Connection&&) noexcept = default;

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    if (core_) disconnect();
    core_ = std::move(other.core_);
  }
  return *this;
}

void Connection::setParams(const ConnectionParams& params) { core_->params = params; }
const ConnectionParams& Connection::params() const { return core_->params; }
bool Connection::connected() const { return core_ && core_->attachment; }
bool Connection::usesUtf8() const { return core_->utf8; }

void Connection::connect() {
  if (connected()) return;
  const ConnectionParams& p = core_->params;
  if (p.database.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("Es ist keine Datenbank angegeben."));
  detail::prepareEngineFor(p.database);
  const std::vector<unsigned char> dpb = detail::connectDpb(p);
  const QByteArray path = p.database.toUtf8();
  core_->attachment = detail::AttachmentHandle(detail::call([&](detail::Status* s) {
    return detail::dispatcher()->attachDatabase(s, path.constData(), unsigned(dpb.size()), dpb.data());
  }));
  core_->owner = std::this_thread::get_id();
  core_->utf8 = detail::isUtf8Charset(p.charset);
  try {
    for (const Hook& hook : std::vector<Hook>(core_->afterConnect)) hook(*this);
  } catch (...) {
    disconnect();
    throw;
  }
}

void Connection::runBeforeDisconnectHooks() noexcept {
  for (const Hook& hook : std::vector<Hook>(core_->beforeDisconnect)) {
    try {
      hook(*this);
    } catch (const std::exception& e) {
      qWarning().noquote() << "Fehler vor dem Trennen der Datenbankverbindung:" << e.what();
    }
  }
}

void Connection::disconnect() {
  if (!connected()) return;
  runBeforeDisconnectHooks();
  core_->closeResources();
  core_->kept.clear();
  detail::detachOrRelease(core_->attachment);
}

void Connection::closeChildren() { core_->closeResources(/*sparingKept=*/true); }

void Connection::addAfterConnectHook(Hook hook) { core_->afterConnect.push_back(std::move(hook)); }
void Connection::addBeforeDisconnectHook(Hook hook) { core_->beforeDisconnect.push_back(std::move(hook)); }

void Connection::clearHooks() {
  core_->afterConnect.clear();
  core_->beforeDisconnect.clear();
}

namespace detail {
namespace {

// Creates the database and returns the attachment to it.
AttachmentHandle createAttachment(const QString& connectString, const QString& user, const QString& password,
                                  int pageSize, const QString& charset) {
  prepareEngineFor(connectString);
  Xpb dpb(Firebird::IXpbBuilder::DPB);
  dpb.string(isc_dpb_user_name, user.toUtf8());
  if (!password.isEmpty()) dpb.string(isc_dpb_password, password.toUtf8());
  dpb.integer(isc_dpb_page_size, pageSize);
  dpb.integer(isc_dpb_sql_dialect, 3);
  dpb.integer(isc_dpb_set_db_sql_dialect, 3);
  if (!charset.isEmpty()) {
    dpb.string(isc_dpb_set_db_charset, charset.toUtf8());
    dpb.string(isc_dpb_lc_ctype, charset.toUtf8());
  }
  const std::vector<unsigned char> bytes = dpb.bytes();
  const QByteArray path = connectString.toUtf8();
  return AttachmentHandle(call([&](Status* s) {
    return dispatcher()->createDatabase(s, path.constData(), unsigned(bytes.size()), bytes.data());
  }));
}

}  // namespace
}  // namespace detail

void Connection::createDatabase(const QString& connectString, const QString& user, const QString& password,
                                int pageSize, const QString& defaultCharset) {
  detail::AttachmentHandle attachment =
      detail::createAttachment(connectString, user, password, pageSize, defaultCharset);
  detail::call([&](detail::Status* s) { attachment->detach(s); });
  attachment.closed();
}

Connection Connection::create(const ConnectionParams& params, int pageSize) {
  Connection connection(params);
  connection.core_->attachment =
      detail::createAttachment(params.database, params.user, params.password, pageSize, params.charset);
  connection.core_->owner = std::this_thread::get_id();
  connection.core_->utf8 = detail::isUtf8Charset(params.charset);
  return connection;
}

void Connection::dropDatabase() {
  core_->checkUsable();
  runBeforeDisconnectHooks();
  core_->closeResources();
  core_->kept.clear();
  detail::call([&](detail::Status* s) { core_->attachment->dropDatabase(s); });
  core_->attachment.closed();
}

}  // namespace velmora::db
