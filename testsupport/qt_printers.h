#pragma once

#include <QRect>
#include <QString>

#include <ostream>

// Lets GoogleTest print texts (and lists of texts) and geometry readably in
// failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}
