#pragma once

#include <QString>

#include "core/servicebase/std_sys_service.h"

namespace velmora::core {

// The script manager service "SCRIPTER" as far as the services behind it
// need it: it owns the program's System folder, on which the configuration
// file service builds its file names. The script host extends it.
class TvelmScripts : public StdSysService {
 public:
  // SystemFolder is the program folder + "System/" from here on.
  TvelmScripts();

  QString SystemFolder;

  bool GetIsEnabled() const override { return true; }
};

}  // namespace velmora::core
