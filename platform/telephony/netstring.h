#pragma once

#include <QByteArray>
#include <QList>

namespace velmora::telephony {

// Frames a payload as a netstring: "<decimal length>:<payload>,".
QByteArray encodeNetstring(const QByteArray& payload);

// Splits a byte stream into netstring payloads. Bytes may arrive in any
// pieces; a frame is handed out once it is complete. A malformed stream (a
// length that is not decimal, has a leading zero, exceeds maxFrameSize, or a
// frame not closed by ",") puts the decoder into a failed state for good: the
// stream cannot be resynchronised, the connection has to be dropped.
class NetstringDecoder {
 public:
  static constexpr qsizetype DefaultMaxFrameSize = 1 << 20;

  explicit NetstringDecoder(qsizetype maxFrameSize = DefaultMaxFrameSize);

  // Adds bytes and returns the payloads completed by them, in order.
  QList<QByteArray> feed(const QByteArray& bytes);
  bool failed() const { return failed_; }
  // Bytes held back for an incomplete frame.
  qsizetype pending() const { return buffer_.size(); }

 private:
  qsizetype maxFrameSize_;
  QByteArray buffer_;
  bool failed_ = false;
};

}  // namespace velmora::telephony
