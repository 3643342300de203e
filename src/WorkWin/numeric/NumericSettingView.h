#pragma once

#include "View.h"

#include <QStringList>

#include <array>

class NumericSettingWidget;

// The numeric settings page: what the numeric window shows. Every choice goes
// to the numeric model, which keeps it, and to the instrument as its display
// command followed by the queries of the new display.
class NumericSettingView : public View
{
    Q_OBJECT

public:
    static constexpr int HarmonicTargetCount = 3;
    static constexpr int TotalOrder = 501;

    explicit NumericSettingView(QObject *parent = nullptr);

    QString viewName() const override { return QStringLiteral("Numeric Setting View"); }
    void initView() override;
    int widget() override;
    void onShow() override;

    NumericSettingWidget *form() const { return m_form; }

    // Channel index 0-10 to its name; an empty text for any other index.
    static QString channelName(int channel);

public slots:
    void showWidget();
    void closeWidget();
    void onPageModeChanged(int mode);
    void onItem32FunctionChanged(int function);
    void onItem32ChannelChanged(QString channelText);
    void onItem32ChannelOrder(int order);
    void onAllItemOrderChanged(int order);
    void onHarmonicsFunctionChanged(int index, int function);
    void onHarmonicsChannelChanged(int index, QString channelText);

private:
    void updateItem32ChannelBox();
    void updateItem32OrderEdit();
    void updateAllOrderEdit();
    void updateHarmonicsChannelBox(int index, int code);
    void storeHarmonicItem(int index);
    void sendItem32Item();
    void sendHarmonicFunction(int target);
    void sendHarmonicElement(int target);

    NumericSettingWidget *m_form = nullptr;
    int pageMode = 3;
    int pageIndex = 0;
    int item32Function = 0;
    int item32Channel = 0;
    int item32Order = 0;
    int allOrder = 0;
    std::array<int, HarmonicTargetCount> harmonicsFunction{};
    std::array<int, HarmonicTargetCount> harmonicsChannel{};
    QStringList elementNames;
    QStringList wiringNames;
    int allPage = 0;
};

// "Element1" … "Element8", "ΣA", "ΣB", "ΣC" by channel index.
extern const QStringList numericChannelNames;
extern const QStringList sigmaChannelNames;
