/*
 * Finds USB-TMC device nodes, names each one from its sysfs identifiers and opens it as a file
 * descriptor. Listing and opening both scan the device folder afresh, so a node plugged in or
 * removed shows up at the next call. An open connection owns its descriptor and closes it when
 * destroyed. Setting the time-out also finds out whether a real driver is behind the node, and
 * reads depend on that result.
 */
#include "UsbTmcVisaBackend.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/usb/tmc.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr const char *NodePattern = "usbtmc*";

QString readSysfsText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}

// One device node. On a real USB-TMC node the driver applies the time-out to
// each transfer; on anything else (a stand-in) the time-out is kept by polling.
class UsbTmcConnection : public VisaConnection
{
public:
    explicit UsbTmcConnection(int fd) : m_fd(fd) {}
    ~UsbTmcConnection() override { ::close(m_fd); }

    VisaStatus write(const char *data, quint32 count, quint32 *written) override
    {
        quint32 done = 0;
        // A write may accept fewer bytes than asked, so the rest is sent from where it stopped. On
        // failure `written` still tells how many bytes went out.
        while (done < count) {
            const ssize_t n = ::write(m_fd, data + done, count - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                *written = done;
                return errno == ETIMEDOUT ? Visa::ErrorTimeout : Visa::ErrorIo;
            }
            done += quint32(n);
        }
        *written = done;
        return Visa::Success;
    }

    VisaStatus read(char *buffer, quint32 count, quint32 *read) override
    {
        // While the driver has not accepted a time-out, ::read could block without limit, so the
        // wait is done here first.
        if (!m_driverTimeout) {
            pollfd waiting{m_fd, POLLIN, 0};
            int ready;
            do {
                ready = ::poll(&waiting, 1, m_timeoutMs);
            } while (ready < 0 && errno == EINTR);
            if (ready == 0)
                return Visa::ErrorTimeout;
            if (ready < 0)
                return Visa::ErrorIo;
        }
        ssize_t n;
        do {
            n = ::read(m_fd, buffer, count);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            return errno == ETIMEDOUT ? Visa::ErrorTimeout : Visa::ErrorIo;
        if (n == 0)
            return Visa::ErrorConnectionLost;
        *read = quint32(n);
        return *read == count ? Visa::SuccessMaxCount : Visa::Success;
    }

    VisaStatus clear() override
    {
        if (::ioctl(m_fd, USBTMC_IOCTL_CLEAR) == 0)
            return Visa::Success;
        // ENOTTY says the node does not know this request at all; other errors come from a clear
        // that was tried and failed.
        if (errno != ENOTTY)
            return Visa::ErrorIo;
        // No driver behind the node: a clear drops what is waiting to be read.
        char scratch[4096];
        pollfd waiting{m_fd, POLLIN, 0};
        // The zero poll time-out ends the loop as soon as nothing is waiting, so the read is not
        // entered without a reason to return.
        while (::poll(&waiting, 1, 0) > 0 && ::read(m_fd, scratch, sizeof scratch) > 0) {
        }
        return Visa::Success;
    }

    VisaStatus setTimeout(int milliseconds) override
    {
        m_timeoutMs = milliseconds;
        __u32 driverTimeout = __u32(milliseconds);
        // Success of the request doubles as the test for a real driver. It is repeated at each
        // call, so the flag follows the latest result.
        m_driverTimeout = ::ioctl(m_fd, USBTMC_IOCTL_SET_TIMEOUT, &driverTimeout) == 0;
        return Visa::Success;
    }

private:
    int m_fd;
    int m_timeoutMs = Visa::DefaultTimeoutMs;
    bool m_driverTimeout = false;
};

} // namespace

UsbTmcVisaBackend::UsbTmcVisaBackend(const QString &deviceDir, const QString &sysfsDir)
    : m_deviceDir(deviceDir), m_sysfsDir(sysfsDir)
{
}

QString UsbTmcVisaBackend::resourceFor(const QString &nodeName) const
{
    // sysfs: <class>/<node>/device is the USB interface; its parent folder is
    // the USB device with the identifiers.
    const QString interfaceDir = QFileInfo(m_sysfsDir + QLatin1Char('/') + nodeName + QStringLiteral("/device"))
                                     .canonicalFilePath();
    // The link is resolved first, because the parent is wanted in the real device tree:
    // ".../1-2/1-2:1.0" gives ".../1-2", where the identifier files are.
    const QString deviceDir = interfaceDir.isEmpty() ? QString() : QFileInfo(interfaceDir).path();
    QString vendor = readSysfsText(deviceDir + QStringLiteral("/idVendor"));
    QString product = readSysfsText(deviceDir + QStringLiteral("/idProduct"));
    QString serial = readSysfsText(deviceDir + QStringLiteral("/serial"));
    if (vendor.isEmpty())
        vendor = QStringLiteral("0000");
    if (product.isEmpty())
        product = QStringLiteral("0000");
    // The node name keeps two devices without serial numbers apart; equal resource strings would
    // collapse into one entry in scan().
    if (serial.isEmpty())
        serial = nodeName;
    // Vendor "abcd", product "0001" and no serial on usbtmc0 give
    // "USB0::0xABCD::0x0001::usbtmc0::INSTR". The three texts are filled in by one arg() call, so
    // a percent sign in a serial is not taken for a placeholder.
    return QStringLiteral("USB0::0x%1::0x%2::%3::INSTR").arg(vendor.toUpper(), product.toUpper(), serial);
}

QMap<QString, QString> UsbTmcVisaBackend::scan() const
{
    QMap<QString, QString> nodes;
    const QDir dir(m_deviceDir);
    // QDir::System is needed to list device nodes, and QDir::Files admits ordinary files standing
    // in for them.
    const QStringList names = dir.entryList({QString::fromLatin1(NodePattern)}, QDir::System | QDir::Files, QDir::Name);
    for (const QString &name : names)
        nodes.insert(resourceFor(name), dir.filePath(name));
    return nodes;
}

QStringList UsbTmcVisaBackend::resources() const
{
    return scan().keys();
}

std::unique_ptr<VisaConnection> UsbTmcVisaBackend::open(const QString &resource, VisaStatus *status)
{
    const QMap<QString, QString> nodes = scan();
    QString node;
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
        if (it.key().compare(resource, Qt::CaseInsensitive) == 0)
            node = it.value();
    if (node.isEmpty()) {
        *status = Visa::ErrorResourceNotFound;
        return nullptr;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // used as a node from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        qWarning() << "USB-TMC: cannot open" << node << std::strerror(errno);
        *status = Visa::ErrorIo;
        return nullptr;
    }
    *status = Visa::Success;
    return std::make_unique<UsbTmcConnection>(fd);
}
