/*
 * Provides a frameless pop-up panel with a column of icon buttons, each above its caption, that
 * opens beside the tool-bar button that triggered it. A table describes the entries and setupUi()
 * turns each row into widgets. What the panel needs to know or start outside itself goes through a
 * shared set of callbacks, installed with setServices(); showAllFunction() queries them each time
 * it opens the panel, and a raw-data click uses them to check the instrument model before it opens
 * the storage.
 */
#include "OtherWidget.h"

#include "MessageBoxInfo.h"

#include <QDebug>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize PanelSize(110, 608);
constexpr int PanelMinWidth = 82;
constexpr int PanelMaxWidth = 542;
constexpr QRect MainWindowGeometry(4, 10, 82, 588);
constexpr QSize EntryButtonSize(48, 48);
constexpr int CaptionSpacing = 2;
// Where the panel opens relative to the top-left corner of the tool-bar button.
constexpr QPoint OffsetFromButton(-27, 37);

// Built on first use and shared by all panels, so the callbacks can be installed before a panel
// exists.
OtherWidget::Services &services()
{
    static OtherWidget::Services instance;
    return instance;
}

// An unset callback counts as "no". Calling an empty std::function would throw, hence the test
// before the call.
bool ask(const std::function<bool()> &service)
{
    return service && service();
}

struct Entry
{
    const char *container;
    const char *button;
    const char *label;
    const char *normal;
    const char *hover;
    const char *disabled;
    // The module entries stay checked while their window is shown.
    bool checkable;
};

// The row order is the order on screen from top to bottom, and it has to match the three pointer
// arrays in setupUi().
const Entry Entries[] = {
    {"widget_motor", "motorButton", "label_motor", ":/Normal/Motor.png", ":/Active/MotorA.png", ":/Disable/MotorD.png", true},
    {"widget_rawData", "rawDataButton", "label", ":/Active/RawDataNormal.png", ":/Active/RawDataHover.png",
     ":/Active/RawDataDisabled.png", false},
    {"widget_cycle", "cycleButton", "label_cycle", ":/cycle/Cycle-by-Cycle.png", ":/cycle/Cycle-by-Cycle-A.png",
     ":/cycle/Cycle-by-Cycle-NA.png", true},
    {"widget_xy", "xyButton", "label_xy", ":/xyview/X-Y.png", ":/xyview/X-Y-A.png", ":/xyview/X-Y-NA.png", true},
    {"widget_lvrt", "lvrtButton", "label_lvrt", ":/Active/LVRT.png", ":/Active/LVRT_hover.png",
     ":/Active/LVRT_disabled.png", true},
    {"widget_masterSlave", "masterSlaveButton", "label_masterSlave", ":/Active/masterSlave.png", nullptr,
     ":/Active/masterSlave_disabled.png", false},
    {"widget_Replay", "replayButton", "label_Replay", ":/Active/replay.png", nullptr, ":/Active/replay_disabled.png", false},
};

QString entryStyleSheet(const Entry &entry)
{
    const QString name = QLatin1String(entry.button);
    QString sheet = QStringLiteral("QPushButton#%1{border-image:url(%2); color:rgb(255, 255, 255);}")
                        .arg(name, QLatin1String(entry.normal));
    // Entries with a null hover picture get no hover rule and keep their normal picture under the
    // mouse.
    if (entry.hover)
        sheet += QStringLiteral("QPushButton#%1:hover{border-image:url(%2);}").arg(name, QLatin1String(entry.hover));
    sheet += QStringLiteral("QPushButton#%1:disabled{border-image:url(%2);}").arg(name, QLatin1String(entry.disabled));
    return sheet;
}

} // namespace

void Ui::OtherWidget::setupUi(QWidget *panel)
{
    panel->setObjectName(QStringLiteral("OtherWidget"));
    panel->resize(PanelSize);
    panel->setMinimumWidth(PanelMinWidth);
    panel->setMaximumWidth(PanelMaxWidth);
    // The height is fixed at 608 while the width may vary from 82 to 542.
    panel->setFixedHeight(PanelSize.height());

    mainWindow = new QWidget(panel);
    mainWindow->setObjectName(QStringLiteral("mainWindow"));
    // Placed by hand, not by a layout, so it does not follow a change of the panel's width. Its
    // 588 pixels from y 10 leave 10 free at the bottom of the 608.
    mainWindow->setGeometry(MainWindowGeometry);
    mainWindow->setStyleSheet(QStringLiteral(
        "QWidget#mainWindow\n{\n\tborder-image:url(:/Active/allViewBG.png);\n\tbackground-color: transparent;\n};"));
    verticalLayout = new QVBoxLayout(mainWindow);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // Position i in each array names the member that receives the widget of Entries[i]. A row
    // added to the table needs a pointer at the same place in all three arrays, or the loop writes
    // past their ends or into the wrong members.
    QWidget **containers[] = {&widget_motor, &widget_rawData, &widget_cycle, &widget_xy,
                              &widget_lvrt, &widget_masterSlave, &widget_Replay};
    QPushButton **buttons[] = {&motorButton, &rawDataButton, &cycleButton, &xyButton,
                               &lvrtButton, &masterSlaveButton, &replayButton};
    QLabel **labels[] = {&label_motor, &label, &label_cycle, &label_xy, &label_lvrt, &label_masterSlave, &label_Replay};
    for (size_t i = 0; i < std::size(Entries); ++i) {
        const Entry &entry = Entries[i];
        auto *container = new QWidget(mainWindow);
        container->setObjectName(QLatin1String(entry.container));
        auto *entryLayout = new QVBoxLayout(container);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(CaptionSpacing);
        auto *button = new QPushButton(container);
        button->setObjectName(QLatin1String(entry.button));
        button->setFixedSize(EntryButtonSize);
        button->setCheckable(entry.checkable);
        // The rules select the button by its object name, so the name set above has to be the one
        // in the table row.
        button->setStyleSheet(entryStyleSheet(entry));
        auto *caption = new QLabel(container);
        caption->setObjectName(QLatin1String(entry.label));
        caption->setStyleSheet(QStringLiteral("color:rgb(255, 255, 255)"));
        caption->setAlignment(Qt::AlignCenter);
        entryLayout->addWidget(button, 0, Qt::AlignHCenter);
        entryLayout->addWidget(caption);
        verticalLayout->addWidget(container);
        *containers[i] = container;
        *buttons[i] = button;
        *labels[i] = caption;
    }
    // Comes after the loop because it writes through the label pointers the loop fills in.
    retranslateUi(panel);
}

void Ui::OtherWidget::retranslateUi(QWidget *panel)
{
    // The English texts are also the lookup keys in the "OtherWidget" context; a key without a
    // translation is shown as it stands.
    panel->setWindowTitle(QCoreApplication::translate("OtherWidget", "otherWidget"));
    label_motor->setText(QCoreApplication::translate("OtherWidget", "Motor"));
    label->setText(QCoreApplication::translate("OtherWidget", "Raw Data"));
    label_cycle->setText(QCoreApplication::translate("OtherWidget", "Cycle"));
    label_xy->setText(QCoreApplication::translate("OtherWidget", "X-Y View"));
    label_lvrt->setText(QCoreApplication::translate("OtherWidget", "LVRT"));
    label_masterSlave->setText(QCoreApplication::translate("OtherWidget", "M/S"));
    label_Replay->setText(QCoreApplication::translate("OtherWidget", "Replay"));
}

void OtherWidget::setServices(const Services &newServices)
{
    // Replaces the whole set: a callback left empty in the new one is unset afterwards, even if it
    // was set before.
    services() = newServices;
}

const QStringList &OtherWidget::rawDataUnsupportedModels()
{
    static const QStringList models{QStringLiteral("KVR600"), QStringLiteral("KVR500"), QStringLiteral("KVR400")};
    return models;
}

OtherWidget::OtherWidget(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::OtherWidget)
{
    m_ui->setupUi(this);
    // These flags make the panel a top-level window even when it has a parent, so move() in
    // showAllFunction() takes screen coordinates. The window manager is bypassed and does not
    // place it.
    setWindowFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ui->rawDataButton, &QPushButton::clicked, this, &OtherWidget::onRawDataClicked);
}

OtherWidget::~OtherWidget()
{
    // The widgets made by setupUi() are children of the panel, and Qt deletes them with it.
    delete m_ui;
}

void OtherWidget::showAllFunction()
{
    // An eighth power element takes the slot of the motor card.
    if (ask(services().hasEighthElement)) {
        // Checked on every call, also on one that closes the panel. Nothing in this method brings
        // the button back.
        m_ui->motorButton->hide();
        m_ui->motorButton->setEnabled(false);
    }
    // The same call opens and closes the panel; the button states below are refreshed only on
    // opening.
    if (isVisible()) {
        hide();
        return;
    }
    // sender() is null unless a signal made the call, and the panel then opens where it last
    // stood. For a button at (500, 40) on the screen it opens at (473, 77).
    if (auto *button = qobject_cast<QWidget *>(sender()))
        move(button->mapToGlobal(QPoint(0, 0)) + OffsetFromButton);
    // Without their callbacks these two entries are disabled.
    m_ui->rawDataButton->setEnabled(ask(services().rawDataSaveAllowed));
    m_ui->cycleButton->setEnabled(ask(services().cycleCanOpen));
    show();
    if (services().sendButtonStates)
        services().sendButtonStates();
}

void OtherWidget::updateLanguage()
{
    m_ui->retranslateUi(this);
}

void OtherWidget::onRawDataClicked()
{
    // Trimmed because the list is matched by exact, case-sensitive text: " KVR600 " is found,
    // "kvr600" is not. Without a callback the model is empty, matches nothing, and the storage is
    // opened.
    const QString model = services().instrumentModelName ? services().instrumentModelName().trimmed() : QString();
    if (rawDataUnsupportedModels().contains(model)) {
        // An information box does not wait, so this handler returns while the message is still on
        // screen.
        MessageBoxInfo::instance()->showMessage(QStringLiteral("Warning"),
                                                QStringLiteral("This function is not supported at this time."),
                                                MessageBoxInfo::Information);
        return;
    }
    if (services().openRawDataStorage)
        services().openRawDataStorage();
    else
        qWarning() << "Raw-data storage is not available in this build";
}
