#pragma once

#include "View.h"

class VectorSettingWidget;

// The vector settings page's controller: each change of the panel goes to the
// vector model first, then the page sends its own command where it has one.
class VectorSettingView : public View
{
    Q_OBJECT

public:
    explicit VectorSettingView(QObject *parent = nullptr);

    QString viewName() const override;
    void initView() override;
    int widget() override;
    void onShow() override;

    VectorSettingWidget *panel() const;

public slots:
    void showWidget();
    void closeWidget();

private slots:
    void onScreenSplitChanged(int num);
    void onvectorNumSwitchChanged(bool onOff);
    void onvectorWiringType1Changed(QString type);
    void onVecUScale1ValueChanged(float value);
    void onVecIScale1ValueChanged(float value);
    void onVecSyncMode1Changed(bool onOff);
    void onvectorWiringType2Changed(QString type);
    void onVecUScale2ValueChanged(float value);
    void onVecIScale2ValueChanged(float value);
    void onVecSyncMode2Changed(bool onOff);

private:
    // The coefficient as the instrument reads it: at most six significant digits.
    static QString coefficientText(float value);
};
