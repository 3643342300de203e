#pragma once

#include "Labels.h"

#include <QHBoxLayout>

// Fills a page with its raised, styled-panel "frame" through a margin-free
// "horizontalLayout"; the page's controls sit on the frame at fixed places.
inline Frame *fillWithFrame(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new Frame(page);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    return frame;
}
