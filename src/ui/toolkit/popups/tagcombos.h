#pragma once
// Plain pop-up menus whose items stand for whole-number tags (the stored values they choose).
//
// A pop-up given a stored value keeps it: while it shows the item it showed for that value (left
// as it was, or chosen back), comboStoredTag gives the value back as it was stored, even one the
// items show under another tag (any value but 0 shown as the item of 1) or one no item has.
#include <QList>
#include <QString>

#include <utility>

class QComboBox;
class QWidget;

// A pop-up of that object name with the items in order, each carrying its tag.
QComboBox* tagCombo(QWidget& parent, const char* name, const QList<std::pair<QString, int>>& items);
// Selects the item of that tag (the first one when no item has it), the tag kept as the stored value.
void selectComboTag(QComboBox* box, long tag);
// Selects the item of the tag shown for a stored value, which the pop-up keeps.
void selectComboTag(QComboBox* box, long shownTag, long stored);
// The tag of the selected item.
int comboTag(const QComboBox* box);
// The value to store: the one the pop-up was given while it shows the item it showed for it, else
// the tag of the item chosen.
long comboStoredTag(const QComboBox* box);
