// Drawing one frame of a record into a replay window's picture: the graticule stretched over
// the picture less a 25-pixel margin on every side, with the logo; the channel's ground
// arrow and scale texts; the trigger markers and time texts; and the trace of the frame's
// 600 points. Positions come from the picture's size, the markers from the texts shown.
#pragma once

#include "replay/replay_record.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

class WaveCanvas;

// The picture's background in colour display (black) or mono (white).
QRgb RecordBackground(bool colourMode);
// The trace, arrow and channel texts: the channel's colour, black for another name or mono.
QRgb RecordTraceColour(bool colourMode, const QString& channel);

// The border, centre lines, ticks and dotted divisions, and the logo.
void DrawRecordGrid(WaveCanvas& canvas, bool colourMode);
// The ground arrow in the left margin where the offset lies on the screen, and the
// channel, volts/div and offset texts below the graticule.
void DrawRecordVoltInfo(WaveCanvas& canvas, QRgb colour, const QString& channel, const QString& offsetText,
                        const QString& voltDivText);
// The centre and trigger markers at the top where the delay lies on the screen, and the
// time/div and delay texts below the graticule.
void DrawRecordTimeInfo(WaveCanvas& canvas, bool colourMode, const QString& timeDivText, const QString& delayText);
// The `points` points of frame `currentFrame` from its byte 213 on, as far as the picture's
// width takes them; nothing when the frame lies beyond `frames`.
void DrawRecordTrace(WaveCanvas& canvas, QRgb colour, const std::vector<std::int16_t>& frames, int currentFrame,
                     int points);

// The current frame of `record`, complete, in the colours of its mode.
void DrawRecordFrame(QImage& picture, const ReplayWindowState& record);
// The graticule and the logo alone, for a window without a replay.
void DrawEmptyRecordFrame(QImage& picture, bool colourMode);
