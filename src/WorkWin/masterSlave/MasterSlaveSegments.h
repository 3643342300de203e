#pragma once

#include "MasterSlaveRecord.h"

#include <QSharedMemory>

// The shared-memory segments through which the copies of the program exchange
// their master/slave pages: one per instance number 1 to 4, keyed per user,
// each holding one record copied whole under the segment's lock. This copy
// writes only its own segment and attaches the others read-only; what it reads
// is outside input and is checked before anyone uses it.
class MasterSlaveSegments
{
public:
    static constexpr int DeviceCount = 4;
    static constexpr int RecordSize = int(sizeof(MASTER_SLAVE_DATA_S));

    // Why a segment that is attached gives no device.
    enum class Absence { None, NotAttached, LockFailed, TooSmall, WrongInstance, BadPageCount };

    // `ownInstance` outside 1 to 4 publishes nothing.
    explicit MasterSlaveSegments(int ownInstance);
    ~MasterSlaveSegments();
    MasterSlaveSegments(const MasterSlaveSegments &) = delete;
    MasterSlaveSegments &operator=(const MasterSlaveSegments &) = delete;

    static bool isDevice(int instance) { return instance >= 1 && instance <= DeviceCount; }
    int ownInstance() const { return m_own; }

    // Writes the record into the own segment, creating it, or attaching it
    // read-write when it exists already (a leftover of a crashed copy of this
    // number, or its own segment still held by a reader). False when nothing
    // was written.
    bool publish(const MASTER_SLAVE_DATA_S &record);
    // Writes an empty record (own instance, no pages) so readers stop using
    // the old one, then lets the own segment go.
    void withdraw();

    // Attaches copy `instance`'s segment read-only, first removing it when
    // nobody holds it (a crashed copy's leftover). False when there is none.
    bool attachOther(int instance);
    void detachOthers();
    bool isAttached(int instance) const;

    // Copies the record of an attached segment into `out`; false, with the
    // cause logged once per segment, when it is absent or malformed.
    bool read(int instance, MASTER_SLAVE_DATA_S *out);
    // The segment of instance number 1 to 4, as this copy has it.
    const QSharedMemory &segmentOf(int instance) const { return m_segments[instance - 1]; }
    Absence absence(int instance) const { return isDevice(instance) ? m_absence[instance - 1] : Absence::NotAttached; }

private:
    QSharedMemory &segment(int instance) { return m_segments[instance - 1]; }
    bool openOwn();
    bool write(const MASTER_SLAVE_DATA_S &record);
    void noteAbsence(int instance, Absence cause);

    int m_own;
    QSharedMemory m_segments[DeviceCount];
    Absence m_absence[DeviceCount] = {};
    bool m_publishFailureLogged = false;
};
