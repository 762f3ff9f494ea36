#pragma once

#include <QString>

#include <optional>

// The small typing aids of the entry frames while an address is entered,
// apart from the widgets. Each gives the new text of the field, or nothing
// when the field stays as it is.
namespace velmora::desk {

// Entering an empty phone (or fax) field while the other number is filled:
// the other number's dialling prefix.
std::optional<QString> prefixFromOtherNumber(const QString& entered, const QString& other);

// Entering an empty web field while the e-mail field is filled: "www."
// followed by the e-mail address's domain (nothing after "www." when the
// e-mail address is not valid).
std::optional<QString> webAddressFromEmail(const QString& internet, const QString& email);

// A field whose whole text is one character gets that character upper-cased.
std::optional<QString> upperSingleCharacter(const QString& text);

}  // namespace velmora::desk
