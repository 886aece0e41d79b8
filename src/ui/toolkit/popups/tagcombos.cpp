#include "toolkit/popups/tagcombos.h"

#include <QComboBox>
#include <QVariant>

namespace {

// Where the pop-up keeps the value it was given, and the item it showed for it.
const char* const kStoredTag = "storedTag";
const char* const kStoredIndex = "storedTagIndex";

// Tags are held as int or as qlonglong: compared as numbers, whichever it is.
int indexOfTag(const QComboBox* box, long tag)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toLongLong() == tag)
            return i;
    }
    return -1;
}

} // namespace

QComboBox* tagCombo(QWidget& parent, const char* name, const QList<std::pair<QString, int>>& items)
{
    auto* box = new QComboBox(&parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const auto& [title, tag] : items)
        box->addItem(title, tag);
    return box;
}

void selectComboTag(QComboBox* box, long tag)
{
    selectComboTag(box, tag, tag);
}

void selectComboTag(QComboBox* box, long shownTag, long stored)
{
    const int index = indexOfTag(box, shownTag);
    box->setCurrentIndex(index >= 0 ? index : 0);
    box->setProperty(kStoredTag, QVariant::fromValue<qlonglong>(stored));
    box->setProperty(kStoredIndex, box->currentIndex());
}

int comboTag(const QComboBox* box)
{
    return box->currentData().toInt();
}

long comboStoredTag(const QComboBox* box)
{
    const QVariant stored = box->property(kStoredTag);
    if (stored.isValid() && box->property(kStoredIndex).toInt() == box->currentIndex())
        return long(stored.toLongLong());
    return long(box->currentData().toLongLong());
}
