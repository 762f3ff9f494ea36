#include "platform/datetime/convert_error.h"

namespace velmora::datetime {

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

EConvertError EConvertError::invalidDate() { return EConvertError(QStringLiteral("Ungültiges Datum")); }

EConvertError EConvertError::invalidTime() { return EConvertError(QStringLiteral("Ungültige Uhrzeit")); }

QString EConvertError::message() const { return QString::fromStdString(what()); }

}  // namespace velmora::datetime
