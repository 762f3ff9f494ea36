#pragma once

#include <QString>

#include <exception>

namespace velmora::core {

// The message of an exception; exceptions carry their message as UTF-8.
inline QString exceptionMessage(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace velmora::core
