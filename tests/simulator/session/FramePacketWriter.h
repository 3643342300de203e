#pragma once

#include "DataSelection.h"
#include "FrameImage.h"

#include <QByteArray>
#include <QList>

// Cuts the data packets of one frame from the instrument's measurement image,
// block by block at the places and sizes of WireLayout: the basic records and
// range status words always, every other block only when a query selected
// its kind (or every block, when a test asks for them all).
class FramePacketWriter
{
public:
    struct Sources
    {
        QList<int> elements;
        QList<int> groups;
        bool motor = false;
        // The harmonic records the instrument holds, orders 0 to heldOrders - 1.
        int heldOrders = 0;
    };

    FramePacketWriter(const FrameImage &image, const DataSelection &selection, bool everyBlock)
        : m_image(image), m_selection(selection), m_everyBlock(everyBlock)
    {
    }

    // The frame's data packets of the given areas, with packet id `id`.
    QList<QByteArray> packets(const Sources &sources, qint32 id) const;

    // Whether a block of an element, group or motor area goes into the frame.
    enum class Area { Element, Group, Motor };
    bool sends(Area area, int subType) const;

private:
    QByteArray harmonicPayload(int firstRecord, int heldOrders) const;

    const FrameImage &m_image;
    const DataSelection &m_selection;
    bool m_everyBlock;
};
