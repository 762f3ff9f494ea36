// Two real processes writing the same hive at the same time.
#include "platform/registry/diagnostics.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/fresh_hive.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>

namespace velmora::registry {
namespace {

using ConcurrencyTest = FreshHive;

const QString kKey = QStringLiteral("\\Software\\korrand\\Concurrency");

TEST_F(ConcurrencyTest, TwoProcessesWritingDifferentValuesLoseNothing) {
  constexpr int kCount = 150;
  QStringList reports;
  setDiagnosticSink([&](const QString& message) { reports.append(message); });

  std::unique_ptr<QProcess> writers[2];
  const QString prefixes[2] = {QStringLiteral("brevant"), QStringLiteral("ztengine")};
  for (int i = 0; i < 2; ++i) {
    writers[i] = std::make_unique<QProcess>();
    writers[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writers[i]->start(QStringLiteral(REGISTRY_WRITER), {prefixes[i], QString::number(kCount)});
  }
  // Meanwhile this process reads: it must never meet a half-written file.
  Registry reader;
  int reads = 0;
  while (writers[0]->state() != QProcess::NotRunning || writers[1]->state() != QProcess::NotRunning) {
    if (reader.OpenKeyReadOnly(kKey)) {
      reader.GetValueNames();
      ++reads;
    }
    writers[0]->waitForFinished(1);
    writers[1]->waitForFinished(1);
  }
  setDiagnosticSink({});

  for (const auto& writer : writers) {
    ASSERT_EQ(writer->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(writer->exitCode(), 0);
  }
  EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
  EXPECT_GT(reads, 0);

  ASSERT_TRUE(reader.OpenKeyReadOnly(kKey));
  EXPECT_EQ(reader.GetValueNames().size(), 2 * kCount);
  for (const QString& prefix : prefixes) {
    for (int i = 0; i < kCount; ++i) {
      const QString name = prefix + QString::number(i);
      if (i % 2 == 0) {
        EXPECT_EQ(reader.ReadString(name), QString::number(i)) << name.toStdString();
      } else {
        EXPECT_EQ(reader.ReadInteger(name), i) << name.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace velmora::registry
