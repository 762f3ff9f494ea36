#pragma once

#include <QString>
#include <QStringList>

namespace velmora::telephony {

// The SIP account the program's line uses. The password is handed in by
// the caller for this session only; keeping it safe is the settings' job.
struct SipAccount {
  QString user;                   // the line's number, e.g. "4930111222"
  QString domain;                 // the registrar's host, or the agent's own address
  QString password;               // empty: no authentication
  bool registerAtDomain = false;  // register at domain (else regint=0)
};

// How the user agent is run.
struct BaresipOptions {
  // The program started; empty: connect to an agent already running on
  // controlPort.
  QString program = QStringLiteral("baresip");
  QString listenAddress = QStringLiteral("127.0.0.1");
  quint16 sipPort = 5060;  // the agent also takes sipPort + 1
  quint16 controlPort = 4444;
  // The host (and port) a plain number is dialled at; empty: the account's
  // domain.
  QString dialDomain;
  // Where the agent's configuration is written; empty: a private temporary
  // folder removed with the line.
  QString configFolder;
  // The calling code of the workstation's country (translateNumber).
  QString localCountry = QStringLiteral("49");
  int maxCalls = 1;  // a second call finds the line busy
  int startTimeoutMs = 5000;
  int ringIntervalMs = 4000;  // an offered call counts a ring this often
};

// The agent's "config" file for these options.
QString baresipConfigText(const BaresipOptions& options);
// The agent's "accounts" file: the one account, without registrar unless
// asked, answering only when told to.
QString baresipAccountsText(const SipAccount& account, const BaresipOptions& options);
// The agent's argument vector (program not included).
QStringList baresipArguments(const QString& configFolder);
// The SIP URI a number is dialled at: a URI is kept, a number goes to
// dialDomain (or the account's domain).
QString dialTarget(const QString& number, const SipAccount& account, const BaresipOptions& options);

}  // namespace velmora::telephony
