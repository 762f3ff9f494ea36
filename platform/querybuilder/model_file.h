#pragma once

#include "platform/querybuilder/structure.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The two model files of the query builder, XML in UTF-8:
//
// The selection model (tables, fields, links):
//   <selection-model version="1">
//     <table name="ADRESSE" alias="ADRESSE" label="Adressen">
//       <field name="FIRMA" label="Firma" group="Adresse" type="string"/>
//       <field name="GESCHLECHT" label="Geschlecht" type="integer">
//         <value key="0" text="Frau"/> <value key="1" text="Herr"/>
//       </field>
//       <field name="BRANCHE" type="integer" values-sql="SELECT BRANCHE_ID, BRANCHE FROM BRANCHE"/>
//     </table>
//     <link from="ADRESSE.ADRESS_ID" to="AP.ADRESS_ID" kind="left"/>
//   </selection-model>
// The first table is the main table. Field types: string, memo, integer,
// float, currency, date, time, timestamp. Link kinds: inner, left, right.
//
// The operator definitions:
//   <operators version="1">
//     <operator name="Equal" caption="gleich" kind="equal"/>
//   </operators>
// with the kinds equal, not-equal, greater, greater-or-equal, less,
// less-or-equal, containing, contains, starts-with, like, is-null,
// is-not-null, between, in (structure.h).
//
// A file with an element, attribute or value the format does not know, a
// missing required attribute, or anything the structure refuses (structure.h)
// is damaged and read not at all: the structure is left unchanged.
namespace velmora::querybuilder {

struct ModelFileError {
  QString message;
};

// Adds the file's tables and links (or operators) to the structure; an
// error leaves it as it was.
std::optional<ModelFileError> readSelectionModel(const QByteArray& xml, Structure& structure);
std::optional<ModelFileError> readOperatorDefinitions(const QByteArray& xml, Structure& structure);

// Reads both files of a folder's model into an emptied structure; on an
// error (a missing file included) the structure is empty.
std::optional<ModelFileError> loadModelFiles(const QString& modelPath, const QString& operatorsPath,
                                             Structure& structure);

// The names in the files for the enumerations; empty for none.
QString fieldTypeName(FieldType type);
QString operatorKindName(OperatorKind kind);

}  // namespace velmora::querybuilder
