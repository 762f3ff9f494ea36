#include "platform/db/detail/xpb.h"

namespace velmora::db::detail {

Xpb::Xpb(unsigned kind) {
  builder_ = call([&](Status* s) { return util()->getXpbBuilder(s, kind, nullptr, 0); });
}

Xpb::~Xpb() {
  if (builder_) builder_->dispose();
}

Xpb& Xpb::tag(unsigned char t) {
  call([&](Status* s) { builder_->insertTag(s, t); });
  return *this;
}

Xpb& Xpb::integer(unsigned char t, int value) {
  call([&](Status* s) { builder_->insertInt(s, t, value); });
  return *this;
}

Xpb& Xpb::string(unsigned char t, const QByteArray& value) {
  call([&](Status* s) { builder_->insertBytes(s, t, value.constData(), unsigned(value.size())); });
  return *this;
}

std::vector<unsigned char> Xpb::bytes() const {
  const unsigned char* buffer = call([&](Status* s) { return builder_->getBuffer(s); });
  const unsigned length = call([&](Status* s) { return builder_->getBufferLength(s); });
  return {buffer, buffer + length};
}

}  // namespace velmora::db::detail
