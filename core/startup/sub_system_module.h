#pragma once

#include <QObject>

#include <exception>

// The sub-system data module: created second at start, it decides whether
// the program may start at all (second instance, pending update, database
// server) and then builds the sub-system object with its options and the
// tenant list, counts the start for the update reminder and loads the
// assistant character. It lives until the program ends.
namespace velmora::core {

class SharedMessageBoxes;
class TAgentControl;
class TvelmMultiDatabase;
class TvelmSubSystem;
struct StartupModules;

class TSubSYSTEM : public QObject {
  Q_OBJECT

 public:
  // Runs DataModuleCreate. The modules must outlive the data module.
  explicit TSubSYSTEM(const StartupModules& modules, QObject* owner = nullptr);
  // Runs DataModuleDestroy.
  ~TSubSYSTEM() override;

  // The checks and set-up of the start, in their order; sets the
  // application tag. Never raises: a failure is one "STARTFEHLER: " line in
  // the debug log and the start goes on with the tag as it is.
  void DataModuleCreate();
  // Frees the tenant list.
  void DataModuleDestroy();

  // With the option MerlinLoad on: shows the assistant character, or
  // creates it; with it off: frees it. The options dialog calls it after
  // saving.
  void LoadAgent();

  bool DatabaseServerRunning() const;

  // Null until DataModuleCreate has built them (and when the start was
  // abandoned before).
  TvelmSubSystem* SubSystem() const { return subSystem_; }
  TvelmMultiDatabase* MultiDatabase() const { return multiDatabase_; }
  TAgentControl* AgentControl() const { return agent_; }

  SharedMessageBoxes* MessageBoxes() const { return messageBoxes_; }

 private:
  void runPendingUpdate();
  void createSubSystem();
  void runUpdateReminder();

  const StartupModules& modules_;
  SharedMessageBoxes* messageBoxes_ = nullptr;
  TvelmSubSystem* subSystem_ = nullptr;
  TvelmMultiDatabase* multiDatabase_ = nullptr;
  TAgentControl* agent_ = nullptr;
};

// The program's sub-system data module; null while there is none.
TSubSYSTEM* SubSYSTEM();

// The handler of exceptions no event handler caught: a "DEBUG: " line with
// the message, nothing for the user.
void LogApplicationException(const std::exception& e);

}  // namespace velmora::core
