#include "zoom_typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/frame_hooks.h"
#include "modal_answerer.h"
#include "waveform/wave_screen.h"
#include "waveform/zoom_box.h"

namespace {

// The box's window active and the keyboard in the box, as after a click into it. (A message
// box leaves no window active on the offscreen platform, where a desktop gives the focus back.)
void FocusIn(QComboBox* box)
{
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus(Qt::MouseFocusReason);
}

// Whether the entry shows its whole text, the caret where it is: nothing scrolled out at the
// left (the text's start lies where it lies with the caret at the start, which never scrolls)
// and the text's end, where a caret would stand after it, inside the entry. The entry scrolls
// its text as it paints, so each look follows a paint.
testing::AssertionResult ShowsWholeText(QLineEdit* entry)
{
    const auto caretX = [entry] { return entry->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
    const int caret = entry->cursorPosition();
    entry->repaint();
    entry->setCursorPosition(0);
    const int startShown = caretX();
    entry->repaint();
    const int start = caretX();
    entry->setCursorPosition(static_cast<int>(entry->text().size()));
    const int end = caretX();
    entry->setCursorPosition(caret);
    entry->repaint();
    if (startShown != start)
        return testing::AssertionFailure() << "\"" << entry->text().toStdString() << "\" is scrolled by "
                                           << start - startShown << " pixels";
    if (end >= entry->width())
        return testing::AssertionFailure() << "\"" << entry->text().toStdString() << "\" ends at " << end
                                           << ", past the entry's width " << entry->width();
    return testing::AssertionSuccess();
}

} // namespace

void ExpectEveryZoomShownWhole(QComboBox* box, const char* screenshot)
{
    const auto expectWhole = [box](const QString& shown) {
        SCOPED_TRACE(shown.toStdString());
        ASSERT_EQ(box->currentText(), shown);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(ShowsWholeText(box->lineEdit())) << "with the focus";
        CommitZoom(box, ZoomCommit::Leave);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_TRUE(ShowsWholeText(box->lineEdit())) << "without the focus";
        FocusIn(box);
    };
    FocusIn(box);
    for (int item = 0; item < box->count(); ++item) {
        box->setCurrentIndex(item);
        emit box->activated(item);
        expectWhole(box->itemText(item));
    }
    TypeZoomKeys(box, QStringLiteral("100000%"));
    CommitZoom(box, ZoomCommit::Enter);
    expectWhole(QStringLiteral("1000%"));
    if (const char* folder = std::getenv("VARNELIGHT_SCREENSHOT_FOLDER")) {
        box->window()->grab().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(folder), QLatin1String(screenshot)));
    }
}

void TypeZoomKeys(QComboBox* box, const QString& text)
{
    FocusIn(box);
    box->lineEdit()->selectAll();
    // The keys go where the keyboard's go: to the box, which hands them to its entry.
    QTest::keyClicks(box, text);
}

void CommitZoom(QComboBox* box, ZoomCommit commit)
{
    FocusIn(box);
    QTest::keyClick(box, commit == ZoomCommit::Enter ? Qt::Key_Return : Qt::Key_Tab);
}

void ExpectTypedZoomsTakenOnCommit(QComboBox* box, double& zoomFactor, const std::function<QSize()>& pictureSize,
                                   ModalAnswerer& answerer)
{
    constexpr double start = 2.0;
    const struct {
        const char* typed;
        ZoomCommit commit;
        double zoom;
        const char* shown;
        bool warned;
    } cases[] = {
        {"150%", ZoomCommit::Enter, 1.5, "150%", false},   {"150", ZoomCommit::Enter, start, "200%", true},
        {"0%", ZoomCommit::Enter, 0.01, "1%", false},      {"-20%", ZoomCommit::Enter, 0.01, "1%", false},
        {"12.34%", ZoomCommit::Enter, 0.1234, "12%", false}, {"100000%", ZoomCommit::Enter, 10, "1000%", false},
        {"3", ZoomCommit::Leave, start, "200%", true},     {"75%", ZoomCommit::Leave, 0.75, "75%", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        zoomFactor = start;
        ShowZoomText(box, start);
        answerer.Clear();
        SheetModified = false;
        TypeZoomKeys(box, QLatin1String(c.typed));
        EXPECT_DOUBLE_EQ(zoomFactor, start);
        EXPECT_TRUE(answerer.Messages().empty());

        CommitZoom(box, c.commit);
        // Leaving the box after Enter (and after its warning) takes nothing more.
        if (c.commit == ZoomCommit::Enter)
            CommitZoom(box, ZoomCommit::Leave);
        EXPECT_DOUBLE_EQ(zoomFactor, c.zoom);
        EXPECT_EQ(box->currentText(), QLatin1String(c.shown));
        ASSERT_EQ(answerer.Messages().size(), c.warned ? 1U : 0U);
        if (c.warned) {
            EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Invalid Zoom Factor!"));
            EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
        }
        EXPECT_EQ(pictureSize(), NewWavePicture(c.zoom).size());
        // The zoom is a property of the open window, no change of the sheet.
        EXPECT_FALSE(SheetModified);
    }
}
