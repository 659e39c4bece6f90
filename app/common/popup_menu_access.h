// The pop-up menus of the docked windows, offered through the accessibility interface as the
// frame offers its menus: the owner window lists its pop-up menu among its children, so that
// a screen reader reaches the menu and its entries while the menu is closed.
#pragma once

class QMenu;
class QWidget;

// Call from the owner's constructor, before anything asks for the owner's accessible object.
void OfferPopupMenu(QWidget* owner, QMenu* menu);
