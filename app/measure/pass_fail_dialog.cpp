// The pass/fail limits dialog: its controls, the working copy of the items, the limit boxes
// with their unit lists, the entry check and the two clamps, OK and Cancel.
#include "measure/pass_fail_dialog.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/program_settings.h"
#include "common/twips_controls.h"
#include "measure/measure_judging.h"
#include "measure/measure_window_texts.h"
#include "values/value_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include <array>

namespace {

// The designed layout, in twips.
constexpr int DesignWidth = 5235;
constexpr int DesignHeight = 4140;

const QColor TypeBack(0xFF, 0xFF, 0xC0);
const QColor LimitBack(0xC0, 0xC0, 0xFF);
const QColor EnabledColour(0x00, 0x80, 0x00);
const QColor UnderFrameColour(0x80, 0x40, 0x00);
const QColor OverFrameColour(0x80, 0x40, 0x40);

struct UnitFamily {
    MeasureUnit unit;
    std::array<const char*, 5> words;
    // Limits the loop in FillUnits: the percent family has one word, and its other four array
    // places are null.
    int count;
};

// The words ParseFreqReply and the other parsers read; the list's limit columns show the
// formatters' own words ("KHz").
constexpr UnitFamily Families[] = {
    {MeasureUnit::Volt, {"MV", "kV", "V", "mV", "uV"}, 5},
    {MeasureUnit::Frequency, {"GHz", "MHz", "kHz", "Hz", "mHz"}, 5},
    {MeasureUnit::Time, {"ps", "ns", "us", "ms", "s"}, 5},
    {MeasureUnit::Percent, {"%"}, 1},
};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The lower limit points down to its bar, the upper one up.
QPixmap LimitPicture(bool upper)
{
    QPixmap pixmap(TwipsToPixels(300), TwipsToPixels(300));
    // A new pixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const int w = pixmap.width();
    const QColor colour = upper ? OverFrameColour : UnderFrameColour;
    p.setPen(QPen(colour, 2));
    // If 300 twips come to 20 pixels, the lower picture has its bar at y 16, the arrow tip at 13,
    // the wings at 8 and the shaft starting at 3; the upper one mirrors this with 3, 6, 11 and 16.
    const int bar = upper ? 3 : w - 4;
    p.drawLine(2, bar, w - 3, bar);
    p.setBrush(colour);
    const int tip = upper ? 6 : w - 7;
    const int base = upper ? w - 4 : 3;
    p.drawPolygon(QPolygon({{w / 2, tip}, {w / 2 - 4, tip + (upper ? 5 : -5)}, {w / 2 + 4, tip + (upper ? 5 : -5)}}));
    p.drawLine(w / 2, tip, w / 2, base);
    return pixmap;
}

} // namespace

// Anchored at both ends, so the whole text has to be a number: "12", "12.", ".5" and "-1.5e-3"
// match, while "1e", "1,5" and an empty text do not.
bool IsLimitNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

// Recognises text that is not yet a number but can still become one, such as "-", "." or "2.5E-",
// so that typing is not interrupted by the error message. A plain "12" does not match;
// EntryIsNumber asks IsLimitNumber first. The pattern itself would accept an empty text, so that
// case is excluded separately.
bool IsLimitNumberStart(const QString& text)
{
    static const QRegularExpression start(QStringLiteral("^[+-]?(\\.|(\\d+\\.?\\d*|\\.\\d+)[eE][+-]?)?$"));
    return !text.isEmpty() && start.match(text).hasMatch();
}

frmPassFailed::frmPassFailed(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPassFailed"));
    setWindowTitle(QStringLiteral("Pass | Failed Settings"));
    setFixedSize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    Frame1 = NewControl<QGroupBox>(this, "Frame1", 180, 60, 4845, 3525);
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    Frame2 = NewControl<QGroupBox>(Frame1, "Frame2", 720, 300, 3435, 1155);
    MTypeCombo = NewControl<QComboBox>(Frame2, "MTypeCombo", 510, 480, 1425, 315);
    SetColour(MTypeCombo, QPalette::Base, TypeBack);
    SetColour(MTypeCombo, QPalette::Button, TypeBack);
    EnabledChk = NewControl<QCheckBox>(Frame2, "EnabledChk", 2010, 480, 1185, 315);
    SetColour(EnabledChk, QPalette::WindowText, EnabledColour);
    Frame3 = NewControl<QGroupBox>(Frame1, "Frame3", 720, 1500, 3435, 1845);
    Frame4 = NewControl<QGroupBox>(Frame3, "Frame4", 240, 240, 2985, 705);
    SetColour(Frame4, QPalette::WindowText, UnderFrameColour);
    Frame5 = NewControl<QGroupBox>(Frame3, "Frame5", 240, 960, 2985, 705);
    SetColour(Frame5, QPalette::WindowText, OverFrameColour);
    // Children inherit the bold font of Frame1, so the inner frames are set back to normal; the
    // check box inside Frame2 is then made bold again on its own.
    for (QGroupBox* frame : {Frame2, Frame3, Frame4, Frame5}) {
        QFont normal = frame->font();
        normal.setBold(false);
        frame->setFont(normal);
    }
    EnabledChk->setFont(bold);

    UnderPic = NewControl<QLabel>(Frame4, "UnderPic", 270, 240, 300, 300);
    UnderPic->setPixmap(LimitPicture(false));
    OverPic = NewControl<QLabel>(Frame5, "OverPic", 270, 240, 300, 300);
    OverPic->setPixmap(LimitPicture(true));
    UnderNum = NewControl<QLineEdit>(Frame4, "UnderNum", 720, 240, 1095, 315);
    OverNum = NewControl<QLineEdit>(Frame5, "OverNum", 720, 240, 1095, 315);
    UnderUnit = NewControl<QComboBox>(Frame4, "UnderUnit", 1860, 240, 855, 315);
    OverUnit = NewControl<QComboBox>(Frame5, "OverUnit", 1860, 240, 855, 315);
    for (QWidget* limit : std::initializer_list<QWidget*>{UnderNum, OverNum, UnderUnit, OverUnit}) {
        SetColour(limit, QPalette::Base, LimitBack);
        SetColour(limit, QPalette::Button, LimitBack);
    }
    OKButton = NewControl<QPushButton>(this, "OKButton", 540, 3690, 1215, 375);
    OKButton->setDefault(true);
    CancelButton = NewControl<QPushButton>(this, "CancelButton", 3420, 3690, 1215, 375);

    connect(MTypeCombo, &QComboBox::currentIndexChanged, this, [this] {
        ShowItemEnabled();
        // If the check box changed state, its toggled handler has already shown the limits; if the
        // new item has the same state no signal comes, so they are shown from here in any case.
        ShowItemLimits();
    });
    connect(EnabledChk, &QCheckBox::toggled, this, [this] {
        // This also fires when ShowItemEnabled sets the box. It then stores the value just read
        // from the same item, so nothing changes.
        StoreItemEnabled();
        ShowItemLimits();
    });
    // The lower limit is clamped at each change, the upper one later. With a lower limit of 10,
    // typing 20 passes through 2, and an immediate clamp would replace the entry halfway; so
    // OverNumChange just stores it, and the clamp waits for a unit change, loss of focus or OK.
    connect(UnderNum, &QLineEdit::textChanged, this, &frmPassFailed::UnderEntry);
    connect(UnderUnit, &QComboBox::currentIndexChanged, this, &frmPassFailed::UnderEntry);
    connect(OverNum, &QLineEdit::textChanged, this, &frmPassFailed::OverNumChange);
    connect(OverUnit, &QComboBox::currentIndexChanged, this, &frmPassFailed::OverUnitClick);
    OverNum->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &frmPassFailed::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Timer1.setSingleShot(true);
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &frmPassFailed::Timer1_Timer);
    // Comes last because it sets texts on controls that have to exist.
    Form_Load();
}

void frmPassFailed::Form_Load()
{
    // A dialog closed by Cancel or its close button leaves this false, which tells the caller to
    // redraw nothing.
    DialogResultOK = false;
    // The caller sets Tag after construction, so reading the record waits for the first tick
    // inside exec().
    Timer1.start();
    // LimitsReady is false while the boxes are being filled, ClampIdle while a clamp rewrites
    // them. The entry handlers return at once in either state, so they react to the user's changes
    // and not to the dialog's own.
    LimitsReady = false;
    ClampIdle = true;
    LoadPassFailedLanguage(Language);
}

void frmPassFailed::LoadPassFailedLanguage(int language)
{
    const PassFailedTextSet* texts = PassFailedTexts(language);
    if (texts == nullptr)
        return;
    // The order of the frames has to match the Frames entries of the text table.
    const std::array<QGroupBox*, 5> frames{Frame1, Frame2, Frame3, Frame4, Frame5};
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i]->setTitle(QString::fromUtf16(texts->Frames[i]));
    EnabledChk->setText(QString::fromUtf16(texts->Enabled));
    OKButton->setText(QString::fromUtf16(texts->OK));
    CancelButton->setText(QString::fromUtf16(texts->Cancel));
}

void frmPassFailed::Timer1_Timer()
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    // Works on a copy by value: edits stay in the dialog until OK. With an invalid tag the items
    // keep their defaults, and OK stores none of them.
    if (ok && slot >= 0 && slot < MeasureSlotCount)
        WorkingItems = MeasureWin[slot].Items;
    // Refilling the list would fire currentIndexChanged along the way; blocked to the end of the
    // function, it leaves the two calls below to show the first item once.
    const QSignalBlocker quiet(MTypeCombo);
    MTypeCombo->clear();
    for (const QString& name : MeasureNames)
        MTypeCombo->addItem(name);
    MTypeCombo->setCurrentIndex(0);
    ShowItemEnabled();
    ShowItemLimits();
}

// The list follows the order of MeasureNames, not of the item table: position 5 is item 6, VRMS.
// Before the first tick the list is empty and its index is -1, which matches no entry.
int frmPassFailed::SelectedItem() const
{
    const int position = MTypeCombo->currentIndex();
    for (int k = 0; k < MeasureItemCount; ++k) {
        if (MeasureItems[k].NameEntry == position)
            return k;
    }
    return -1;
}

void frmPassFailed::StoreItemEnabled()
{
    const int k = SelectedItem();
    if (k >= 0)
        WorkingItems.Item[k].Enabled = EnabledChk->isChecked();
}

void frmPassFailed::ShowItemEnabled()
{
    const int k = SelectedItem();
    if (k >= 0)
        EnabledChk->setChecked(WorkingItems.Item[k].Enabled);
}

void frmPassFailed::FillUnits(MeasureUnit unit)
{
    for (QComboBox* list : {UnderUnit, OverUnit}) {
        // Clearing and filling emit index changes, so the caller has to hold LimitsReady false.
        // Both lists get the same words in the same order, which lets the clamps copy a unit by
        // its index.
        list->clear();
        for (const UnitFamily& family : Families) {
            if (family.unit != unit)
                continue;
            for (int i = 0; i < family.count; ++i)
                list->addItem(QLatin1String(family.words[i]));
        }
    }
}

void frmPassFailed::ShowItemLimits()
{
    const int k = SelectedItem();
    if (k < 0)
        return;
    // Without this the handlers would parse a new number with an old unit, or the reverse, and
    // write the result into the item.
    LimitsReady = false;
    const MeasureUnit unit = MeasureItems[k].Unit;
    FillUnits(unit);
    const PassFailItem& item = WorkingItems.Item[k];
    using Show = QString (*)(QLineEdit&, QComboBox&, double);
    // The four functions share one signature, so a single choice serves both limits; the last
    // branch is the percent family.
    const Show show = unit == MeasureUnit::Volt        ? ShowVoltWithUnit
                      : unit == MeasureUnit::Frequency ? ShowFreqWithUnit
                      : unit == MeasureUnit::Time      ? ShowTimeWithUnit
                                                       : ShowPercentWithUnit;
    show(*UnderNum, *UnderUnit, item.UnderLimit);
    show(*OverNum, *OverUnit, item.OverLimit);
    // An item that is not judged still shows its limits, but they cannot be edited until it is
    // enabled.
    for (QWidget* control : std::initializer_list<QWidget*>{UnderNum, UnderUnit, UnderPic, OverNum, OverUnit, OverPic})
        control->setEnabled(item.Enabled);
    LimitsReady = true;
}

bool frmPassFailed::EntryIsNumber(QLineEdit* box)
{
    const QString text = box->text();
    if (IsLimitNumber(text))
        return true;
    // Three outcomes: a complete number returns true, an unfinished one returns false silently,
    // and other text is reported and removed.
    if (!IsLimitNumberStart(text)) {
        ShowMessage(MessageIcon::Critical, MessageTexts[MsgInvalidNumeric], AppTitle);
        // Emits textChanged again, now with an empty text, on which the handlers return; the
        // message does not repeat.
        box->clear();
    }
    return false;
}

void frmPassFailed::UnderEntry()
{
    // An emptied box stores nothing, so the item keeps the last limit that was read.
    if (!LimitsReady || !ClampIdle || UnderNum->text().isEmpty())
        return;
    if (EntryIsNumber(UnderNum))
        SetUnderNum();
}

void frmPassFailed::OverNumChange()
{
    if (!LimitsReady || !ClampIdle || OverNum->text().isEmpty())
        return;
    if (EntryIsNumber(OverNum))
        SetOverNum();
}

void frmPassFailed::OverUnitClick()
{
    if (!LimitsReady || !ClampIdle)
        return;
    if (!OverNum->text().isEmpty() && EntryIsNumber(OverNum))
        SetOverNum();
    // Picking a unit is a finished entry, so the clamp runs at once. With a lower limit of 100 mV,
    // changing 200 mV to 200 uV gives 0.0002 against 0.1, and the upper limit becomes 0.1 with the
    // lower box's text and unit.
    SetOverNumLimit();
}

void frmPassFailed::SetUnderNum()
{
    const int k = SelectedItem();
    if (k < 0)
        return;
    // The setText and setCurrentIndex below would call UnderEntry again, the first of them with
    // the new number still beside the old unit.
    ClampIdle = false;
    PassFailItem& item = WorkingItems.Item[k];
    // The number and the unit word are joined before parsing: "150" and "mV" become "150mV",
    // stored as 0.15.
    item.UnderLimit = ParseMeasureValue(MeasureItems[k].Unit, UnderNum->text() + UnderUnit->currentText());
    // Against an upper limit of 0.2, an entry of 300 mV gives 0.3, so the lower limit falls back
    // to 0.2 and its box repeats the upper box. Equal limits are allowed.
    if (item.UnderLimit > item.OverLimit) {
        item.UnderLimit = item.OverLimit;
        UnderNum->setText(OverNum->text());
        UnderUnit->setCurrentIndex(OverUnit->currentIndex());
    }
    ClampIdle = true;
}

// Stores without comparing, so the upper limit can lie below the lower one until SetOverNumLimit
// runs.
void frmPassFailed::SetOverNum()
{
    const int k = SelectedItem();
    if (k >= 0)
        WorkingItems.Item[k].OverLimit =
            ParseMeasureValue(MeasureItems[k].Unit, OverNum->text() + OverUnit->currentText());
}

void frmPassFailed::SetOverNumLimit()
{
    const int k = SelectedItem();
    if (k < 0)
        return;
    ClampIdle = false;
    PassFailItem& item = WorkingItems.Item[k];
    // Written as a negation so that an upper limit that is not a number, for which the comparison
    // is false, is replaced too.
    if (!(item.OverLimit >= item.UnderLimit)) {
        item.OverLimit = item.UnderLimit;
        OverNum->setText(UnderNum->text());
        OverUnit->setCurrentIndex(UnderUnit->currentIndex());
    }
    ClampIdle = true;
}

void frmPassFailed::OKButton_Click()
{
    // Enter in the upper box accepts without leaving it: the clamp of leaving it runs first.
    SetOverNumLimit();
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    // Writes back the whole set, so changes made to several items in one session take effect
    // together; Cancel drops them with the dialog.
    if (ok && slot >= 0 && slot < MeasureSlotCount)
        MeasureWin[slot].Items = WorkingItems;
    SheetModified = true;
    DialogResultOK = true;
    accept();
}

bool frmPassFailed::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == OverNum && event->type() == QEvent::FocusOut)
        SetOverNumLimit();
    // The event is passed on rather than swallowed, since the box still has to handle its own loss
    // of focus.
    return QDialog::eventFilter(watched, event);
}
