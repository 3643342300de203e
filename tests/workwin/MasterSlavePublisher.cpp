// A copy's publishing side alone, for the master/slave window's tests: it
// publishes records through the program's own segment code as the copy whose
// instance number it is given, one command line from stdin at a time, and
// answers "ok" or "failed" on stdout.
//   publish <pageCount> <value> <value text>   Urms1 at item 0 of page 0
//   withdraw                                   the copy's connection ends
#include "MasterSlaveSegments.h"

#include <QCoreApplication>
#include <QString>

#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int instance = QString::fromLatin1(argv[1]).toInt();
    MasterSlaveSegments segments(instance);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        bool ok = false;
        if (command.startsWith(QLatin1String("publish "))) {
            MASTER_SLAVE_DATA_S record;
            record.instanceNumber = instance;
            record.pageCount = command.section(QLatin1Char(' '), 1, 1).toInt();
            record.values[0] = command.section(QLatin1Char(' '), 2, 2).toFloat();
            MasterSlaveRecord::setFieldText(record.nameTexts[0], QStringLiteral("Urms1"));
            MasterSlaveRecord::setFieldText(record.valueTexts[0], command.section(QLatin1Char(' '), 3));
            ok = segments.publish(record);
        } else if (command == QLatin1String("withdraw")) {
            segments.withdraw();
            ok = true;
        }
        std::cout << (ok ? "ok" : "failed") << std::endl;
    }
    return 0;
}
