#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

// Conversions between Qt's and UNO's texts, file names and argument lists.
namespace velmora::office::uno_values {

inline rtl::OUString toOU(const QString& text) {
  return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), static_cast<sal_Int32>(text.size()));
}

inline QString toQ(const rtl::OUString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getStr()), static_cast<qsizetype>(text.getLength()));
}

// A local path as a "file:///" URL and back; an URL of another kind gives
// an empty path.
rtl::OUString fileUrl(const QString& path);
QString localPath(const rtl::OUString& url);

// A media descriptor or another list of named arguments.
com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue> namedValues(
    std::initializer_list<std::pair<const char*, com::sun::star::uno::Any>> values);

}  // namespace velmora::office::uno_values

// The short names that the files of the UNO implementation use.
namespace velmora::office {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using uno_values::fileUrl;
using uno_values::localPath;
using uno_values::namedValues;
using uno_values::toOU;
using uno_values::toQ;

}  // namespace velmora::office
