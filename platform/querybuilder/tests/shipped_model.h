#pragma once

#include "platform/querybuilder/structure.h"

// The selection model and operators shipped in runtime/System, with one
// data field added as the selection services add them: table "E12", its
// value field WERT, linked to ADRESSE with link kind 2.
namespace velmora::querybuilder::testing {

const Structure& shippedModel();
Structure shippedModelWithDataField();

}  // namespace velmora::querybuilder::testing
