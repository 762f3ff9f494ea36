#include "desk/addresscard/contact_person_columns.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/grid/grid_header_menu.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

#include <utility>

namespace velmora::desk {

namespace {

constexpr std::pair<const char*, const char*> kColumns[] = {
    {"TITEL", "Titel"},           {"APAPInfoName", "Vor- und Nachname"},
    {"TxtAnrede", "Anrede"},      {"VORNAME", "Vorname"},
    {"NACHNAME", "Nachname"},     {"DURCHWAHL", "Telefon"},
    {"APABTEILUNG", "Abteilung"}, {"POSI", "Position"},
    {"APEMAIL", "eMail"},         {"PRIOR", "Priorität"},
    {"VERTRETER", "Vertretung"},
};

int titledIndex(const QString& fieldName) {
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    if (fieldName.compare(QLatin1String(kColumns[i].first), Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// The dataset model's headers are field names; this one shows the titles.
class TitledColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QVariant name = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return name;
    const int index = titledIndex(name.toString());
    return index < 0 ? name : QVariant(QString::fromUtf8(kColumns[index].second));
  }
};

void arrange(QTableView& view, QAbstractItemModel& source) {
  QHeaderView& header = *view.horizontalHeader();
  int next = 0;
  for (const auto& [field, title] : kColumns) {
    (void)title;
    for (int column = 0; column < source.columnCount(); ++column) {
      if (source.headerData(column, Qt::Horizontal).toString().compare(QLatin1String(field), Qt::CaseInsensitive))
        continue;
      header.moveSection(header.visualIndex(column), next++);
    }
  }
  for (int column = 0; column < source.columnCount(); ++column)
    view.setColumnHidden(column, titledIndex(source.headerData(column, Qt::Horizontal).toString()) < 0);
  // Every column as wide as its title and its values: none is cut.
  view.resizeColumnsToContents();
}

}  // namespace

void showContactPersonColumns(QTableView& view, dataset::DatasetModel& model) {
  auto* titled = new TitledColumns(&view);
  titled->setSourceModel(&model);
  view.setModel(titled);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.verticalHeader()->hide();
  grid::installGridHeaderMenu(view);
  arrange(view, model);
  // The columns come with each reopen of SQL_AP.
  QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [&view, &model] { arrange(view, model); });
}

}  // namespace velmora::desk
