#include "core/strconv/email_phone.h"

#include "core/strconv/ascii.h"

namespace velmora::strconv {

namespace {

template <typename Text>
TEMailCheck checkEMail(const Text& s) {
  const qsizetype at = s.indexOf('@');
  if (at < 0) return stNoAT;
  return s.indexOf('.', at + 1) < 0 ? stNoDot : stOkay;
}

template <typename Text>
Text domain(const Text& email) {
  if (checkEMail(email) != stOkay) return Text();
  return email.mid(email.indexOf('@') + 1);
}

template <typename Text>
Text digitsOf(const Text& s) {
  Text digits;
  for (auto c : s) {
    if (detail::isDigit(c)) digits += c;
  }
  return digits;
}

template <typename Text>
Text phonePrefix(const Text& phone) {
  if (const qsizetype i = phone.indexOf('-'); i >= 0) return phone.left(i + 1);
  if (const qsizetype i = phone.indexOf(')'); i >= 0) {
    // "(089) 1234" gives "(089)", and "089) 1234" gets its missing "(".
    const Text code = phone.left(i + 1);
    return code.startsWith('(') ? code : Text("(") + code;
  }
  for (char separator : {'/', '\\', ' '}) {
    if (const qsizetype i = phone.indexOf(separator); i >= 0) return phone.left(i + 1);
  }
  return Text();
}

}  // namespace

TEMailCheck CheckEMail(const AnsiString& S) { return checkEMail(S); }
TEMailCheck CheckEMail(const QString& S) { return checkEMail(S); }

AnsiString GetDomain(const AnsiString& EMail) { return domain(EMail); }
QString GetDomain(const QString& EMail) { return domain(EMail); }

AnsiString GetAsNumber(const AnsiString& S) { return digitsOf(S); }
QString GetAsNumber(const QString& S) { return digitsOf(S); }

AnsiString GetPhonePrefix(const AnsiString& Phone) { return phonePrefix(Phone); }
QString GetPhonePrefix(const QString& Phone) { return phonePrefix(Phone); }

}  // namespace velmora::strconv
