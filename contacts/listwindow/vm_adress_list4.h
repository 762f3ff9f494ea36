#pragma once

#include "contacts/listwindow/list_window_services.h"
#include "contacts/listwindow/qd_vmadrlst.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The controller of the address-list window: prepares the window for one
// list (lookup tables, stored layout, data-field columns, the appointments
// tab), starts the list's loader, runs the window modally and returns its
// modal result; loads a data-field column on demand when the user shows it.
namespace velmora::contacts {

class TvmAdressList4 : public QObject {
  Q_OBJECT

 public:
  explicit TvmAdressList4(const ListWindowServices& services, QObject* owner = nullptr);
  ~TvmAdressList4() override;

  ListWindowList InfAktion;
  bool LoadMerkmale = false;      // also the data fields without a group
  bool UseInternalDialog = true;  // the controller makes and releases the window
  bool BestFit = true;            // fit the columns after loading
  // An error for the user (show) or for the log only.
  std::function<void(const QString& text, bool show)> OnError;
  // Called once the window runs modally (the tests drive it from here).
  std::function<void(TQD_VMADRLST& window)> OnShown;

  // The window's modal result; 0 when the window could not be prepared.
  int Execute();

  // The data-field columns the grid shows or groups by.
  QList<ListColumnToLoad> GetColumnsToLoad() const;
  // Loads the data-field columns shown since the last call.
  void GridColumnPosChanged();
  // The loader has read the whole list.
  void DataLoaded();
  // Fills one data-field column of the shown table.
  bool LoadColumn(int EigenschaftId);

  TQD_VMADRLST* window() const { return window_.get(); }

 private:
  void error(const QString& text, bool show);
  void prepareWindow();
  bool prepareColumns();

  const ListWindowServices& services_;
  std::unique_ptr<TQD_VMADRLST> window_;
  std::unique_ptr<ListRowsLoader> loader_;
  QList<int> loadedColumns_;  // the EIGENSCHAFT_IDs loaded so far
  QList<int> startColumns_;   // the ones the loader was asked for
};

}  // namespace velmora::contacts
