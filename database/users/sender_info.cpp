#include "database/users/sender_info.h"

#include "database/users/user_registry.h"
#include "platform/registry/registry.h"
#include "platform/ui/translate.h"

namespace velmora::database {

UserInfo readSenderInfo() {
  UserInfo info;
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  const bool open = reg.OpenKeyReadOnly(kUserRegistryKey);
  const auto read = [&](const char* name) {
    const QString value = QString::fromLatin1(name);
    return open && reg.ValueExists(value) ? reg.ReadString(value) : QString();
  };
  info.Company = read("Company");
  info.Street = read("Street");
  info.ZIP = read("ZIP");
  info.Place = read("Place");
  info.Country = read("Country");
  info.Mail = read("Mail");
  info.Firstname = read("Firstname");
  info.Surname = read("Surname");
  info.Salutation = read("Salutation") == QLatin1String("2") ? ui::translate("Frau") : ui::translate("Herr");
  info.Title = read("Title");
  return info;
}

}  // namespace velmora::database
