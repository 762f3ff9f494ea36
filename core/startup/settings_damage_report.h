#pragma once

// While an object of this class lives, what the settings store reports behind
// its callers' backs (a damaged settings file it moved aside) reaches the
// program log as a user warning ("WARN:USERHANDLING:TEXT=" + the report) and
// the user in one warning box per report. The store reports each damaged
// file once. A report made on another thread is shown on the main thread.
namespace velmora::core {

class SettingsDamageReport {
 public:
  SettingsDamageReport();
  ~SettingsDamageReport();

  SettingsDamageReport(const SettingsDamageReport&) = delete;
  SettingsDamageReport& operator=(const SettingsDamageReport&) = delete;
};

}  // namespace velmora::core
