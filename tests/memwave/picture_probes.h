// Reading a drawn picture in the memory-waveform tests: which rows of a column or columns of
// a row hold a colour, and how many pixels of an area do.
#pragma once

#include <QImage>
#include <QRect>

#include <set>

// The rows of column x that hold `colour`, within `area` when one is given.
inline std::set<int> RowsIn(const QImage& picture, int x, QRgb colour, QRect area = {})
{
    std::set<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(x, y) == colour && (area.isNull() || area.contains(x, y)))
            rows.insert(y);
    return rows;
}

inline std::set<int> ColumnsIn(const QImage& picture, int y, QRgb colour)
{
    std::set<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) == colour)
            columns.insert(x);
    return columns;
}

inline int CountIn(const QImage& picture, QRgb colour, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}

inline int CountIn(const QImage& picture, QRgb colour)
{
    return CountIn(picture, colour, picture.rect());
}

// The whole numbers from .. to.
inline std::set<int> Span(int from, int to)
{
    std::set<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.insert(n);
    return numbers;
}
