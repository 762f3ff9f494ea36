#include "database/strings/inf_common.h"

namespace velmora::database {

bool IsNilColumn(const QString& name) { return name.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0; }

int IndexOfInfCommonId(int Id, const InfList& Strings) {
  for (std::size_t i = 0; i < Strings.size(); ++i)
    if (Strings[i].info.Id == Id) return static_cast<int>(i);
  return -1;
}

int IndexOfTextNoCase(const QString& Text, const QStringList& List) {
  for (int i = List.size() - 1; i >= 0; --i)
    if (List[i].compare(Text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int IndexOfTextNoCase(const QString& Text, const InfList& List) {
  for (int i = static_cast<int>(List.size()) - 1; i >= 0; --i)
    if (List[static_cast<std::size_t>(i)].text.compare(Text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace velmora::database
