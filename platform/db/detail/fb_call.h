#pragma once

// The single road into the Firebird client library. Every OO API call that
// takes a status goes through call(), which first asks the fault injector
// whether this call is to fail, then runs the call and turns an error status
// into DatabaseError. Handle<> holds one reference-counted client object and
// keeps the open-handle counts of the fault injector.

#include "platform/db/database_error.h"

#include <firebird/Interface.h>

#include <QDebug>

#include <atomic>
#include <utility>

namespace velmora::db::detail {

using Status = Firebird::CheckStatusWrapper;

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* dispatcher();

// The error of a failed status, with codes, SQLCODE, SQLSTATE and the text.
DatabaseError errorFromStatus(Firebird::IStatus* status);

// Fault injection (see fault_injector.h).
extern std::atomic<bool> faultArmed;
// Fills `status` with the armed error when this is the chosen call.
bool injectFault(Status& status);

// A status object of the calling thread, cleared for the next call.
Status& threadStatus();

template <typename F>
auto call(F&& f) -> decltype(f(static_cast<Status*>(nullptr))) {
  Status& status = threadStatus();
  status.init();
  if (faultArmed.load(std::memory_order_relaxed) && injectFault(status)) [[unlikely]]
    throw errorFromStatus(&status);
  if constexpr (std::is_void_v<decltype(f(&status))>) {
    f(&status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS) throw errorFromStatus(&status);
  } else {
    auto result = f(&status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS) throw errorFromStatus(&status);
    return result;
  }
}

// Count: the number of counted kinds; Uncounted: objects holding no server
// resource (metadata).
enum class HandleKind { Attachment, Transaction, Statement, ResultSet, Blob, Events, Count, Uncounted };
void countHandle(HandleKind kind, int delta) noexcept;

// One reference to a client object. reset() drops the reference (the client
// frees an object whose last reference goes); closed() is for after a
// successful closing call (commit, free, close, detach, cancel), which drops
// the reference itself.
template <typename T, HandleKind K>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* object) : p_(object) {
    if (p_) count(+1);
  }
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void reset() noexcept {
    if (!p_) return;
    p_->release();
    count(-1);
    p_ = nullptr;
  }
  void closed() noexcept {
    if (!p_) return;
    count(-1);
    p_ = nullptr;
  }

 private:
  static void count(int delta) noexcept {
    if constexpr (K != HandleKind::Uncounted) countHandle(K, delta);
  }
  T* p_ = nullptr;
};

using AttachmentHandle = Handle<Firebird::IAttachment, HandleKind::Attachment>;
using TransactionHandle = Handle<Firebird::ITransaction, HandleKind::Transaction>;
using StatementHandle = Handle<Firebird::IStatement, HandleKind::Statement>;
using ResultSetHandle = Handle<Firebird::IResultSet, HandleKind::ResultSet>;
using BlobHandle = Handle<Firebird::IBlob, HandleKind::Blob>;
using EventsHandle = Handle<Firebird::IEvents, HandleKind::Events>;

using MetadataRef = Handle<Firebird::IMessageMetadata, HandleKind::Uncounted>;

// Runs a closing call (commit, free, close, detach, cancel) on `handle`. A
// failure is logged with `what` and the reference is dropped all the same,
// so that clean-up never raises and never leaves a handle open.
template <typename T, HandleKind K, typename F>
void closeQuietly(Handle<T, K>& handle, const char* what, F&& closing) noexcept {
  if (!handle) return;
  try {
    call([&](Status* s) { closing(handle.get(), s); });
    handle.closed();
  } catch (const DatabaseError& e) {
    qWarning().noquote() << what << e.message();
    handle.reset();
  }
}

}  // namespace velmora::db::detail
