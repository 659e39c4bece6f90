// The record-replay window's message line: the stored status translated pair by pair and
// drawn in white bold, with the green frame counter unless it is the prompt in force.
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include "replay/replay_message_line.h"
#include "replay/replay_window_texts.h"

namespace {

// Draws the message line into an off-screen image and judges it by counting white and green pixels
// on either side of the counter's place, so the tests check where text falls and not the shape of
// its letters. Translation is checked apart from drawing, as a table of messages and languages.
// Each drawing starts from a new image, so no pixels carry over from one case to the next.
constexpr int LineWidth = 525;
constexpr int LineHeight = 33;

struct Inks {
    int white = 0;
    int green = 0;
    int whiteRight = 0;
    int greenLeft = 0;
    int greenRight = 0;
};

// Where the white and the green pixels lie: the message left of the counter's place, the
// counter from it to the right edge.
Inks CountInks(const QImage& line)
{
    Inks inks;
    // At the test width of 525 the counter's place starts at x = 455.
    const int counterLeft = line.width() - 70;
    for (int y = 0; y < line.height(); ++y) {
        for (int x = 0; x < line.width(); ++x) {
            const QRgb pixel = line.pixel(x, y);
            // The match is exact, so pixels blended at the edges of letters count as neither
            // colour. The tests therefore ask for more than a small number of pixels and not for
            // an exact count.
            if (pixel == qRgb(255, 255, 255)) {
                ++inks.white;
                inks.whiteRight += x >= counterLeft ? 1 : 0;
            } else if (pixel == qRgb(0, 255, 0)) {
                ++inks.green;
                (x >= counterLeft ? inks.greenRight : inks.greenLeft) += 1;
            }
        }
    }
    return inks;
}

QImage Line()
{
    // QImage leaves the pixels of a new image uninitialised, so the background checks hold only if
    // the drawing fills the line itself.
    return QImage(LineWidth, LineHeight, QImage::Format_RGB32);
}

TEST(ReplayMessageLine, StatusMessagesTranslateInPairsAndOthersStayAsTheyAre)
{
    // A message already in the target language, one in other letter case, one outside the pairs
    // and one in language 2 come back unchanged.
    const struct {
        const char16_t* message;
        int language;
        const char16_t* shown;
    } cases[] = {
        {u"Pause", 0, u"暂停"},
        {u"暂停", 1, u"Pause"},
        {u"Replaying", 0, u"正在回放"},
        {u"停止", 1, u"Stop"},
        {u"Please open the waveform record file.", 0, u"请打开波形录制文件。"},
        {u"请打开波形录制文件。", 1, u"Please open the waveform record file."},
        {u"暂停", 0, u"暂停"},
        {u"pause", 0, u"pause"},
        {u"Frame lost", 0, u"Frame lost"},
        {u"Pause", 2, u"Pause"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        EXPECT_EQ(TranslateReplayMessage(QString::fromUtf16(c.message), c.language), QString::fromUtf16(c.shown));
    }
}

TEST(ReplayMessageLine, TheMessageIsWhiteAtTheLeftAndTheCounterGreenNearTheRightEdge)
{
    QImage line = Line();
    const QString message = TranslateReplayMessage(QStringLiteral("Pause"), 0);
    ASSERT_EQ(message, QStringLiteral("暂停"));
    DrawReplayMessageLine(line, message, 12, 40, 0);
    const Inks inks = CountInks(line);
    EXPECT_GT(inks.white, 20);
    EXPECT_EQ(inks.whiteRight, 0);
    EXPECT_EQ(inks.greenLeft, 0);
    EXPECT_GT(inks.greenRight, 20);
    // Nothing above the line's top margin, nothing left of the message's start.
    const QColor background = QGuiApplication::palette().color(QPalette::WindowText);
    // The failing column is added to the message, since a bare colour mismatch would not tell
    // where the stray pixel lies.
    for (int x = 0; x < LineWidth; ++x)
        EXPECT_EQ(line.pixelColor(x, 2), background) << x;
    for (int y = 0; y < LineHeight; ++y)
        EXPECT_EQ(line.pixelColor(29, y), background) << y;
}

TEST(ReplayMessageLine, ThePromptInForceHasNoCounterAnyOtherMessageHasOne)
{
    // The prompt is matched in the language passed in: the English prompt drawn with language 0
    // counts as any other message and gets the counter.
    const struct {
        const char16_t* message;
        int language;
        bool counter;
    } cases[] = {
        {u"请打开波形录制文件。", 0, false},
        {u"Please open the waveform record file.", 1, false},
        {u"Please open the waveform record file.", 0, true},
        {u"Frame lost", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        QImage line = Line();
        DrawReplayMessageLine(line, QString::fromUtf16(c.message), 3, 9, c.language);
        EXPECT_EQ(CountInks(line).greenRight > 0, c.counter);
    }
}

} // namespace
