#pragma once

#include "IecListModel.h"

// Page one of the lists without a standard: the voltage or current of the
// chosen list object by order with its interharmonics. Row 0 holds the dc
// component in its right half; row r from 1 the odd order 2r - 1 on the left
// and the even order 2r on the right, each with the frequency of the
// interharmonic group above it.
class GmodelDataIECListviewNone_pageOne : public IecListModel
{
    Q_OBJECT

public:
    static constexpr int Rows = 22;
    static constexpr int Columns = 8;

    explicit GmodelDataIECListviewNone_pageOne(QObject *parent = nullptr);

    QString cellText(int row, int column) const override;
    QString headerText(int column) const override;
};

// Page two of the lists without a standard: the high-frequency bands, two a
// row with their centre frequencies, beside the dc value on the first row.
class GmodelDataIECListviewNone_pageTwo : public IecListModel
{
    Q_OBJECT

public:
    static constexpr int Rows = 22;
    static constexpr int Columns = 4;

    explicit GmodelDataIECListviewNone_pageTwo(QObject *parent = nullptr);

    QString cellText(int row, int column) const override;
    QString headerText(int column) const override;
};
