#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads one member of a ZIP file (stored or deflated), enough to look into
// the XLSX files the export writes.
namespace velmora::grid::testing {

std::optional<QByteArray> readZipMember(const QString& zipPath, const QString& member);

}  // namespace velmora::grid::testing
