/*
 * Loads the shipped model and operator files on first use and hands out either that shared
 * constant structure or a copy extended by the data field E12.
 */
#include "shipped_model.h"

#include "platform/querybuilder/model_file.h"
#include "testsupport/test_environment.h"

#include <stdexcept>

namespace velmora::querybuilder::testing {

const Structure& shippedModel() {
  static const Structure model = [] {
    Structure s;
    const QString system = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/");
    if (const auto error = loadModelFiles(system + QStringLiteral("selection_model.xml"),
                                          system + QStringLiteral("selection_operators.xml"), s)) {
      // An exception leaves the static unset, so a later caller tries again instead of getting an
      // empty model.
      throw std::runtime_error(error->message.toStdString());
    }
    return s;
  }();
  return model;
}

Structure shippedModelWithDataField() {
  // The copy keeps E12 out of the shared structure.
  Structure s = shippedModel();
  Table e12{QStringLiteral("E12"), QStringLiteral("E12"), QStringLiteral("Messe"), {}};
  e12.fields.push_back({QStringLiteral("WERT"),
                        QStringLiteral("(Marketing) Messe"),
                        QStringLiteral("Datenfelder"),
                        FieldType::String,
                        {}});
  // The table comes before its link, which is refused while an alias is unknown.
  s.addTable(std::move(e12));
  s.addLink({QStringLiteral("ADRESSE"), QStringLiteral("ADRESS_ID"), QStringLiteral("E12"), QStringLiteral("ADRESS_ID"),
             LinkKind::LeftOuter});
  return s;
}

}  // namespace velmora::querybuilder::testing
