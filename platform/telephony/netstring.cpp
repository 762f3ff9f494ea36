/*
 * Turns payloads into netstrings and cuts a byte stream back into payloads, keeping unfinished
 * bytes and the failed state between calls, so each stream needs its own decoder, fed in arrival
 * order.
 */
#include "platform/telephony/netstring.h"

namespace velmora::telephony {

QByteArray encodeNetstring(const QByteArray& payload) {
  return QByteArray::number(payload.size()) + ':' + payload + ',';
}

NetstringDecoder::NetstringDecoder(qsizetype maxFrameSize) : maxFrameSize_(maxFrameSize) {}

QList<QByteArray> NetstringDecoder::feed(const QByteArray& bytes) {
  QList<QByteArray> frames;
  if (failed_) return frames;
  buffer_.append(bytes);
  qsizetype start = 0;
  while (start < buffer_.size()) {
    // The length: at most as many digits as maxFrameSize has, then ':'.
    const qsizetype maxDigits = QByteArray::number(maxFrameSize_).size();
    qsizetype pos = start;
    qsizetype length = 0;
    while (pos < buffer_.size() && buffer_[pos] >= '0' && buffer_[pos] <= '9') {
      // Stopping here bounds the length: with a limit of 64 two digits are read, and a third digit
      // then fails as a missing ':'.
      if (pos - start >= maxDigits) break;
      length = length * 10 + (buffer_[pos] - '0');
      ++pos;
    }
    const qsizetype digits = pos - start;
    if (pos == buffer_.size()) {
      if (digits > maxDigits || length > maxFrameSize_) failed_ = true;
      break;  // the length is not complete yet
    }
    if (buffer_[pos] != ':' || digits == 0 || (digits > 1 && buffer_[start] == '0') || length > maxFrameSize_) {
      failed_ = true;
      break;
    }
    const qsizetype payloadStart = pos + 1;
    // start stays at the frame's first digit, so the next feed reads the length again: "4:ab" has
    // 4 of its 7 bytes.
    if (buffer_.size() < payloadStart + length + 1) break;  // wait for the rest
    if (buffer_[payloadStart + length] != ',') {
      failed_ = true;
      break;
    }
    frames.append(buffer_.mid(payloadStart, length));
    start = payloadStart + length + 1;
  }
  if (failed_)
    buffer_.clear();
  else
    buffer_.remove(0, start);
  return frames;
}

}  // namespace velmora::telephony
