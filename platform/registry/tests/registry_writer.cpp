// Test helper: writes <count> values named <prefix>0 ... into the key
// HKCU\Software\korrand\Concurrency, one write at a time, strings and dwords
// by turns. The hive folder comes from VELMORA_REGISTRY_DIR.
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  using velmora::registry::Registry;
  if (argc != 3) {
    std::fprintf(stderr, "usage: registry_writer <prefix> <count>\n");
    return 2;
  }
  const QString prefix = QString::fromLocal8Bit(argv[1]);
  const int count = QString::fromLocal8Bit(argv[2]).toInt();
  try {
    Registry reg;
    if (!reg.OpenKey(QStringLiteral("Software\\korrand\\Concurrency"), true)) return 3;
    for (int i = 0; i < count; ++i) {
      const QString name = prefix + QString::number(i);
      if (i % 2 == 0) {
        reg.WriteString(name, QString::number(i));
      } else {
        reg.WriteInteger(name, i);
      }
    }
  } catch (const velmora::registry::RegistryError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
