// The accessible object of a window with a pop-up menu: Qt's own for the widget, with the
// menu as one more child (Qt leaves menus out of their parent's children).
#include "common/popup_menu_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace {

// Keys are only compared, never followed, and a QPointer turns null when its menu is deleted.
QHash<const QObject*, QPointer<QMenu>>& PopupMenus()
{
    static QHash<const QObject*, QPointer<QMenu>> menus;
    return menus;
}

// Places the menu after the widget's own children: with 3 of those, the count is 4 and index 3 is
// the menu. childCount, child and indexOfChild must agree on this place; once the menu is deleted
// they all give the plain widget's answers.
class PopupOwnerAccessible : public QAccessibleWidget {
public:
    PopupOwnerAccessible(QWidget* owner, QMenu* menu) : QAccessibleWidget(owner), menu_(menu) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (menu_ ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        if (menu_ && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(menu_.data());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (menu_ && child != nullptr && child->object() == menu_)
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QPointer<QMenu> menu_;
};

// Null for an object that is not registered or not a widget lets Qt try its other factories; the
// widget check also guards the cast below.
QAccessibleInterface* PopupOwnerFactory(const QString&, QObject* object)
{
    const auto found = PopupMenus().constFind(object);
    if (found == PopupMenus().constEnd() || !object->isWidgetType())
        return nullptr;
    return new PopupOwnerAccessible(static_cast<QWidget*>(object), found->data());
}

} // namespace

void OfferPopupMenu(QWidget* owner, QMenu* menu)
{
    // The static initialiser runs once, so all owners share one installed factory.
    static const bool installed = [] {
        QAccessible::installFactory(PopupOwnerFactory);
        return true;
    }();
    (void)installed;
    PopupMenus().insert(owner, menu);
    // Without this, a later object at the same address would inherit the menu.
    QObject::connect(owner, &QObject::destroyed, [owner] { PopupMenus().remove(owner); });
}
