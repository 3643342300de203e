#pragma once

#include "ComboBox.h"

#include <QListWidget>
#include <QtTest>

// Picks an entry of a styled combo box as a user does: a click on its shown
// text (left of where a drop-down arrow would stand) opens the list, a click
// on the entry picks it. False when the list did not open, or did not close
// after the pick.
inline bool pickByClicks(ComboBox *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 3, box->height() / 2));
    QListWidget *list = box->listView();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return false;
    const QModelIndex entry = box->model()->index(box->findText(text), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(entry).center());
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}
