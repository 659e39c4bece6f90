// Record files for the tests and the benchmark, made with zlib's compress from a header and a
// body of frames.
#pragma once

#include "replay/record_file.h"

#include <QByteArray>

#include <functional>

// A valid header: CH1 shown at 200 mV/div, offset -50 rows, 500 us/div, no delay, frames 1 to
// `frames`.
RecordFileHeader SampleHeader(int frames);
// The 56 header bytes.
QByteArray HeaderBytes(const RecordFileHeader& header);
// `frames` frames of 1024 rows; row i of frame k (from 1) is `row(k, i)` (a byte with the
// sample offset 25 included).
QByteArray FramesBody(int frames, const std::function<int(int frame, int index)>& row);
// The header followed by the body compressed as one zlib stream.
QByteArray RecordFileBytes(const RecordFileHeader& header, const QByteArray& body);
