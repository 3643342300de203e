#pragma once

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QResource>
#include <QString>

// The program's look as the application sets it at start: its images and its
// three application style sheets, over the given application font. Undone
// when the object goes. The resource file lies where ZENTO_BIN_DIR says.
class ProgramLook
{
public:
    explicit ProgramLook(const QFont &font = QApplication::font())
        : m_font(QApplication::font())
    {
        const QString rcc = qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc");
        m_registered = QResource::registerResource(rcc);
        QString sheet;
        for (const char *name :
             {":/qss/comTabBarStyle.qss", ":/qss/comWidgetStyle.qss", ":/qss/comContainerWidgetStyle.qss"}) {
            QFile file(QString::fromLatin1(name));
            if (!file.open(QIODevice::ReadOnly))
                m_registered = false;
            sheet += QString::fromLatin1(file.readAll());
        }
        QApplication::setFont(font);
        qApp->setStyleSheet(sheet);
        m_rcc = rcc;
    }
    ~ProgramLook()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
        QResource::unregisterResource(m_rcc);
    }
    ProgramLook(const ProgramLook &) = delete;
    ProgramLook &operator=(const ProgramLook &) = delete;

    bool isComplete() const { return m_registered; }

private:
    QFont m_font;
    QString m_rcc;
    bool m_registered = false;
};
