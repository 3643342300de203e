/*
 * Builds the title bar and steers its top-level window through window(), so the bar may sit at any
 * depth in the widget tree. Minimise, close, title and icon act on that window directly. The
 * maximise button and a double click share onMaxBtnClicked(), which changes window state, content
 * border and button picture together. setTitle() and setIcon() need the bar to be inside its
 * window already, as they reach whatever window() is at that moment.
 */
#include "TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {
const int kButtonSize = 28;
// The picture holds three frames side by side and the background position picks one: on a 28-pixel
// button an 84-pixel picture shows its first, second or third frame.
const char kMaximisedButtonStyle[] =
    "QPushButton{background: url(:/Images/max.png); background-position: left;} "
    "QPushButton:hover{background-position: center;} QPushButton:pressed{background-position: right;}";
const char kNormalButtonStyle[] =
    "QPushButton{background: url(:/Images/normal.png); background-position: left;} "
    "QPushButton:hover{background-position: center;} QPushButton:pressed{background-position: right;}";
// The 1-pixel border of the normal window; none while maximised.
const int kNormalBorder = 1;

QPushButton *makeButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

// Changes the margins of the layout that holds the content. A QMainWindow keeps a layout of its
// own, so its central widget is preferred when there is one; a host without a layout is left as it
// is.
void setWindowBorder(QWidget *window, int margin)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    QWidget *host = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : window;
    if (host->layout())
        host->layout()->setContentsMargins(margin, margin, margin, margin);
}
}

TitleBar::TitleBar(QWidget *parent)
    : QWidget(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_minButton(makeButton(QStringLiteral("minBtn"), this))
    , m_maxButton(makeButton(QStringLiteral("maxBtn"), this))
    , m_closeButton(makeButton(QStringLiteral("closeBtn"), this))
{
    setObjectName(QStringLiteral("titleBar"));
    m_iconLabel->setObjectName(QStringLiteral("windowIconLab"));
    m_titleLabel->setObjectName(QStringLiteral("windowTitleLab"));
    QFont titleFont(QStringLiteral("Microsoft YaHei UI"));
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);

    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(5, 2, 5, 3);
    layout->addWidget(m_iconLabel);
    layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(m_titleLabel);
    layout->addStretch();
    layout->addWidget(m_minButton);
    layout->addWidget(m_maxButton);
    layout->addWidget(m_closeButton);

    // Without this attribute a QWidget subclass does not paint the background a style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(kHeight);

    // window() is asked at the click, not now, so the bar can be put into its window after
    // construction.
    connect(m_minButton, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maxButton, &QPushButton::clicked, this, &TitleBar::onMaxBtnClicked);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
}

void TitleBar::setTitle(const QString &title)
{
    window()->setWindowTitle(title);
    m_titleLabel->setText(title);
}

void TitleBar::setIcon(const QString &imagePath)
{
    const QPixmap image(imagePath);
    window()->setWindowIcon(QIcon(image));
    m_iconLabel->setPixmap(image);
    // A picture that cannot be loaded has the size 0 by 0, which makes the label vanish from the
    // bar.
    m_iconLabel->setFixedSize(image.size());
}

void TitleBar::onMaxBtnClicked()
{
    QWidget *w = window();
    // The branch follows the window's present state, not a stored flag, so a window maximised by
    // other means is restored by the first click.
    if (w->isMaximized()) {
        setWindowBorder(w, kNormalBorder);
        w->showNormal();
        m_maxButton->setStyleSheet(QLatin1String(kNormalButtonStyle));
    } else {
        setWindowBorder(w, 0);
        w->showMaximized();
        m_maxButton->setStyleSheet(QLatin1String(kMaximisedButtonStyle));
    }
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_maximiseOnDoubleClick)
        onMaxBtnClicked();
    QWidget::mouseDoubleClickEvent(event);
}
