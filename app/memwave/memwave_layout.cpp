// The memory-waveform window's layout and value boxes: the picture area with its scroll bars
// and the picture sized by the zoom, the cursors rescaled with the picture, and the value bar
// arranged for the loaded file's channels and trigger mode. Lengths are twips as designed.
#include "memwave/memwave_window.h"

#include "common/program_settings.h"
#include "memwave/memwave_record.h"
#include "values/number_format.h"
#include "waveform/wave_canvas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <initializer_list>

namespace {

// Arranges the window in two separate passes. The resize pass places the picture area, sizes the
// picture by the zoom, adds scroll bars where it overflows, moves the cursors in proportion and
// ends with a redraw. The value-bar pass spreads the volts/div, time/div and Reset groups for the
// channels of the record and then fills or hides their boxes. Positions are computed in twips and
// turned into pixels only when a widget is set, whereas picture and area are compared in pixels.
constexpr int BackPicLeft = 1300;
// The picture area of a window without channels starts at this top, over the value bar.
constexpr int BackPicTopWithoutChannels = 100;
constexpr int BackPicBelowValueBar = 50;
constexpr int BackPicWidthLess = 1200;
constexpr int BackPicHeightLess = 100;
constexpr int ScrollBarInset = 20;
constexpr int HScrollFromBottom = 1090;
constexpr int VScrollFromRight = 360;
constexpr int HScrollShortening = 100;
// The corner the two bars leave each other when both are shown.
constexpr int ScrollBarCorner = 330;
constexpr int VScrollShortening = 45;
constexpr int VScrollCorner = 250;
constexpr int ScrollBarThickness = 255;

int Twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

void SetLeft(QWidget* widget, double left)
{
    widget->move(TwipsToPixels(left), widget->y());
}

void SetWidth(QWidget* widget, double width)
{
    widget->resize(TwipsToPixels(width), widget->height());
}

void SetShown(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

// One channel's volts/div group: its label, box and step buttons, placed from the label's
// left as designed: the box 450 right of the label, the buttons 60 and 40 apart after it.
struct VoltDivGroup {
    QLabel* label;
    QLineEdit* box;
    QToolButton* decrease;
    QToolButton* increase;

    // Each left edge builds on the current width of the control before it: a label at 50 with a
    // box 600 wide puts the box at 500, the decrease button at 1160 and, if that button is 240
    // wide, the increase button at 1440.
    void PlaceFrom(double labelLeft) const
    {
        const double boxLeft = labelLeft + 450;
        const double decreaseLeft = boxLeft + Twips(box->width()) + 60;
        SetLeft(label, labelLeft);
        SetLeft(box, boxLeft);
        SetLeft(decrease, decreaseLeft);
        SetLeft(increase, decreaseLeft + Twips(decrease->width()) + 40);
    }
    // A hidden group's box is emptied too, so no value of an earlier record stays in it.
    void Show(bool shown, float voltDiv) const
    {
        box->setText(shown ? FormatVoltText(GeneralNumberText(voltDiv)) : QString());
        SetShown({box, decrease, increase, label}, shown);
    }
};

} // namespace

void frmOpenWaveform::Form_Resize()
{
    MemoryWavePic->move(0, 0);
    // While setup is pending the layout is left alone, but the cursor rescaling and the redraw
    // below still run.
    if (!SetupPending) {
        const MemWaveRecord* record = Record();
        // A window without a record is laid out as if it held channels, under the value bar.
        const bool holdsChannels = record == nullptr || record->Ch1On || record->Ch2On || record->LaOn;
        const int valueBarBottom = Twips(framRefresh->y()) + Twips(framRefresh->height()) + BackPicBelowValueBar;
        const int backLeft = BackPicLeft;
        const int backTop = holdsChannels ? valueBarBottom : BackPicTopWithoutChannels;
        const int backWidth = Twips(this->width()) - BackPicWidthLess;
        const int backHeight = Twips(this->height()) - BackPicHeightLess;
        BackPic->setGeometry(TwipsToPixels(backLeft), TwipsToPixels(backTop), TwipsToPixels(backWidth), TwipsToPixels(backHeight));
        MemoryWavePic->resize(NewWavePicture(ZoomFactor).size());

        const QSize picture = MemoryWavePic->size();
        const QSize area = BackPic->size();
        const bool wide = picture.width() > area.width();
        const bool tall = picture.height() > area.height();
        const int valueBar = Twips(framRefresh->height()) + BackPicBelowValueBar;
        if (wide) {
            const int barTop = (holdsChannels ? backTop : backTop + valueBar) + backHeight - HScrollFromBottom;
            // Beside a vertical bar the width loses 2 * 20 + 330 = 370 twips, otherwise 100: an
            // area of 6000 gives 5630 or 5900.
            const int barWidth = tall ? backWidth - 2 * ScrollBarInset - ScrollBarCorner : backWidth - HScrollShortening;
            HScroll->setGeometry(TwipsToPixels(backLeft + ScrollBarInset), TwipsToPixels(barTop), TwipsToPixels(barWidth),
                                 TwipsToPixels(ScrollBarThickness));
            // The span is the number of hidden pixels, and the page step is the visible share in
            // percent: an area of 560 for a picture of 700 gives 140 and 80. The divisor cannot be
            // zero here, because the picture is wider than the area.
            ScrollSpanX = picture.width() - area.width();
            HScroll->setPageStep(RoundHalfEven(100.0 * area.width() / picture.width()));
            HScroll->setSingleStep(1);
            HScroll->raise();
        }
        if (tall) {
            // With channels the area starts under the value bar yet keeps its full height, so the
            // vertical bar is shortened by the value bar's share.
            const int lessFrame = holdsChannels ? valueBar : 0;
            const int barHeight = wide ? backHeight - lessFrame - VScrollShortening - VScrollCorner
                                       : (holdsChannels ? backHeight - valueBar : backHeight - VScrollShortening);
            VScroll->setGeometry(TwipsToPixels(backLeft + backWidth - VScrollFromRight), TwipsToPixels(backTop + ScrollBarInset),
                                 TwipsToPixels(ScrollBarThickness), TwipsToPixels(barHeight));
            ScrollSpanY = picture.height() - area.height();
            VScroll->setPageStep(RoundHalfEven(100.0 * area.height() / picture.height()));
            VScroll->setSingleStep(1);
            VScroll->raise();
        }
        HScroll->setVisible(wide);
        VScroll->setVisible(tall);
    }

    // The cursors keep their places on the graticule when the picture changes size: this
    // window's own last size is the measure.
    const double w = MemoryWavePic->width();
    const double h = MemoryWavePic->height();
    // The last size must still be the old one here, so both fields are updated after the call.
    // Printing sets them to its own 700 x 500, which lets this step bring the cursors back to the
    // screen size.
    RescaleCursors(Cursors, LastPicWidth, LastPicHeight, w, RoundHalfEven(h));
    LastPicHeight = static_cast<std::int16_t>(RoundHalfEven(h));
    LastPicWidth = w;

    RedrawMemoryView();
}

void frmOpenWaveform::LayoutValueBar()
{
    const MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const VoltDivGroup ch1{lblCH1, txtCH1Div, abtnCH1DivDec, abtnCH1DivInc};
    const VoltDivGroup ch2{lblCH2, txtCH2Div, abtnCH2DivDec, abtnCH2DivInc};
    const double voltLeft = Twips(framVoltDiv->x());
    // CH1's controls serve as the measure for both channel groups.
    const double buttonWidth = Twips(abtnCH1DivDec->width());
    const double labelWidth = Twips(lblCH1->width());
    const double boxWidth = Twips(txtCH1Div->width());
    const double resetWidth = Twips(Reset->width());
    // Widens the bar to hold both groups, Reset and 600 twips more, of which the gaps of 200 and
    // 120 take 320.
    const auto placeTimeGroup = [&](double voltWidth) {
        SetWidth(framVoltDiv, voltWidth);
        SetWidth(framRefresh, Twips(framTimeDiv->width()) + voltWidth + 600 + resetWidth);
        const double timeLeft = voltLeft + voltWidth + 200;
        SetLeft(framTimeDiv, timeLeft);
        SetLeft(Reset, timeLeft + Twips(framTimeDiv->width()) + 120);
    };
    // A record without data shows no value group, whatever trigger mode it names.
    const bool hasData = record->HasData;
    if (hasData && IsAlternationCapture(*record)) {
        framAltTimeDiv->show();
        framTimeDiv->hide();
        const double voltWidth = 2 * (buttonWidth + labelWidth + 420 + boxWidth);
        SetWidth(framVoltDiv, voltWidth);
        ch1.PlaceFrom(voltLeft + 50);
        ch2.PlaceFrom(voltLeft + voltWidth / 2 - 50);
        const double altWidth = Twips(framAltTimeDiv->width());
        SetWidth(framRefresh, altWidth + voltWidth + 600 + resetWidth);
        const double altLeft = voltLeft + voltWidth + 1500;
        SetLeft(framAltTimeDiv, altLeft);
        SetLeft(Reset, altLeft + altWidth - 1500 + 300);
    } else {
        framAltTimeDiv->hide();
        framTimeDiv->show();
        const bool ch1On = hasData && record->Ch1On;
        const bool ch2On = hasData && record->Ch2On;
        const double oneChannelWidth = buttonWidth + (labelWidth + 50 + 450 + boxWidth + 60) + 50;
        // With neither analogue channel on, nothing is moved: the frames keep the places and
        // widths they had.
        if (ch1On && ch2On) {
            const double voltWidth = 2 * (buttonWidth + labelWidth + 450 + boxWidth + 60);
            ch1.PlaceFrom(voltLeft + 50);
            ch2.PlaceFrom(voltLeft + voltWidth / 2);
            placeTimeGroup(voltWidth);
        } else if (ch1On) {
            ch1.PlaceFrom(voltLeft + 50);
            placeTimeGroup(oneChannelWidth);
        } else if (ch2On) {
            // The one channel stands where CH1 would.
            ch2.PlaceFrom(voltLeft + 50);
            placeTimeGroup(oneChannelWidth);
        }
    }
    // This runs for every layout above, as it also hides a volts/div group that was not placed.
    FillValueBoxes();
}

// Neither moves nor resizes anything, so it can refresh the values without a new layout.
void frmOpenWaveform::FillValueBoxes()
{
    const MemWaveRecord* record = Record();
    if (record == nullptr)
        return;
    const bool hasData = record->HasData;
    VoltDivGroup{lblCH1, txtCH1Div, abtnCH1DivDec, abtnCH1DivInc}.Show(hasData && record->Ch1On, record->Ch1VoltDiv);
    VoltDivGroup{lblCH2, txtCH2Div, abtnCH2DivDec, abtnCH2DivInc}.Show(hasData && record->Ch2On, record->Ch2VoltDiv);
    // The single time/div box is left as it is: LayoutValueBar hides its frame for this kind of
    // capture.
    if (hasData && IsAlternationCapture(*record)) {
        txtCH1TimeDiv->setText(FormatTimeText4(GeneralNumberText(record->AltCh1TimeDiv)));
        txtCH2TimeDiv->setText(FormatTimeText4(GeneralNumberText(record->AltCh2TimeDiv)));
        return;
    }
    // The logic analyser alone is enough to show the time/div, unlike the volts/div groups.
    const bool anyOn = hasData && (record->Ch1On || record->Ch2On || record->LaOn);
    txtTimeDiv->setText(anyOn ? FormatTimeText4(GeneralNumberText(record->TimeDiv)) : QString());
    SetShown({txtTimeDiv, abtnTimeDivDec, abtnTimeDivInc, Label4}, anyOn);
}
