#include "scripting/objects/t_forms.h"

#include "scripting/objects/desktop_script_context.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/script_host_access.h"

namespace velmora::scripting {

TForms::TForms(const DesktopScriptContext& context, QObject* parent) : QObject(parent), context_(context) {}

void TForms::loadDesignedForm(const char* member) {
  if (context_.scripts == nullptr)
    notAvailable(QStringLiteral("vmForms.") + QLatin1String(member), QStringLiteral("Die Skriptverwaltung"));
  context_.scripts->LoadDesignedForm();
}

void TForms::LoadForecastForm() { loadDesignedForm("LoadForecastForm"); }

void TForms::LoadPartnerForm() { loadDesignedForm("LoadPartnerForm"); }

QObject* TLists::AddNewColumn(QObject*, const QString&, const QString&, bool, int, int) {
  notAvailable(QStringLiteral("vmLists.AddNewColumn"), QStringLiteral("Das Adresslisten-Fenster"));
}

}  // namespace velmora::scripting
