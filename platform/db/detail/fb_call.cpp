#include "platform/db/detail/fb_call.h"

#include "platform/db/fault_injector.h"
#include "platform/text/cp1252.h"

#include <array>
#include <mutex>

#include <ibase.h>

namespace velmora::db::detail {

Firebird::IMaster* master() {
  static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
  return m;
}

Firebird::IUtil* util() {
  static Firebird::IUtil* const u = master()->getUtilInterface();
  return u;
}

Firebird::IProvider* dispatcher() {
  // One reference for the life of the process; the y-valve dispatcher routes
  // every connect string to the embedded engine or the remote client.
  static Firebird::IProvider* const p = master()->getDispatcher();
  return p;
}

DatabaseError errorFromStatus(Firebird::IStatus* status) {
  std::vector<std::intptr_t> codes;
  const intptr_t* v = status->getErrors();
  // The vector is a list of (kind, value) pairs up to isc_arg_end; the codes
  // are the values of the isc_arg_gds entries.
  for (const intptr_t* p = v; p && *p != isc_arg_end;) {
    const intptr_t kind = *p++;
    if (kind == isc_arg_cstring) {
      p += 2;  // length, pointer
      continue;
    }
    if (kind == isc_arg_gds) codes.push_back(*p);
    ++p;
  }
  std::array<char, 2048> text{};
  util()->formatStatus(text.data(), unsigned(text.size() - 1), status);
  const int sqlCode = static_cast<int>(isc_sqlcode(v));
  char state[FB_SQLSTATE_SIZE] = {};
  fb_sqlstate(state, v);
  // Firebird's messages are ASCII apart from the names and values quoted in
  // them, which come in the connection's 8-bit character set.
  return DatabaseError(text::fromCp1252(text.data()).trimmed(), std::move(codes), sqlCode, QString::fromLatin1(state));
}

Status& threadStatus() {
  struct Holder {
    Firebird::IStatus* raw = master()->getStatus();
    Status wrapper{raw};
    ~Holder() { raw->dispose(); }
  };
  thread_local Holder holder;
  return holder.wrapper;
}

// --- fault injection and handle counts ------------------------------------

std::atomic<bool> faultArmed{false};

namespace {

std::mutex faultMutex;
int callsLeft = 0;
std::vector<intptr_t> faultVector;

std::array<std::atomic<int>, std::size_t(HandleKind::Count)> handleCounts{};

}  // namespace

bool injectFault(Status& status) {
  std::lock_guard lock(faultMutex);
  if (!faultArmed.load() || --callsLeft > 0) return false;
  faultArmed.store(false);
  status.setErrors(faultVector.data());
  return true;
}

void countHandle(HandleKind kind, int delta) noexcept {
  handleCounts[std::size_t(kind)].fetch_add(delta, std::memory_order_relaxed);
}

}  // namespace velmora::db::detail

namespace velmora::db {

void FaultInjector::failCall(int n, std::vector<std::intptr_t> codes) {
  std::lock_guard lock(detail::faultMutex);
  detail::faultVector.clear();
  static const char kWhat[] = "fault injected by a test";
  for (const std::intptr_t code : codes) {
    detail::faultVector.push_back(isc_arg_gds);
    detail::faultVector.push_back(code);
    if (detail::faultVector.size() == 2) {  // the first message gets its argument (host, file ...)
      detail::faultVector.push_back(isc_arg_string);
      detail::faultVector.push_back(reinterpret_cast<std::intptr_t>(kWhat));
    }
  }
  detail::faultVector.push_back(isc_arg_end);
  detail::callsLeft = n < 1 ? 1 : n;
  detail::faultArmed.store(true);
}

void FaultInjector::disarm() {
  std::lock_guard lock(detail::faultMutex);
  detail::faultArmed.store(false);
}

bool FaultInjector::pending() { return detail::faultArmed.load(); }

HandleCounts FaultInjector::openHandles() {
  auto get = [](detail::HandleKind k) { return detail::handleCounts[std::size_t(k)].load(); };
  HandleCounts c;
  c.attachments = get(detail::HandleKind::Attachment);
  c.transactions = get(detail::HandleKind::Transaction);
  c.statements = get(detail::HandleKind::Statement);
  c.resultSets = get(detail::HandleKind::ResultSet);
  c.blobs = get(detail::HandleKind::Blob);
  c.events = get(detail::HandleKind::Events);
  return c;
}

}  // namespace velmora::db
