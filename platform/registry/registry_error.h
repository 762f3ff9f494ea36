#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::registry {

// Every failure of the registry store. The kind lets a caller tell the cases
// apart that the system treats differently (a value of the wrong kind ends a
// list load, a missing key is no error for most readers); the message is the
// German text shown or logged.
class RegistryError : public std::runtime_error {
 public:
  enum class Kind {
    InvalidDataType,  // a string read as integer or the other way round
    ValueNotFound,    // an integer read from a value that does not exist
    KeyNotFound,      // a key that must exist does not (any longer)
    NoKeyOpen,        // a value operation without an open key
    ReadOnly,         // a change through a key opened read-only
    InvalidName,      // a key name the store cannot hold
    InvalidData,      // stored data that make no sense (a list count out of range)
    Io,               // the hive file could not be read, locked or written
  };

  RegistryError(Kind kind, const QString& message);

  Kind kind() const { return kind_; }
  QString message() const { return message_; }

 private:
  Kind kind_;
  QString message_;
};

// The two read errors of TRegistry, with its texts.
RegistryError invalidDataTypeError(const QString& valueName);
RegistryError valueNotFoundError(const QString& valueName);

}  // namespace velmora::registry
