#include "MotorItemCfgWidget.h"

#include "ScrollAreas.h"

#include <QVBoxLayout>

namespace {

constexpr int PageRightMargin = 15;

} // namespace

MotorItemCfgWidget::MotorItemCfgWidget(QWidget *parent)
    : QWidget(parent)
    , m_scrollArea(new ScrollArea(this))
    , m_scrollContent(new QWidget)
{
    setObjectName(QStringLiteral("MotorItemWidget"));
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout"));
    page->setSpacing(0);
    page->setContentsMargins(0, 0, PageRightMargin, 0);

    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setLineWidth(0);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *content = new QVBoxLayout(m_scrollContent);
    content->setObjectName(QStringLiteral("verticalLayout_10"));
    content->setSpacing(0);
    m_scrollArea->setWidget(m_scrollContent);
    page->addWidget(m_scrollArea);
}

void MotorItemCfgWidget::setContentHeight(int height)
{
    m_scrollContent->setFixedHeight(height);
}
