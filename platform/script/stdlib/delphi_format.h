#pragma once

#include "platform/script/value.h"

#include <QString>

#include <vector>

// The formatting routines of the SysUtils library with the settings of a
// German system (decimal comma, thousands point, German month and day
// names): Format with its "%d %s %.2f %n %m %x %e %g" specifiers,
// FormatFloat with "0", "#", ",", ".", exponents, sections and literals,
// and FormatDateTime with "d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s
// ss z zzz c t tt ampm" and quoted literals. They raise ScriptError
// (EConvertError) for a format that does not fit its arguments.
namespace velmora::script::stdlib {

QString formatText(const QString& format, const std::vector<Value>& args);
QString formatFloat(const QString& format, double value);
QString formatDateTime(const QString& format, double value);

// Fixed-point text with `decimals` digits after the comma, grouped by
// thousands when asked ("1.234,50").
QString fixedText(double value, int decimals, bool thousands);

}  // namespace velmora::script::stdlib
