#pragma once

#include "IecListModel.h"

// The lists of the standard IEC 61000-3-2, one model per group of equipment
// classes. Row r holds the odd order 2r + 1 in columns 0 to 3 and the even
// order 2r + 2 in columns 4 to 7: order, measured current, the class's limit
// and the judgement. The 21st row (orders 41 and 42) lies past the limits and
// answers "------"; the lists never show it.
class IecStandardListModel : public IecListModel
{
    Q_OBJECT

public:
    static constexpr int Rows = 21;
    static constexpr int Columns = 8;
    static constexpr int ColumnsPerOrder = 4;
    enum Column { OrderColumn = 0, ValueColumn = 1, LimitColumn = 2, JudgementColumn = 3 };

    QString cellText(int row, int column) const override;
    // The class whose limits and judgements the model shows.
    virtual unsigned equipmentClass() const = 0;

protected:
    explicit IecStandardListModel(QObject *parent);

    // The header of `column` from the page's four titles, the value title
    // carrying the measured element.
    static QString headerOf(int column, const QString &order, const QString &value, const QString &limit,
                            const QString &judgement);

private:
    QString judgementText(unsigned equipmentClass, int order) const;
};

// Classes A and B: the limits of the model's class, in A.
class GmodelDataIECListvieStandard : public IecStandardListModel
{
    Q_OBJECT

public:
    explicit GmodelDataIECListvieStandard(QObject *parent = nullptr);
    QString headerText(int column) const override;
    unsigned equipmentClass() const override;
};

// Class C1: limits in percent of the fundamental, order 3 by λ.
class GmodelDataIECListvieStandard_pageC : public IecStandardListModel
{
    Q_OBJECT

public:
    explicit GmodelDataIECListvieStandard_pageC(QObject *parent = nullptr);
    QString headerText(int column) const override;
    unsigned equipmentClass() const override;
};

// Class C2: limits in mA/W of the element's active power.
class GmodelDataIECListvieStandard_pageC_2 : public IecStandardListModel
{
    Q_OBJECT

public:
    explicit GmodelDataIECListvieStandard_pageC_2(QObject *parent = nullptr);
    QString headerText(int column) const override;
    unsigned equipmentClass() const override;
};

// Class D: limits in A.
class GmodelDataIECListvieStandard_pageD : public IecStandardListModel
{
    Q_OBJECT

public:
    explicit GmodelDataIECListvieStandard_pageD(QObject *parent = nullptr);
    QString headerText(int column) const override;
    unsigned equipmentClass() const override;
};
