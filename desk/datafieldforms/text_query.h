#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The input box of the data-field forms: caption, prompt and a preset text
// in, the answer out (nothing when cancelled). The forms keep one as a
// member so that tests can answer it.
namespace velmora::desk {

using TextQuery =
    std::function<std::optional<QString>(const QString& caption, const QString& prompt, const QString& preset)>;

TextQuery inputBoxOn(QWidget* parent);

// The hint bubble of an input check beside a control.
using CheckBubble = std::function<void(QWidget* at, const QString& title, const QString& text)>;
CheckBubble bubbleAtControl();

}  // namespace velmora::desk
