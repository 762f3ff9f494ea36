// Opens a baresip line on the base port given and prints the agent's process
// id, then waits to be killed: the test of what becomes of the agent when
// the program that started it dies.
#include "platform/telephony/baresip_line.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: line_owner <base port>\n");
    return 2;
  }
  const auto base = static_cast<quint16>(std::atoi(argv[1]));
  velmora::telephony::SipAccount account;
  account.user = QStringLiteral("4930111222");
  account.domain = QStringLiteral("127.0.0.1:%1").arg(base);
  velmora::telephony::BaresipOptions options;
  options.sipPort = base;
  options.controlPort = base + 2;
  velmora::telephony::BaresipLine line(account, options);
  const auto opened = line.open(line.lineNames().value(0), velmora::telephony::MediaMode::InteractiveVoice,
                                velmora::telephony::CallPrivilege::Owner);
  if (!opened.ok()) {
    std::fprintf(stderr, "%s\n", qPrintable(opened.message));
    return 1;
  }
  std::printf("%lld\n", static_cast<long long>(line.agentProcessId()));
  std::fflush(stdout);
  return app.exec();
}
