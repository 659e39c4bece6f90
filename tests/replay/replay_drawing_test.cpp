// The frame picture: the empty graticule of a new window in colour and mono, and, on pictures
// of their own size, the centre lines, the text line, the trace's points, the trigger and
// ground markers and the colours of the channel.
#include "replay_fixture.h"

#include "common/frame_hooks.h"
#include "common/trace_colours.h"
#include "replay/replay_drawing.h"

#include <QTest>

namespace {

const QRgb Grey = qRgb(192, 192, 192);
const QRgb Orange = qRgb(255, 128, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

int Count(const QImage& picture, QRect area, QRgb colour)
{
    area &= picture.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// A record of one frame whose 600 points stand on `row`, with CH1's texts.
ReplayWindowState FlatRecord(int row, const QString& channel = QStringLiteral("CH1"))
{
    ReplayWindowState record;
    record.ColorMode = true;
    record.FileLoaded = record.Started = true;
    record.Frames.assign(RecordFrameBytes + 1, static_cast<std::int16_t>(row));
    record.Channel = channel;
    record.VoltDivText = QStringLiteral("200mV");
    record.OffsetText = QStringLiteral("0.00uV");
    record.TimeDivText = QStringLiteral("500.0us");
    record.DelayText = QStringLiteral("0.0000s");
    record.FirstFrame = record.LastFrame = record.CurrentFrame = 1;
    return record;
}

QImage Drawn(const ReplayWindowState& record, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    DrawRecordFrame(picture, record);
    return picture;
}

} // namespace

class ReplayPicture : public ReplayWindowTest {};

TEST_F(ReplayPicture, ANewWindowShowsTheEmptyGraticuleInColourThenInMono)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    const QImage& picture = w->RecordWavePic->Picture;
    ASSERT_EQ(picture.size(), QSize(506, 339));
    const int W = picture.width() - 50;
    const int H = picture.height() - 50;
    // Black, the grey border on all four sides, the orange logo, nothing in the text line.
    EXPECT_EQ(picture.pixel(3, 3), Black);
    EXPECT_EQ(picture.pixel(100, 26), Grey);
    EXPECT_EQ(picture.pixel(26, 100), Grey);
    EXPECT_EQ(picture.pixel(100, H + 24), Grey);
    EXPECT_EQ(picture.pixel(W + 24, 100), Grey);
    EXPECT_EQ(picture.pixel(W + 25, 100), Black);
    EXPECT_GT(Count(picture, QRect(25, 10, 60, 14), Orange), 20);
    EXPECT_EQ(Count(picture, QRect(0, H + 27, picture.width(), 23), Black), picture.width() * 23);
    SheetModified = false;

    // The colour button in colour mode changes nothing.
    const QImage before = picture;
    QTest::mouseClick(w->FlatBttn4, Qt::LeftButton);
    EXPECT_EQ(w->RecordWavePic->Picture, before);
    EXPECT_FALSE(SheetModified);

    QTest::mouseClick(w->FlatBttn5, Qt::LeftButton);
    const QImage& mono = w->RecordWavePic->Picture;
    EXPECT_FALSE(RecordOf(w).ColorMode);
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(mono.pixel(3, 3), White);
    EXPECT_EQ(mono.pixel(100, 26), Black);
    EXPECT_GT(Count(mono, QRect(25, 10, 60, 14), Black), 20);
    EXPECT_EQ(Count(mono, mono.rect(), Grey) + Count(mono, mono.rect(), Orange), 0);
}

TEST(ReplayFrame, StretchesTheGraticuleOverThePrintSizeAndDrawsEveryPoint)
{
    // Row 100 everywhere, the last of the 600 points on row 0.
    ReplayWindowState record = FlatRecord(100);
    record.Frames[RecordFirstPoint + RecordScreenPoints - 1] = 0;
    const QImage picture = Drawn(record, 700, 500);
    // Centre lines at 350 and 250; row 100 on the horizontal one.
    EXPECT_EQ(Count(picture, QRect(350, 60, 1, 150), Grey), 150);
    EXPECT_EQ(Count(picture, QRect(35, 250, 300, 1), Grey) + Count(picture, QRect(35, 250, 300, 1), Ch1Colour), 300);
    EXPECT_GT(Count(picture, QRect(35, 250, 300, 1), Ch1Colour), 250);
    // The texts begin on row 481 and nothing of them stands above it.
    int top = -1;
    for (int y = 476; y < 500 && top < 0; ++y)
        if (Count(picture, QRect(25, y, 650, 1), Ch1Colour) + Count(picture, QRect(25, y, 650, 1), White) > 0)
            top = y;
    EXPECT_GE(top, 481);
    EXPECT_LT(top, 481 + 4);
    // The climb toward the 600th point is drawn at 650 pixels wide...
    EXPECT_GT(Count(picture, QRect(600, 26, 76, 200), Ch1Colour), 0);
    // ...and left out at 400 wide, where 599 points fit.
    const QImage narrow = Drawn(record, 450, 500);
    EXPECT_EQ(Count(narrow, QRect(25, 26, 401, 200), Ch1Colour), 0);
    EXPECT_GT(Count(narrow, QRect(25, 250, 400, 1), Ch1Colour), 350);
}

TEST(ReplayFrame, PlacesTheMarkersFromTheTextsShown)
{
    const struct {
        const char* name;
        const char* delay;
        const char* offset;
        const char* voltDiv;
        bool trigger;
        bool ground;
    } cases[] = {
        {"centred", "0.0000s", "0.00uV", "200mV", true, true},
        {"six divisions late", "3.0000ms", "0.00uV", "200mV", false, true},
        {"six divisions early", "-3.0000ms", "0.00uV", "200mV", false, true},
        {"four divisions up", "0.0000s", "800mV", "200mV", true, false},
        {"four divisions down", "0.0000s", "-800mV", "200mV", true, false},
        {"a scale that reads as 0", "0.0000s", "0.00uV", "0.00uV", true, false},
    };
    for (const auto& c : cases) {
        ReplayWindowState record = FlatRecord(199);
        record.DelayText = QLatin1String(c.delay);
        record.OffsetText = QLatin1String(c.offset);
        record.VoltDivText = QLatin1String(c.voltDiv);
        const QImage picture = Drawn(record, 700, 500);
        const int W = 650;
        const int H = 450;
        // The trigger's tip and the centre triangle at the top.
        EXPECT_EQ(picture.pixel(W / 2 + 25, 44) == Orange, c.trigger) << c.name;
        EXPECT_EQ(Count(picture, QRect(W / 2 + 21, 26, 9, 5), Orange) > 0, c.trigger) << c.name;
        // The ground arrow's tip in the left margin.
        EXPECT_EQ(picture.pixel(23, H / 2 + 25) == Ch1Colour, c.ground) << c.name;
        EXPECT_EQ(Count(picture, QRect(6, 26, 18, H), Ch1Colour) > 0, c.ground) << c.name;
        // The texts stand in any case.
        EXPECT_GT(Count(picture, QRect(25, H + 28, 50, 20), Ch1Colour), 10) << c.name;
        EXPECT_GT(Count(picture, QRect(W / 2 + 25, H + 28, 100, 20), White), 10) << c.name;
    }
}

TEST(ReplayFrame, DrawsTheChannelInItsColourOrBlackAndNoTraceBeyondTheData)
{
    const ReplayWindowState ch2 = FlatRecord(100, QStringLiteral("CH2"));
    const QImage colour = Drawn(ch2, 700, 500);
    EXPECT_GT(Count(colour, QRect(35, 250, 600, 1), Ch2Colour), 500);
    EXPECT_GT(Count(colour, QRect(6, 26, 18, 450), Ch2Colour), 20);
    EXPECT_GT(Count(colour, QRect(25, 478, 50, 20), Ch2Colour), 10);
    EXPECT_EQ(Count(colour, colour.rect(), Ch1Colour), 0);

    ReplayWindowState mono = ch2;
    mono.ColorMode = false;
    const QImage black = Drawn(mono, 700, 500);
    EXPECT_EQ(Count(black, QRect(35, 250, 600, 1), Black), 600);
    EXPECT_EQ(Count(black, black.rect(), Ch2Colour), 0);

    // The header promised a second frame the body did not hold.
    ReplayWindowState beyond = FlatRecord(50);
    beyond.LastFrame = beyond.CurrentFrame = 2;
    const QImage empty = Drawn(beyond, 700, 500);
    EXPECT_EQ(Count(empty, QRect(30, 30, 640, 440), Ch1Colour), 0);
    EXPECT_GT(Count(empty, QRect(6, 30, 18, 440), Ch1Colour), 20);
    EXPECT_GT(Count(empty, QRect(25, 478, 50, 20), Ch1Colour), 10);
}
