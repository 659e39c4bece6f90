// Conversions between the setting words the program stores and shows (the entries of
// SettingValueNames in the current language) and the instrument's command tokens and reply
// words. Every comparison is exact and case-sensitive on whole texts; a text that matches no
// row gets the map's fixed fallback.
#pragma once

#include <QString>

#include <optional>

// `text` without its leading and trailing blanks; other white space stays.
QString TrimBlanks(const QString& text);

// Display word -> command token.
QString RunStopToCmd(const QString& word);
QString OnOffToCmd(const QString& word);
QString SampleModeToCmd(const QString& word);
QString AcquireTypeToCmd(const QString& word);
QString DisplayTypeToCmd(const QString& word);
QString GridToCmd(const QString& word);
QString TriggerModeToCmd(const QString& word);
QString SweepToCmd(const QString& word);
QString CouplingToCmd(const QString& word);
QString EdgeSlopeToCmd(const QString& word);
QString PulseModeToCmd(const QString& word);
QString SlopeModeToCmd(const QString& word);
QString PolarityToCmd(const QString& word);
QString VideoSyncTextToCmd(const QString& word);
QString DurationCondToCmd(const QString& word);
// "D3" gives "DIGITAL3"; no value for the empty text (the caller's step is skipped).
std::optional<QString> SourceToCmd(const QString& source);
// Trims `format` in place, then maps "Y-T" and "X-Y"; every other text gives "SCANNING".
QString TimeBaseFormatToCmd(QString& format);
QString VideoStandardToCmd(const QString& standard);
QString VideoSyncToCmd(const QString& sync);

// Reply word -> display word.
QString RunStopReplyToText(const QString& reply);
QString OnOffReplyToText(const QString& reply);
QString SampleModeReplyToText(const QString& reply);
QString AcquireTypeReplyToText(const QString& reply);
QString DisplayTypeReplyToText(const QString& reply);
QString GridReplyToText(const QString& reply);
QString TriggerModeReplyToText(const QString& reply);
QString SweepReplyToText(const QString& reply);
QString CouplingReplyToText(const QString& reply);
QString EdgeSlopeReplyToText(const QString& reply);
QString PulseModeReplyToText(const QString& reply);
QString SlopeModeReplyToText(const QString& reply);
QString PolarityReplyToText(const QString& reply);
QString VideoSyncReplyToText(const QString& reply);
QString DurationCondReplyToText(const QString& reply);
QString SourceReplyToText(const QString& reply);
QString ScanReplyToText(const QString& reply);

// Instrument texts rewritten for display. The two threshold maps give no value where the
// text is too short to hold a voltage after its five-character prefix.
std::optional<QString> ThresholdReplyToText(const QString& reply);
std::optional<QString> UserThresholdText(const QString& reply);
QString ProbeValueToText(const QString& reply);

// The volts per division of a trigger source: asks the instrument for "CH1" and "CH2",
// fixed texts for "EXT" ("0.2"), "EXT5" ("1") and "ACLINE" ("0"), the empty text otherwise.
QString SourceScaleText(const QString& source);
// A level in divisions ("1.20div") times its source's volts per division, as a general
// number text; "0" for a source without a scale.
QString DivisionsToSourceVolts(const QString& level, const QString& source);
