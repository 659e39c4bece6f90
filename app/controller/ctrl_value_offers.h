// The values the value dialog offers for the channel, logic-analyser and time-base settings
// that are not words of the current language.
#pragma once

#include <QStringList>

// The probe texts "1X" to "1000X" (there is no 2X among them).
QStringList ProbeOffers();
// The line positions "0" to "15".
QStringList LinePositionOffers();
// The time/div steps of a time-base format reply: "Y-T" the 29 from 20 ns to 50 s with the
// faster ones of the bandwidth class before them, "X-Y" 200 ns to 20 ms, "SCANNING" 500 ms to
// 50 s; nothing for any other reply.
QStringList TimeDivOffers(const QString& formatReply, int bandwidthClass);
// The digital lines "D0" to "D15".
QStringList LaSourceOffers();
// The trigger level ladder: 301 steps of 0.04 from "6.00div" down to "-6.00div", the centre
// "0.00div" without a sign.
QStringList TrigLevelOffers();
// The sensitivity ladder: 91 steps of 0.01 from "1.00div" down to "0.10div".
QStringList TrigSensitivityOffers();
// The video line numbers "1" to "525" for "NTSC", to "625" for any other standard.
QStringList VideoLineOffers(const QString& standard);
// The averages "2" to "256".
QStringList AverageOffers();
