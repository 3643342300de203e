#pragma once

#include <QWidget>

// A numeric page makes its tables when first needed, which may be after it
// was shown. Qt shows a new child of a shown widget only at a later turn of
// the event loop: the page shows the children it made at once, as they
// would have been shown with it.
inline void showMadeChildren(QWidget *page)
{
    if (!page->isVisible())
        return;
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
}
