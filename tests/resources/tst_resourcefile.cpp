#include "ResourceFile.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// Every resource path that the program names (in its code, forms and style
// sheets) must be in qrc/remote.rcc: a missing image does not fail at run
// time, the control is just drawn bare. The sources are read as they are in
// the tree, so a new reference without its image fails here.
namespace {

// Folders (relative to the source tree) and the files in them whose resource
// paths must resolve. The launcher shell compiles its own resources in and is
// not part of remote.rcc.
struct SourceSet
{
    const char *folder;
    QStringList nameFilters;
};

const SourceSet ScannedSources[] = {
    {"src", {"*.ui", "*.qss", "*.cpp", "*.h"}},
    {"plugins", {"*.cpp", "*.h"}},
};

// Sources outside the program's own folders that the scan must have read,
// each with a path it names: guards against a scan that silently finds nothing.
const char *const ExpectedReferences[][2] = {
    {"src/main/MainWindow.ui", ":/top/logo.png"},
    {"src/common/widget/Buttons.cpp", "://Switch/switch_on.png"},
    {"src/WorkWin/wave/winWiring_Way.cpp", ":/images/3p3w(3v3a).png"},
};

QString sourcePath(const QString &relative)
{
    return QStringLiteral(ZENTO_SOURCE_DIR "/") + relative;
}

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Resource paths in a text: ":/…" after a quote, a bracket, a tag or a blank,
// up to the closing quote, bracket, tag or semicolon. Names may hold blanks
// (":/Connect/BG 1.png") and bracketed parts (":/images/3p3w(3v3a).png"); a
// "%1" placeholder stands for the first of its series.
QStringList resourcePaths(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|[\"'(>\\s])(:/+[A-Za-z0-9_][^\"'()<>;\\n]*(?:\\([^\"'()<>;\\n]*\\)[^\"'()<>;\\n]*)*)"));
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList paths;
    auto match = pattern.globalMatch(text);
    while (match.hasNext()) {
        QString path = match.next().captured(1).trimmed();
        path.replace(placeholder, QStringLiteral("1"));
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QStringList sourceFiles(const SourceSet &set)
{
    QStringList files;
    QDirIterator it(sourcePath(QLatin1String(set.folder)), set.nameFilters, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

QString relativeToSource(const QString &path)
{
    return QDir(sourcePath(QString())).relativeFilePath(path);
}

// A push button whose style sheet slides background-position to the centre
// (hover) or the right (pressed) shows one frame of a three-frame strip, so
// each of its background images is three button widths wide.
struct StripButton
{
    QString name;
    QSize size;
    QStringList images;
};

QSize readSize(QXmlStreamReader &xml)
{
    QSize size;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("size")) {
            while (xml.readNextStartElement()) {
                const int value = xml.readElementText().toInt();
                if (xml.name() == QLatin1String("width"))
                    size.setWidth(value);
                else if (xml.name() == QLatin1String("height"))
                    size.setHeight(value);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return size;
}

QVector<StripButton> stripButtons(const QString &uiFile)
{
    static const QRegularExpression sliding(QStringLiteral("background-position\\s*:\\s*(center|right)"));
    static const QRegularExpression backgroundImage(QStringLiteral("background(?:-image)?\\s*:[^;}]*url\\(([^)]*)\\)"));
    QFile file(uiFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<StripButton> buttons;
    QVector<StripButton> open;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            open.append({xml.attributes().value(QLatin1String("name")).toString(), QSize(), {}});
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            const StripButton button = open.takeLast();
            if (!button.images.isEmpty() && button.size.isValid())
                buttons.append(button);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property") && !open.isEmpty()) {
            const auto property = xml.attributes().value(QLatin1String("name"));
            if (property == QLatin1String("minimumSize")) {
                open.last().size = readSize(xml);
            } else if (property == QLatin1String("styleSheet")) {
                xml.readNextStartElement();
                const QString sheet = xml.readElementText();
                if (sheet.contains(sliding)) {
                    auto match = backgroundImage.globalMatch(sheet);
                    while (match.hasNext()) {
                        const QString image = match.next().captured(1).trimmed();
                        if (!open.last().images.contains(image))
                            open.last().images.append(image);
                    }
                }
            }
        }
    }
    return buttons;
}

} // namespace

class ResourceFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + "/qrc/remote.rcc"));
    }

    void pathsAreFoundInEveryWayTheSourcesWriteThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("style sheet url") << "QLabel{border-image: url(:/Label/first_title_123.png);}"
                                         << QStringList{":/Label/first_title_123.png"};
        QTest::newRow("double slash, slices after the url")
            << "border-image: url(://iec/BG.png) 5 5 444 5;" << QStringList{"://iec/BG.png"};
        QTest::newRow("quoted string") << "QIcon(\":/top/logo_corlan.png\")" << QStringList{":/top/logo_corlan.png"};
        QTest::newRow("form icon set, one entry per name")
            << "<iconset><normaloff>:/top/logo.png</normaloff>:/top/logo.png</iconset>"
            << QStringList{":/top/logo.png"};
        QTest::newRow("blank in the name") << "background-image: url(:/Connect/BG 1.png);"
                                           << QStringList{":/Connect/BG 1.png"};
        QTest::newRow("bracketed part in the name")
            << "{\"3V3A\", \":/images/3p3w(3v3a).png\", 3} url(:/images/3p3w(3v3a).png) 5 5"
            << QStringList{":/images/3p3w(3v3a).png"};
        QTest::newRow("placeholder stands for the first of the series")
            << "\":/connectPopup/icon %1.png\" url(:/Element/Active/U%1.png)"
            << QStringList{":/connectPopup/icon 1.png", ":/Element/Active/U1.png"};
        QTest::newRow("web addresses and file names are not resources")
            << "http://example.invalid qrc/remote.rcc C:/data" << QStringList{};
    }

    void pathsAreFoundInEveryWayTheSourcesWriteThem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QCOMPARE(resourcePaths(text), paths);
    }

    void referencedPathsResolve_data()
    {
        QTest::addColumn<QString>("path");
        QMap<QString, QStringList> found;
        for (const SourceSet &set : ScannedSources) {
            for (const QString &file : sourceFiles(set)) {
                const QString name = relativeToSource(file);
                const QStringList paths = resourcePaths(readAll(file));
                found.insert(name, paths);
                for (const QString &path : paths)
                    QTest::newRow(qPrintable(name + QLatin1String(": ") + path)) << path;
            }
        }
        for (const auto &expected : ExpectedReferences) {
            QVERIFY2(found.value(QLatin1String(expected[0])).contains(QLatin1String(expected[1])),
                     qPrintable(QStringLiteral("%1 not found in %2").arg(expected[1], expected[0])));
        }
    }

    void referencedPathsResolve()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path + " is not in qrc/remote.rcc"));
        if (path.endsWith(QLatin1String(".png")))
            QVERIFY2(!QImage(path).isNull(), qPrintable(path + " is not a readable picture"));
    }

    void threeFrameStripsMatchTheirButtons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("expected");
        bool stripSeen = false;
        for (const QString &form : sourceFiles({"src", {"*.ui"}})) {
            for (const StripButton &button : stripButtons(form)) {
                for (const QString &image : button.images) {
                    stripSeen = true;
                    QTest::newRow(qPrintable(button.name + QLatin1String(": ") + image))
                        << image << QSize(button.size.width() * 3, button.size.height());
                }
            }
        }
        QVERIFY2(stripSeen, "no three-frame button found in the forms");
    }

    void threeFrameStripsMatchTheirButtons()
    {
        QFETCH(QString, path);
        QFETCH(QSize, expected);
        QCOMPARE(QImage(path).size(), expected);
    }
};

QTEST_GUILESS_MAIN(ResourceFileTest)
#include "tst_resourcefile.moc"
