// The logic families of the analyser's threshold and the level each stands for, as the
// value dialog shows them in its text box.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "TTL", "ECL", "CMOS", in the order the list offers them.
QStringList ThresholdFamilies();
// "1.4" for TTL, "-1.3" for ECL, "2.5" for CMOS (exact comparison); none for anything else.
std::optional<QString> ThresholdFamilyNumber(const QString& family);
// What the text box starts at when the user picks a user threshold.
inline const QString UserThresholdNumber = QStringLiteral("1.0");
