#pragma once

#include "core/options/velm_options.h"

#include <QString>

#include <variant>
#include <vector>

// Where every field of TvelmOptions lives in the registry and how it is
// stored. The default of a field is its value in a new TvelmOptions.
namespace velmora::core {

enum class OptionKind { Boolean, Integer, String, ProtectedString, StringList };

using OptionField =
    std::variant<bool TvelmOptions::*, int TvelmOptions::*, QString TvelmOptions::*, QStringList TvelmOptions::*>;

struct OptionDescriptor {
  QString key;        // absolute below HKEY_CURRENT_USER (option_keys.h)
  QString valueName;  // the name loading reads
  QString saveName;   // the name saving writes (differs for "xtrasearch", "prnabs")
  OptionKind kind;
  OptionField field;
};

// The options proper: key Env first, then the options of the other keys, in
// the order SaveOptions writes them.
const std::vector<OptionDescriptor>& optionTable();

// SubSystem StdLangDriver and StdLangCollate.
const std::vector<OptionDescriptor>& languageTable();

// QRTO Cache, autoclearing, wordversion, format, autoconfig.
const std::vector<OptionDescriptor>& mailMergeTable();

// SubSystem DBAPassword (protected).
const OptionDescriptor& dbaPasswordOption();

// Reads the fields of the table into options (setting_values.h rules).
void loadOptionFields(const std::vector<OptionDescriptor>& table, TvelmOptions& options);

// Writes the fields of the table in table order; raises RegistryError.
void saveOptionFields(const std::vector<OptionDescriptor>& table, const TvelmOptions& options);

}  // namespace velmora::core
