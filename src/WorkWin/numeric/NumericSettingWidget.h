#pragma once

#include "BaseSettingWidget.h"

#include <QString>
#include <QStringList>

#include <array>

class Button;
class ComboBox;
class FunctionButtonSet;
class LineEdit;
class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class RadioButton;
class ReturnKeyGate;

// The form of the numeric settings page: which page the numeric window shows,
// the function, channel and order of the item view's selected item, the order
// of the all-items page and the function and channel of each harmonic list.
class NumericSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    // Index of a harmonic item: the double list's two and the single list's.
    enum HarmonicTarget { DoubleFirst = 0, DoubleSecond = 1, SingleList = 2 };
    static constexpr int HarmonicTargetCount = 3;
    static constexpr int HarmonicButtonCount = 14;
    static constexpr int FunctionCount = 121;
    static constexpr int TotalOrder = 501;
    static constexpr int MaxOrder = 500;
    static constexpr int PanelWidth = 968;
    static constexpr int PanelHeight = 596;

    explicit NumericSettingWidget(QWidget *parent = nullptr);

    void setPageMode(int index);
    void setItem32Function(int code);
    void setItem32ChannelList(const QString &text, const QStringList &list, bool enabled);
    void setItem32Order(const QString &text, bool enabled);
    void setAllOrder(const QString &text, bool enabled);
    void setHarmonicsFunction(int index, int code);
    void setHarmonicsChannelList(int index, const QString &text, const QStringList &list);
    void retranslate();

    QAbstractButton *functionButton(int code) const;
    bool isFunctionOffered(int code) const;

signals:
    void pageModeChanged(int mode);
    void curItemFunctionChanged(int function);
    void curItemChannelChanged(QString channelText);
    void curItemOrderChanged(int order);
    void allItemOrderChanged(int order);
    void hrmItemFunctionChanged(int index, int function);
    void hrmItemChannelChanged(int index, QString channelText);

public slots:
    void onMotorItemStateChanged(bool motorExistState, bool singleMode);

private slots:
    void setFxname(int index, QString name);
    void onPageModeChanged(int mode);
    void onItem32FunctionChanged(int function);
    void onItem32ChannelChanged();
    void onItem32OrderChanged();
    void onAllItemOrderChanged();
    void onHarmonicsFunctionChanged(int function);
    void onHarmonicsChannelChanged();
    void onsigSystemInit();

private:
    // One order edit with its "Total" button and the last text it accepted.
    struct OrderEntry
    {
        LineEdit *edit = nullptr;
        Button *total = nullptr;
        QString accepted;
        // Only the first report after a Return key press counts.
        ReturnKeyGate *returnGate = nullptr;
    };

    void buildPages();
    void buildHarmonicButtons(QWidget *page, const QString &namePrefix, QButtonGroup *group, int firstRowY);
    void initConnections();
    // The order an edit or its button asks for; -1 when the text is refused.
    int takeOrder(OrderEntry &entry, QObject *sender);
    void setOrder(OrderEntry &entry, const QString &text, bool enabled);

    FunctionButtonSet *m_functions = nullptr;
    QStackedWidget *m_pages = nullptr;
    QButtonGroup *m_pageGroup = nullptr;
    QButtonGroup *m_functionGroup = nullptr;
    std::array<QButtonGroup *, HarmonicTargetCount> m_harmonicGroups{};
    std::array<ComboBox *, HarmonicTargetCount> m_harmonicChannels{};
    ComboBox *m_itemChannel = nullptr;
    OrderEntry m_itemOrder;
    OrderEntry m_allOrder;
};
