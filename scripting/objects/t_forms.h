#pragma once

#include <QObject>

// vmForms: loads the designed dialog of the current script object. The
// program has no order-entry or contact-person form that registers itself
// for the refresh after loading, so only the load happens.
namespace velmora::scripting {

struct DesktopScriptContext;

class TForms : public QObject {
  Q_OBJECT

 public:
  explicit TForms(const DesktopScriptContext& context, QObject* parent = nullptr);

  Q_INVOKABLE void LoadForecastForm();
  Q_INVOKABLE void LoadPartnerForm();
  Q_INVOKABLE void LoadSelectForm() {}

 private:
  void loadDesignedForm(const char* member);
  const DesktopScriptContext& context_;
};

// vmLists: columns of the address-list window's grids.
class TLists : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Raises: the address-list window is not part of the program yet.
  Q_INVOKABLE QObject* AddNewColumn(QObject* View, const QString& Caption, const QString& FieldName, bool Visible,
                                    int Width, int Index);
};

}  // namespace velmora::scripting
