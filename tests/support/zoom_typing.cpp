#include "zoom_typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace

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
