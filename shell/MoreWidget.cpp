/*
 * Builds a frameless pop-up column of seven button-and-caption pairs and signals when a mouse
 * press reaches it. The constructor sets up the panel layout first, because addEntry() takes both
 * the parent and the place of each pair from it. The captions must then be fetched before
 * retranslate() can set their text. Buttons start disabled and no click is handled here, so the
 * owner has to enable and connect them.
 */
#include "MoreWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The height leaves 84 pixels for captions: 529 minus margins of 45, seven buttons of 46 (322) and
// 13 gaps of 6 (78), so 12 per caption.
const QSize kPanelSize(94, 529);
const int kButtonSize = 46;
}

MoreWidget::MoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoreWidget"));
    resize(kPanelSize);
    setFocusPolicy(Qt::ClickFocus);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    outer->addWidget(panel);

    m_panelLayout = new QVBoxLayout(panel);
    m_panelLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_panelLayout->setSpacing(6);
    m_panelLayout->setContentsMargins(0, 20, 0, 25);

    m_motorButton = addEntry(QStringLiteral("motorBtn"), QStringLiteral("motorLab"));
    m_rawDataButton = addEntry(QStringLiteral("rawDataBtn"), QStringLiteral("rawDataLab"));
    m_cycleButton = addEntry(QStringLiteral("cycleBtn"), QStringLiteral("cycleLab"));
    m_xyButton = addEntry(QStringLiteral("xyBtn"), QStringLiteral("xyLab"));
    m_lvrtButton = addEntry(QStringLiteral("lvrtBtn"), QStringLiteral("lvrtLab"));
    m_masterSlaveButton = addEntry(QStringLiteral("masterSlaveBtn"), QStringLiteral("masterSlaveLab"));
    m_replayButton = addEntry(QStringLiteral("replayBtn"), QStringLiteral("replayLab"));
    // addEntry() returns only the button, so each caption is looked up by name. The names must
    // match those passed above, or the pointer is null and retranslate() dereferences it.
    m_motorLabel = findChild<QLabel *>(QStringLiteral("motorLab"));
    m_rawDataLabel = findChild<QLabel *>(QStringLiteral("rawDataLab"));
    m_cycleLabel = findChild<QLabel *>(QStringLiteral("cycleLab"));
    m_xyLabel = findChild<QLabel *>(QStringLiteral("xyLab"));
    m_lvrtLabel = findChild<QLabel *>(QStringLiteral("lvrtLab"));
    m_masterSlaveLabel = findChild<QLabel *>(QStringLiteral("masterSlaveLab"));
    m_replayLabel = findChild<QLabel *>(QStringLiteral("replayLab"));

    // Qt::Popup makes this a window of its own even when it has a parent.
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, true);
    retranslate();
}

// Appends a button and its caption below the earlier ones, so the order of the calls is the order
// on screen.
QPushButton *MoreWidget::addEntry(const QString &buttonName, const QString &labelName)
{
    QWidget *panel = m_panelLayout->parentWidget();
    auto *button = new QPushButton(panel);
    button->setObjectName(buttonName);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setEnabled(false);
    auto *label = new QLabel(panel);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    m_panelLayout->addWidget(button, 0, Qt::AlignHCenter);
    m_panelLayout->addWidget(label, 0, Qt::AlignHCenter);
    return button;
}

// Texts are translated at the time of the call, so this has to run again after a translator is
// installed or removed.
void MoreWidget::retranslate()
{
    m_motorLabel->setText(tr("Motor"));
    m_rawDataLabel->setText(tr("Raw Data"));
    m_cycleLabel->setText(tr("Cycle"));
    m_xyLabel->setText(tr("X-Y View"));
    m_lvrtLabel->setText(tr("LVRT"));
    m_masterSlaveLabel->setText(tr("M/S"));
    m_replayLabel->setText(tr("Replay"));
}

void MoreWidget::mousePressEvent(QMouseEvent *event)
{
    // The press that closes the pop-up must not also reach the widget under the cursor.
    setAttribute(Qt::WA_NoMouseReplay);
    // Sent before the base class handles the press and closes a pop-up pressed outside its
    // rectangle, so directly connected slots run while the panel is still open.
    emit visibilityChanged(false);
    QWidget::mousePressEvent(event);
}
