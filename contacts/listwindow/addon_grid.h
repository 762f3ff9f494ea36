#pragma once

#include "contacts/listwindow/list_window_services.h"
#include "platform/grid/memtable/mem_table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora::grid {
class GridModel;
class GridTableView;
}  // namespace velmora::grid

// The add-ons of the address-list window: tabs beside "Adressen" that show
// other rows of the list's addresses, read through the selection service
// with the list's saved selection and other result columns.
namespace velmora::contacts {

// What every add-on knows: the list and the rows it read last.
class TvmAdressListAddon {
 public:
  explicit TvmAdressListAddon(const ListWindowServices& services) : services_(services) {}
  virtual ~TvmAdressListAddon() = default;

  int AktionId = 0;
  QString ListName;

  const grid::MemTable& DataSet() const { return rows_; }
  // Empties the rows read last.
  void Close() { rows_ = {}; }

 protected:
  // Reads the rows of the result columns for the list's addresses; false
  // with the message when the selection failed.
  bool selectRows(const QStringList& resultColumns, QString* error);

  const ListWindowServices& services_;
  grid::MemTable rows_;
};

// The tab "Kontakte": the contacts of the list's addresses.
class TvmContact : public TvmAdressListAddon {
 public:
  using TvmAdressListAddon::TvmAdressListAddon;
  static QStringList resultColumns();
  bool SelectContacts(QString* error) { return selectRows(resultColumns(), error); }
  // The captions of the tab's columns by table column.
  static QString captionOf(const QString& field);
};

// A column a script adds to an add-on tab.
struct AddOnColumn {
  QString name;  // the component name
  QString caption;
  QString fieldName;
  int index = -1;
  int width = 100;
  bool visible = true;
};

// A tab made at run time (the appointments tab, or one a script makes):
// its rows are read for the list's addresses from Table through the
// selection service with FieldList as result columns.
class TAddOnGrid : public TvmAdressListAddon {
 public:
  TAddOnGrid(const ListWindowServices& services, QString caption);
  ~TAddOnGrid() override;

  QString Caption;
  QString KeyField;
  QString Table;
  QStringList FieldList;
  int RowHeight = 0;

  // The tab's grid, made with the tab.
  QWidget* makeView(QWidget* parent);
  grid::GridTableView* view() const { return view_; }
  grid::GridModel* model() const { return model_; }

  // Reads the rows and shows them; false with the message when the
  // selection failed.
  bool Select(QString* error);

  // A column bound to the field, or null when the tab has no view yet or a
  // column of that component name exists.
  AddOnColumn* AddColumn(const QString& Caption, const QString& FieldName, int Index, int Width, bool Visible);
  const std::vector<std::unique_ptr<AddOnColumn>>& columns() const { return columns_; }

 private:
  void applyColumns();

  grid::GridTableView* view_ = nullptr;
  grid::GridModel* model_ = nullptr;
  std::shared_ptr<grid::MemTable> shown_;
  std::vector<std::unique_ptr<AddOnColumn>> columns_;
};

}  // namespace velmora::contacts
