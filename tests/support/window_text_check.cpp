// Reading back the texts a window's table set, for the tests that walk the tables, and
// measuring every shown text against the room of its control, with the style's own margins.
#include "window_text_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <sstream>

#include "waveform/flat_button.h"

#include "common/window_text_apply.h"

namespace {

// Picks the property by the control's class, because each Qt class keeps its caption under a
// different one. Each path returns a string, possibly an empty one; the optional only matches the
// two readers below.
std::optional<QString> Caption(QWidget* window, QWidget* control)
{
    // The window is compared first, so a row that names the window itself reads its title whatever
    // its class is.
    if (control == window)
        return control->windowTitle();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    // A control of another class is read by its window title, which is empty unless something set
    // it.
    return control->windowTitle();
}

// Rows count tabs from 1 and Qt counts them from 0, so index 1 reads tab 0. An index of 0 or past
// the last tab gives nothing rather than an empty text, which lets a test tell a missing tab from
// a blank one.
std::optional<QString> Tab(QWidget* control, int index)
{
    if (auto* strip = qobject_cast<QTabBar*>(control); strip && index >= 1 && index <= strip->count())
        return strip->tabText(index - 1);
    if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && index >= 1 && index <= tabs->count())
        return tabs->tabText(index - 1);
    return std::nullopt;
}

// The column index counts from 1, as for tabs. A table column that has no header item gives
// nothing, and so does a control that is neither a tree nor a table.
std::optional<QString> ColumnHeader(QWidget* control, int index)
{
    if (auto* list = qobject_cast<QTreeWidget*>(control))
        return list->headerItem()->text(index - 1);
    if (auto* table = qobject_cast<QTableWidget*>(control)) {
        if (const QTableWidgetItem* header = table->horizontalHeaderItem(index - 1))
            return header->text();
    }
    return std::nullopt;
}

} // namespace

// Finds the row's control by name and reads the property the row sets. Nothing comes back when the
// control is missing, and also when it has no such tab or column. The row's index counts only for
// tabs and columns.
std::optional<QString> ShownWindowText(QWidget* window, const WindowTextRow& row)
{
    QWidget* control = WindowTextControl(window, QString::fromUtf16(row.control));
    if (control == nullptr)
        return std::nullopt;
    switch (row.property) {
    case WindowTextProperty::Caption:
        return Caption(window, control);
    case WindowTextProperty::ToolTip:
        return control->toolTip();
    case WindowTextProperty::TabCaption:
        return Tab(control, row.index);
    case WindowTextProperty::ColumnHeader:
        return ColumnHeader(control, row.index);
    case WindowTextProperty::AccessibleName:
        return control->accessibleName();
    }
    // Reached only for a value outside the cases above. With no default label, a compiler that
    // checks enum switches can point out a property added later.
    return std::nullopt;
}

namespace {

// A caption as drawn: "&&" is one ampersand, a single "&" marks the access key.
QString Drawn(const QString& caption)
{
    QString drawn;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the marker and takes the character after it as it is: "&Open" gives "Open"
        // and "A&&B" gives "A&B". An ampersand at the very end has nothing to mark and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        drawn.append(caption[i]);
    }
    return drawn;
}

// Walks up from the control and prepends, so the outermost name comes first. An unnamed widget
// stands under its class name, as in "Main/QGroupBox/lblName". For the window itself the loop does
// not run and the path is its name alone.
QString ControlPath(QWidget* window, QWidget* control)
{
    QStringList names;
    for (QWidget* w = control; w != nullptr && w != window; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    names.prepend(window->objectName());
    return names.join(QLatin1Char('/'));
}

// The part of `rect` (in the control's coordinates) that shows inside the control's parents up
// to `window`; a frame shows its controls inside its border, so a text may not touch it.
QRect ShownPart(QWidget* window, QWidget* control, QRect rect)
{
    rect &= control->rect();
    QPoint offset;
    // `offset` grows to the control's position within each parent in turn, and the parent's
    // rectangle is moved back by it to compare in the control's coordinates. A control 40 wide at
    // x = 90 in a parent 100 wide meets the range -90 to 9, so 10 pixels show.
    for (QWidget* w = control; w != window && w->parentWidget() != nullptr; w = w->parentWidget()) {
        offset += w->pos();
        QWidget* parent = w->parentWidget();
        QRect inside = parent->rect();
        // A group box gives up 2 pixels at the left and right for its border; top and bottom are
        // left alone.
        if (qobject_cast<QGroupBox*>(parent) != nullptr)
            inside.adjust(2, 0, -2, 0);
        rect &= inside.translated(-offset);
        // The window's own rectangle has clipped the text by now, so the walk ends here and
        // ignores whatever the window itself lies in.
        if (parent == window)
            break;
    }
    return rect;
}

// initFrom fills in only what widgets share, such as rectangle, state and font metrics. Caption
// and icon are copied by hand, since the style may need them to work out the contents rectangle.
QStyleOptionButton ButtonOption(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

// A button's caption with its picture before it, as the style lays them out.
int CaptionWidth(QAbstractButton* button)
{
    const int text = button->fontMetrics().horizontalAdvance(Drawn(button->text()));
    // The 4 is the gap between picture and text: a 50 pixel text with a 16 pixel icon needs 70.
    return button->icon().isNull() ? text : text + button->iconSize().width() + 4;
}

// Measures one control at a time and gathers the failures. Control picks the measurement by class,
// each measurement works out the pixels needed and the room given, and Report keeps the pair only
// when the text does not fit. The widgets are only read, not changed.
class FitCheck {
public:
    explicit FitCheck(QWidget* window) : window_(window) {}

    void Control(QWidget* control)
    {
        // The first match wins, so FlatButton comes ahead of the Qt button classes and is measured
        // by its own caption rectangle. A control of no class listed here is passed over without a
        // report.
        if (auto* flat = dynamic_cast<FlatButton*>(control))
            Flat(flat);
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            Option(box, QStyle::SE_CheckBoxContents);
        else if (auto* option = qobject_cast<QRadioButton*>(control))
            Option(option, QStyle::SE_RadioButtonContents);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            Push(button);
        else if (auto* label = qobject_cast<QLabel*>(control))
            Label(label);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            Frame(frame);
        else if (auto* tabs = qobject_cast<QTabBar*>(control))
            Tabs(tabs);
        else if (auto* list = qobject_cast<QTreeWidget*>(control))
            Tree(list);
        else if (auto* table = qobject_cast<QTableWidget*>(control))
            Table(table);
    }

    // Entries stand in the order the controls were checked. One control can add several, for
    // example one for width and one for height.
    std::vector<UnfitText> unfit;

private:
    void Report(QWidget* control, const QString& text, int needed, int room)
    {
        // A text that needs exactly its room fits.
        if (needed > room)
            unfit.push_back({ControlPath(window_, control), text, needed, room});
    }

    // A one-line text drawn from the left of `room`, which must show whole.
    void Line(QWidget* control, const QString& text, QRect room, int needed)
    {
        const QRect shown = ShownPart(window_, control, room);
        // A text clipped away completely has a room of 0. The height check below is skipped then,
        // so the same fault is not reported twice.
        Report(control, text, needed, shown.isEmpty() ? 0 : std::min(shown.width(), room.width()));
        const int height = control->fontMetrics().height();
        // Only height lost to clipping counts. With a font 16 high in a room of 14, a shown height
        // of 14 passes, while 10 is reported as needing 16.
        if (!shown.isEmpty() && shown.height() < std::min(height, room.height()))
            Report(control, text + QStringLiteral(" (height)"), height, shown.height());
    }

    void Flat(FlatButton* button)
    {
        if (button->text().trimmed().isEmpty())
            return;
        const QRect caption = button->CaptionRect();
        // The room runs from where the caption starts to the button's right edge, over its full
        // height, so a caption rectangle that reaches past the edge is caught.
        Line(button, button->text(), QRect(caption.left(), 0, button->width() - caption.left(), button->height()),
             caption.width());
    }

    // The style's contents rectangle leaves out the check mark or radio circle, so only the space
    // beside it counts as room. The caller passes the sub-element that belongs to the button's
    // class.
    void Option(QAbstractButton* button, QStyle::SubElement contents)
    {
        if (button->text().isEmpty())
            return;
        const QStyleOptionButton option = ButtonOption(button);
        Line(button, button->text(), button->style()->subElementRect(contents, &option, button), CaptionWidth(button));
    }

    void Push(QPushButton* button)
    {
        if (button->text().isEmpty())
            return;
        const QStyleOptionButton option = ButtonOption(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int needed = CaptionWidth(button);
        // Centred: the part that shows is what lies inside the control's shown part.
        const QRect shown = ShownPart(window_, button, button->rect());
        // Places the caption where centring puts it, so clipping on either side counts. With
        // contents from x = 5 to 74 and a caption of 60, it covers 9 to 68; a parent that cuts the
        // button off after x = 49 leaves 41 pixels, and the caption is reported.
        const QRect centred(room.center().x() - needed / 2, room.top(), needed, room.height());
        // The contents width limits the room too, as a long caption could still lie inside the
        // button while running over its margins.
        Report(button, button->text(), needed, std::min(room.width(), (centred & shown).width()));
    }

    void Label(QLabel* label)
    {
        // Rich text is left out because measuring the string would count its tags as drawn
        // characters.
        if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText)
            return;
        const QRect room = LabelTextRoom(*label);
        const QFontMetrics metrics = label->fontMetrics();
        // QLabel treats "&" as an access key mark only when it has a buddy; otherwise the
        // ampersand is drawn and has to be measured.
        const QString text = label->buddy() != nullptr ? Drawn(label->text()) : label->text();
        // A wrapping label takes its width as given and grows downwards, so its height is what
        // gets checked. The text is wrapped at the label's own room, and the result is compared
        // with the part its parents let show.
        if (label->wordWrap()) {
            const int needed = metrics.boundingRect(room, Qt::TextWordWrap, text).height();
            Report(label, text + QStringLiteral(" (height)"), needed, ShownPart(window_, label, room).height());
            return;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QRect shown = ShownPart(window_, label, room);
        Report(label, text, widest, shown.width());
        // The first line takes the font's height and each further one a line spacing: with 16 and
        // 18 pixels, three lines need 52.
        Report(label, text + QStringLiteral(" (height)"), metrics.height() + (lines.size() - 1) * metrics.lineSpacing(),
               shown.height());
    }

    void Frame(QGroupBox* frame)
    {
        if (frame->title().isEmpty())
            return;
        // QGroupBox keeps its own option filler protected, so the fields that place the title are
        // set here. The alignment matters most, as it moves the title's left edge.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // The title stands in the top border, which ends at the frame's right corner.
        const int needed = frame->fontMetrics().horizontalAdvance(Drawn(frame->title()));
        // The style's label rectangle supplies only the left edge; the room then runs to 2 pixels
        // before the frame's right side. A frame 200 wide with its title at 9 has 189 pixels.
        const QRect shown = ShownPart(window_, frame, QRect(label.left(), 0, frame->width() - 2 - label.left(), frame->height()));
        Report(frame, frame->title(), needed, shown.width());
    }

    void Tabs(QTabBar* tabs)
    {
        // The style's horizontal padding is part of each tab's width, so it is added to the text
        // before comparing. The room is the tab's own width, without clipping by the parents.
        const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            const int needed = tabs->fontMetrics().horizontalAdvance(Drawn(tabs->tabText(i))) + space;
            Report(tabs, tabs->tabText(i), needed, tabs->tabRect(i).width());
        }
    }

    void Header(QHeaderView* header)
    {
        if (header->isHidden())
            return;
        // Sections are logical indexes, which the model, the hidden test and the size all take, so
        // columns the user has moved are still matched with their own texts.
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = header->model()->headerData(section, header->orientation()).toString();
            if (text.isEmpty())
                continue;
            // What the header itself would ask for the section: the text with the style's margins.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = section;
            option.text = text;
            option.orientation = header->orientation();
            option.textAlignment = header->defaultAlignment();
            const int needed =
                header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
            Report(header, text, needed, header->sectionSize(section));
        }
    }

    // An item whose column is narrower than its delegate wants is drawn elided.
    void Item(QAbstractItemView* view, const QModelIndex& index)
    {
        const QString text = index.data().toString();
        if (text.isEmpty())
            return;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        // A view without an icon size of its own uses the style's small icon size. The delegate
        // needs the same value here, or items with icons would be measured wrongly.
        option.decorationSize = view->iconSize().isValid()
                                    ? view->iconSize()
                                    : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                            view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
        // The delegate's size hint covers its margins and any icon as well as the text, so it is
        // compared with the whole cell.
        const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
        Report(view, text, needed, view->visualRect(index).width());
    }

    void Tree(QTreeWidget* tree)
    {
        Header(tree->header());
        // A std::function, since the lambda has to call itself by name for the children.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            for (int column = 0; column < tree->columnCount(); ++column) {
                if (!tree->isColumnHidden(column))
                    Item(tree, tree->indexFromItem(item, column));
            }
            // Children of a collapsed item have an empty rectangle in the view, so measuring them
            // would report texts that nobody sees.
            if (item->isExpanded()) {
                for (int k = 0; k < item->childCount(); ++k)
                    walk(item->child(k));
            }
        };
        for (int k = 0; k < tree->topLevelItemCount(); ++k)
            walk(tree->topLevelItem(k));
    }

    void Table(QTableWidget* table)
    {
        Header(table->horizontalHeader());
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                // A hidden row or column has no size and would otherwise be reported for each of
                // its texts.
                if (!table->isColumnHidden(column) && !table->isRowHidden(row))
                    Item(table, table->model()->index(row, column));
            }
        }
    }

    // Not owned. Clipping and control paths both end at this window, so it has to outlive the
    // check.
    QWidget* window_;
};

// The control itself counts as inside, so naming a widget skips it together with all that lies in
// it.
bool Inside(QWidget* control, const std::vector<QWidget*>& skipped)
{
    for (QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        if (std::find(skipped.begin(), skipped.end(), w) != skipped.end())
            return true;
    }
    return false;
}

} // namespace

// Starts from the contents rectangle, which lies inside the frame, then takes off the margin on
// all sides and the indent on one. With contents from 0 to 99, a margin of 2 and an indent of 3,
// left-aligned text gets 5 to 97, right-aligned text 2 to 94 and centred text 2 to 97.
QRect LabelTextRoom(const QLabel& label)
{
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // A framed label without an indent of its own indents its text by half an "x".
    const int indent = label.indent() >= 0           ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
    if (label.alignment() & Qt::AlignRight)
        room.setRight(room.right() - indent);
    else if (!(label.alignment() & Qt::AlignHCenter))
        room.setLeft(room.left() + indent);
    return room;
}

std::vector<UnfitText> TextsThatDoNotFit(QWidget* window, const std::vector<QWidget*>& skipped)
{
    FitCheck check(window);
    // findChildren does not return the window itself, so it is checked separately, before its
    // children.
    check.Control(window);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show if the window did, so the window need
        // not be on screen, and the pages behind the current tab are left out.
        if (control->isVisibleTo(window) && !control->isWindow() && !Inside(control, skipped))
            check.Control(control);
    }
    return check.unfit;
}

// Gives an empty string when everything fits. A line reads: Main/lblName "Total" needs 48 px, has
// 40.
std::string Described(const std::vector<UnfitText>& unfit)
{
    std::ostringstream lines;
    for (const UnfitText& text : unfit)
        lines << text.control.toStdString() << " \"" << text.text.toStdString() << "\" needs " << text.needed
              << " px, has " << text.room << "\n";
    return lines.str();
}
