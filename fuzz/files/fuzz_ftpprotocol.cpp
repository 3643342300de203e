// The FTP client's reading of what a server sends: replies on the control
// connection, fed in pieces as a socket would deliver them, and the lines of
// a folder listing. The first byte picks where the pieces are cut.
#include "FtpProtocol.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    FtpProtocol::ReplyReader reader;
    for (int at = 0; at < bytes.size(); at += piece) {
        reader.append(bytes.mid(at, piece));
        FtpProtocol::ReplyReader::Result result;
        while ((result = reader.next()) == FtpProtocol::ReplyReader::ReplyReady) {
            if (reader.text().size() > FtpProtocol::MaxLineLength)
                std::abort();
            if (reader.code() == 227)
                FtpProtocol::passivePort(reader.text());
        }
        if (result == FtpProtocol::ReplyReader::Malformed)
            break;
    }

    const QDate today(2026, 12, 18);
    for (const QByteArray &line : bytes.split('\n')) {
        FtpEntry entry;
        if (FtpProtocol::parseListLine(line.endsWith('\r') ? line.left(line.size() - 1) : line, today, &entry)
            && (entry.name().isEmpty() || entry.size() < 0))
            std::abort();
    }
    return 0;
}
