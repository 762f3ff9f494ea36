#include "platform/script/script_error.h"

namespace velmora::script {

ScriptError::ScriptError(QString className, QString message)
    : className_(std::move(className)), message_(std::move(message)), utf8_(message_.toUtf8()) {}

ScriptError ScriptError::convert(const QString& message) {
  return ScriptError(QStringLiteral("EConvertError"), message);
}

ScriptError ScriptError::typeCast(const QString& fromKind, const QString& toKind) {
  return ScriptError(
      QStringLiteral("EVariantTypeCastError"),
      QStringLiteral("Ein Wert vom Typ %1 kann nicht in den Typ %2 umgewandelt werden").arg(fromKind, toKind));
}

CompileFailure::CompileFailure(CompileError error)
    : error_(std::move(error)),
      utf8_(QStringLiteral("%1 (Zeile %2, Spalte %3)").arg(error_.message).arg(error_.row).arg(error_.col).toUtf8()) {}

}  // namespace velmora::script
