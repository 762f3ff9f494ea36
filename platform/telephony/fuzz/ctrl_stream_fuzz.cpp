// Fuzz target of the control connection's reader: the byte stream is cut
// into netstring frames and each frame read as a message. Besides not
// crashing, the frames must not depend on how the bytes were split up, and
// framed again they must decode to themselves.
#include "platform/telephony/ctrl_message.h"
#include "platform/telephony/netstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace velmora::telephony;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const qsizetype chunk = 1 + data[0] % 7;
  const QByteArray input(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

  NetstringDecoder whole(4096);
  const QList<QByteArray> frames = whole.feed(input);

  NetstringDecoder pieces(4096);
  QList<QByteArray> pieceFrames;
  for (qsizetype at = 0; at < input.size(); at += chunk) pieceFrames += pieces.feed(input.mid(at, chunk));
  if (pieceFrames != frames || pieces.failed() != whole.failed()) std::abort();

  QByteArray reframed;
  for (const QByteArray& frame : frames) {
    const CtrlMessage message = parseCtrlMessage(frame);
    if (message.kind == CtrlMessage::Kind::Invalid && message.error.isEmpty()) std::abort();
    numberFromSipUri(message.peerUri);
    sipStatusOf(message.param);
    reframed += encodeNetstring(frame);
  }
  NetstringDecoder again(4096);
  if (again.feed(reframed) != frames || again.failed() || again.pending() != 0) std::abort();
  return 0;
}
