/*
 * Moves records between copies of the program through shared memory. publish opens the own segment
 * when needed and overwrites its record under the lock; attachOther must have attached another
 * copy's segment before read can take a record from it. read checks the size before copying and
 * the contents afterwards, and m_absence remembers the last outcome per device so that a lasting
 * problem is logged once.
 */
#include "MasterSlaveSegments.h"

#include "ZentoPaths.h"

#include <QDebug>

#include <cstring>

namespace {
const char *absenceText(MasterSlaveSegments::Absence cause)
{
    switch (cause) {
    case MasterSlaveSegments::Absence::LockFailed:
        return "its lock cannot be taken";
    case MasterSlaveSegments::Absence::TooSmall:
        return "it is smaller than a record";
    case MasterSlaveSegments::Absence::WrongInstance:
        return "its record names another copy";
    // The range is written out here, while read compares with MasterSlaveRecord::MaxPageCount;
    // change the two together.
    case MasterSlaveSegments::Absence::BadPageCount:
        return "its record's page count is not 0 to 9";
    // noteAbsence is not called with these two causes, so they need no text.
    case MasterSlaveSegments::Absence::None:
    case MasterSlaveSegments::Absence::NotAttached:
        break;
    }
    return "";
}
} // namespace

MasterSlaveSegments::MasterSlaveSegments(int ownInstance)
    : m_own(ownInstance)
{
    for (int instance = 1; instance <= DeviceCount; ++instance) {
        segment(instance).setKey(ZentoPaths::masterSlaveSegmentKey(instance));
        m_absence[instance - 1] = Absence::NotAttached;
    }
}

MasterSlaveSegments::~MasterSlaveSegments()
{
    withdraw();
}

// Expects m_own to be 1 to 4, which publish has checked. create also attaches the new segment, so
// success there needs no further step.
bool MasterSlaveSegments::openOwn()
{
    QSharedMemory &own = segment(m_own);
    if (own.create(RecordSize))
        return true;
    if (own.error() != QSharedMemory::AlreadyExists)
        return false;
    if (!own.attach(QSharedMemory::ReadWrite))
        return false;
    // A segment may be larger than was asked for, so the test is for at least a record's size, not
    // for an exact match.
    if (own.size() >= RecordSize)
        return true;
    // Too small to hold a record: let it go and make a proper one, which
    // works once nobody else holds the old one.
    own.detach();
    return own.create(RecordSize);
}

bool MasterSlaveSegments::write(const MASTER_SLAVE_DATA_S &record)
{
    QSharedMemory &own = segment(m_own);
    if (!own.lock())
        return false;
    // The raw bytes are read by another process, so the record must stay plain data without
    // pointers or Qt containers. Holding the lock for the whole copy keeps a reader from seeing
    // half of it.
    std::memcpy(own.data(), &record, sizeof(record));
    own.unlock();
    return true;
}

bool MasterSlaveSegments::publish(const MASTER_SLAVE_DATA_S &record)
{
    if (!isDevice(m_own))
        return false;
    // An attached segment is reused; openOwn runs just when there is none, and write just when one
    // of the two succeeded.
    const bool written = (segment(m_own).isAttached() || openOwn()) && write(record);
    if (!written && !m_publishFailureLogged)
        qWarning() << "Master/slave: this copy's page cannot be published:" << segment(m_own).errorString();
    // The flag follows the latest outcome, so a run of failures gives one warning and a success
    // arms the next.
    m_publishFailureLogged = !written;
    return written;
}

void MasterSlaveSegments::withdraw()
{
    if (!isDevice(m_own) || !segment(m_own).isAttached())
        return;
    MASTER_SLAVE_DATA_S empty;
    empty.instanceNumber = m_own;
    // The write has to come before detach, which gives up the memory. A reader that is still
    // attached then finds a record with the right instance number and no pages. Detaching goes
    // ahead even if the write fails.
    write(empty);
    segment(m_own).detach();
}

bool MasterSlaveSegments::attachOther(int instance)
{
    if (!isDevice(instance) || instance == m_own)
        return false;
    QSharedMemory &other = segment(instance);
    // An attached segment is let go first, so that this copy's own hold cannot keep a leftover
    // alive. For a leftover the first attach below succeeds and the second fails, giving false;
    // with a running copy holding it both succeed.
    const bool detached = other.isAttached() && other.detach();
    // Detaching the last attachment removes a segment, so a leftover that
    // nobody holds any more is gone after this attach and detach.
    bool attached = other.attach(QSharedMemory::ReadOnly);
    if (attached) {
        other.detach();
        attached = other.attach(QSharedMemory::ReadOnly);
    }
    m_absence[instance - 1] = attached ? Absence::None : Absence::NotAttached;
    qDebug() << "----------(MasterSlave::updateTab)----------" << instance - 1 << attached << detached;
    return attached;
}

void MasterSlaveSegments::detachOthers()
{
    for (int instance = 1; instance <= DeviceCount; ++instance) {
        if (instance != m_own && segment(instance).isAttached()) {
            segment(instance).detach();
            m_absence[instance - 1] = Absence::NotAttached;
        }
    }
}

bool MasterSlaveSegments::isAttached(int instance) const
{
    return isDevice(instance) && m_segments[instance - 1].isAttached();
}

bool MasterSlaveSegments::read(int instance, MASTER_SLAVE_DATA_S *out)
{
    if (!isAttached(instance))
        return false;
    QSharedMemory &shared = segment(instance);
    // fromBytes is given RecordSize bytes, so a smaller segment has to be refused before the copy.
    if (shared.size() < RecordSize) {
        noteAbsence(instance, Absence::TooSmall);
        return false;
    }
    if (!shared.lock()) {
        noteAbsence(instance, Absence::LockFailed);
        return false;
    }
    MasterSlaveRecord::fromBytes(shared.constData(), RecordSize, out);
    shared.unlock();
    // The checks run on the private copy after unlocking, where the other process can no longer
    // change it. On failure `out` already holds the refused record, so the caller must replace it,
    // as readDevices does.
    if (out->instanceNumber != instance) {
        noteAbsence(instance, Absence::WrongInstance);
        return false;
    }
    if (out->pageCount < 0 || out->pageCount > MasterSlaveRecord::MaxPageCount) {
        noteAbsence(instance, Absence::BadPageCount);
        return false;
    }
    m_absence[instance - 1] = Absence::None;
    return true;
}

void MasterSlaveSegments::noteAbsence(int instance, Absence cause)
{
    // Reading repeats with the data updates, so just a change of cause is logged: device 3 too
    // small a hundred times gives one line, and a failed lock after that gives a second.
    if (m_absence[instance - 1] == cause)
        return;
    m_absence[instance - 1] = cause;
    qWarning().noquote() << QStringLiteral("Master/slave: device %1 is left out: %2")
                                .arg(instance)
                                .arg(QLatin1String(absenceText(cause)));
}
