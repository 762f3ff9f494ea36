#pragma once

// Parameter blocks (DPB, TPB) built with Firebird's own builder.

#include "platform/db/detail/fb_call.h"

#include <QByteArray>

#include <vector>

namespace velmora::db::detail {

class Xpb {
 public:
  explicit Xpb(unsigned kind);
  ~Xpb();
  Xpb(const Xpb&) = delete;
  Xpb& operator=(const Xpb&) = delete;

  Xpb& tag(unsigned char tag);
  Xpb& integer(unsigned char tag, int value);
  Xpb& string(unsigned char tag, const QByteArray& value);

  std::vector<unsigned char> bytes() const;

 private:
  Firebird::IXpbBuilder* builder_ = nullptr;
};

}  // namespace velmora::db::detail
