#pragma once

#include "platform/querybuilder/model_file.h"
#include "platform/querybuilder/query_builder.h"
#include "testsupport/test_environment.h"

#include <stdexcept>

// The shipped selection model, and a saved selection "Bonn or Köln" (a main
// bracket that says "or", as users build it) to reset a builder to.
namespace velmora::contacts::testing {

inline const querybuilder::Structure& selectionModel() {
  static const querybuilder::Structure model = [] {
    querybuilder::Structure s;
    const QString system = velmora::testing::sourceDir() + QStringLiteral("/runtime/System/");
    if (const auto error = querybuilder::loadModelFiles(system + QStringLiteral("selection_model.xml"),
                                                        system + QStringLiteral("selection_operators.xml"), s))
      throw std::runtime_error(error->message.toStdString());
    return s;
  }();
  return model;
}

inline QStringList bonnOrKoeln() {
  querybuilder::QueryBuilder builder(selectionModel());
  builder.addResultField(QStringLiteral("{ADRESS_ID}"));
  builder.mainBracket().logic = querybuilder::Logic::Or;
  builder.addCondition(builder.mainBracket(), QStringLiteral("Ort"), QStringLiteral("Equal"), QStringLiteral("Bonn"));
  builder.addCondition(builder.mainBracket(), QStringLiteral("Ort"), QStringLiteral("Equal"), QStringLiteral("Köln"));
  return builder.saveState();
}

}  // namespace velmora::contacts::testing
