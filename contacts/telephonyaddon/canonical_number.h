#pragma once

#include <QString>

// The canonical form of a telephone number as the line translates it into
// the dialable form: "+ " country, " (" area code ") " and the subscriber's
// digits, or "+ " country " " digits when there is no area code.
//
// - A number with "+" is canonical already and stays as it is.
// - A national number: the area code is the first group when it begins with
//   the trunk prefix "0" (which is dropped: "030-123456" gives
//   "+ 49 (30) 123456"), or the digits inside a leading "(...)". A group is
//   ended by the first "-", "/", ")" or blank. "(0)" is the trunk prefix
//   written in brackets and is left out.
// - A number without any separator cannot be split: it keeps every digit and
//   gets no area code ("030123456" gives "+ 49 030123456", which the line
//   dials as "030123456" in the country). A first group without the trunk
//   prefix is a local number ("123 456" gives "+ 49 123456").
// - "00" begins an international number: its first group is the country
//   code, the next one the area code ("0043 1 234567" gives
//   "+ 43 (1) 234567"); an area code that begins with "0" keeps it abroad
//   and is not bracketed ("0039 06 1234567" gives "+ 39 061234567").
// - Anything else (empty, letters, no subscriber digits) gives an empty text.
namespace velmora::contacts {

QString canonicalNumber(const QString& number, const QString& countryCode);

}  // namespace velmora::contacts
