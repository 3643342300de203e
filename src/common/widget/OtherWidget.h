#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {

// The panel's form: a column of function entries, each an icon button above a caption.
class OtherWidget
{
public:
    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);

    QWidget *mainWindow = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_motor = nullptr;
    QPushButton *motorButton = nullptr;
    QLabel *label_motor = nullptr;
    QWidget *widget_rawData = nullptr;
    QPushButton *rawDataButton = nullptr;
    QLabel *label = nullptr;
    QWidget *widget_cycle = nullptr;
    QPushButton *cycleButton = nullptr;
    QLabel *label_cycle = nullptr;
    QWidget *widget_xy = nullptr;
    QPushButton *xyButton = nullptr;
    QLabel *label_xy = nullptr;
    QWidget *widget_lvrt = nullptr;
    QPushButton *lvrtButton = nullptr;
    QLabel *label_lvrt = nullptr;
    QWidget *widget_masterSlave = nullptr;
    QPushButton *masterSlaveButton = nullptr;
    QLabel *label_masterSlave = nullptr;
    QWidget *widget_Replay = nullptr;
    QPushButton *replayButton = nullptr;
    QLabel *label_Replay = nullptr;
};

} // namespace Ui

// The floating panel of further functions opened from the main window's tool
// bar. It opens the raw-data storage window itself; the main window wires the
// other entries through getUI.
class OtherWidget : public QWidget
{
    Q_OBJECT

public:
    // What the panel asks of the rest of the program. The application installs
    // them at start; a missing one answers "not available" and does nothing.
    struct Services
    {
        std::function<bool()> hasEighthElement;
        std::function<bool()> rawDataSaveAllowed;
        std::function<bool()> cycleCanOpen;
        std::function<QString()> instrumentModelName;
        std::function<void()> openRawDataStorage;
        std::function<void()> sendButtonStates;
    };
    static void setServices(const Services &services);

    // Models on which raw-data storage is not offered.
    static const QStringList &rawDataUnsupportedModels();

    explicit OtherWidget(QWidget *parent = nullptr);
    ~OtherWidget() override;

public slots:
    void showAllFunction();
    Ui::OtherWidget *getUI() { return m_ui; }
    void updateLanguage();

private slots:
    void onRawDataClicked();

private:
    Ui::OtherWidget *m_ui;
};
