#pragma once

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QVector>

// Wiring of a wiring group, as the board configuration and the settings give it.
enum ZentoWiringGroupType {
    WiringNone = 0,
    Wiring1P3W = 1,
    Wiring3P3W = 2,
    Wiring3P3W3V3A = 3,
    Wiring3P4W = 4,
};

// How a wiring group computes its delta values.
enum ZentoDeltaCalculateType {
    DeltaDifference = 1,
    Delta3P3WTo3V3A = 2,
    Delta3P3W3V3A = 3,
    Delta3P4W = 4,
};

// The names and units of the measurement items. One process-wide object; the
// names and units of the user-defined functions F1 to F20 can be changed.
class GpckDataBasicItem : public QObject
{
    Q_OBJECT

public:
    enum enum_BasicItem {
        ItemNone = 0,
        ItemUrms, ItemIrms, ItemUmn, ItemImn, ItemUdc, ItemIdc, ItemUac, ItemIac, ItemUrmn, ItemIrmn,
        ItemP = 11, ItemS, ItemQ, ItemLambda, ItemPhi, ItemFreqU, ItemFreqI,
        ItemUPeakPlus = 18, ItemIPeakPlus, ItemUPeakMinus, ItemIPeakMinus, ItemPPeakPlus, ItemPPeakMinus,
        ItemCfU = 24, ItemCfI, ItemPc, ItemTime,
        ItemWP = 28, ItemWPPlus, ItemWPMinus, ItemQh, ItemQhPlus, ItemQhMinus, ItemWS, ItemWQ,
        ItemUk = 36, ItemIk, ItemPk, ItemSk, ItemQk, ItemLambdak, ItemPhik, ItemPhiUk, ItemPhiIk,
        ItemZk = 45, ItemRsk, ItemXsk, ItemRpk, ItemXpk, ItemUhdfk, ItemIhdfk, ItemPhdfk,
        ItemUthd = 53, ItemIthd, ItemPthd, ItemKfactor, ItemUthf, ItemIthf, ItemUtif, ItemItif, ItemHvf, ItemHcf,
        ItemDeltaU1 = 63, ItemDeltaU2, ItemDeltaU3, ItemDeltaUSigma, ItemDeltaI,
        ItemDeltaP1 = 68, ItemDeltaP2, ItemDeltaP3, ItemDeltaPSigma,
        ItemPhiUiUj = 72, ItemPhiUiUk, ItemPhiUiIi, ItemPhiUiIj, ItemPhiUiIk,
        ItemPosU = 77, ItemNegU, ItemPosI, ItemNegI, ItemPosP,
        ItemSpeed1 = 82, ItemTorque1, ItemTheta1, ItemSyncSp1, ItemSlip1, ItemPm1,
        ItemSpeed2 = 88, ItemTorque2, ItemSyncSp2, ItemSlip2, ItemPm2,
        ItemEta1 = 93, ItemEta2, ItemEta3, ItemEta4, ItemEta5, ItemEta6,
        ItemUdef1 = 99, ItemUdef2,
        ItemF1 = 101,
        ItemF20 = 120,
        ItemCount = 121,
    };
    Q_ENUM(enum_BasicItem)

    // Slot of an element board, index 0 to 7.
    enum E_BoardSlot {
        BoardSlot1 = 0, BoardSlot2, BoardSlot3, BoardSlot4, BoardSlot5, BoardSlot6, BoardSlot7, BoardSlot8,
    };

    // The key of one measured value: channel 0 to 7 elements, 8 to 10 the
    // wiring groups; order a harmonic order, 501 for the last record present.
    struct E_BasicItemInfo
    {
        int channel;
        int item;
        int order;
    };

    static constexpr int FirstWiringGroupChannel = 8;
    static constexpr int LastChannel = 10;

    static GpckDataBasicItem *instance();

    int itemIdByName(const QString &displayName) const;
    QString itemName(int item) const;
    QString itemDisplayName(int item) const;
    QString itemPlainName(int item) const;
    QString itemShortName(int item) const;
    QString itemExpressionName(int item) const;
    QString itemUnit(int item) const;
    bool isAngleItem(int item) const;
    static QString itemCommandName(int item);

    void setUserFunctionName(int item, const QString &name);
    void setUserFunctionUnit(int item, const QString &unit);

    static bool isUserFunctionItem(int item) { return item >= ItemF1 && item <= ItemF20; }

private:
    GpckDataBasicItem();

    QMap<QString, int> m_idByDisplayName;
    QMap<int, QString> m_displayNames;
    QMap<int, QString> m_plainNames;
    QMap<int, QString> m_shortNames;
    QMap<int, QString> m_expressionNames;
    QMap<int, QString> m_unitSettingKeys;
    QVector<int> m_angleItems;

    // Current names and units change on the GUI thread while the store reads them.
    mutable QReadWriteLock m_userLock;
    QMap<int, QString> m_currentNames;
    QMap<int, QString> m_units;
};

Q_DECLARE_TYPEINFO(GpckDataBasicItem::E_BasicItemInfo, Q_PRIMITIVE_TYPE);
